// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every input the calculations must refuse, through the real windows: a message box
// with the cause, no result box changed, the results window left as it was, and the
// window working for the next valid input.
#include "gui/window_test.h"
#include "support/limits.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/results_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;
using testsupport::Limit;

Q_DECLARE_METATYPE(Limit)

class TestLimitsGui : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const QString& name) { return child<QLineEdit>(window, qPrintable(name)); }

    // Text, state and colour of every result box: what a refusal must not change.
    QStringList resultBoxes()
    {
        QStringList states;
        for (const char* name : {"txtSpacing", "txtDCoeff", "txtTSpacing", "txtTime"}) {
            QLineEdit* b = box(name);
            states << QString("%1=%2|%3|%4")
                          .arg(name, b->text())
                          .arg(b->isEnabled())
                          .arg(b->palette().color(QPalette::Base).name());
        }
        return states;
    }

    QStringList grid()
    {
        QStringList texts;
        if (ResultsWindow* output = window->resultsWindow())
            for (const std::string& cell : guitest::child<ResultGrid>(output, "grdOutput")->texts().cells)
                texts << QString::fromStdString(cell);
        return texts;
    }

    // Brings up the limit's tab and mode, and returns the Calculate button it uses.
    QPushButton* prepare(const Limit& limit)
    {
        const QString kind = limit.kind();
        const bool steady = kind.startsWith("steady");
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(steady ? 0 : 1);
        QCoreApplication::processEvents();
        const char* option = kind == "steady-spacing"      ? "optSSpacing"
                             : kind == "steady-dc"         ? "optDC"
                             : kind == "steady-sweep"      ? "optSRange"
                             : kind == "transient-spacing" ? "optSpacing"
                             : kind == "transient-time"    ? "optTime"
                                                           : "optRange";
        guitest::clickOption(child<QRadioButton>(window, option));
        child<QRadioButton>(window, limit.parabolic() ? "optParabolic" : "optElliptic")->setChecked(true);
        const char* button = kind == "steady-sweep"      ? "cmdCalculateRange"
                             : kind == "transient-sweep" ? "cmdTRangeCalculate"
                             : steady                    ? "cmdCalculate"
                                                         : "cmdTCal";
        return child<QPushButton>(window, button);
    }

  private slots:

    void everyLimitIsRefusedWithItsCause_data()
    {
        QTest::addColumn<Limit>("limit");
        for (const Limit& limit : testsupport::readLimits())
            QTest::newRow(qPrintable(limit.name)) << limit;
    }
    void everyLimitIsRefusedWithItsCause()
    {
        QFETCH(Limit, limit);
        QPushButton* calculate = prepare(limit);
        const bool sweep = limit.kind().endsWith("sweep");
        if (sweep) {
            // A results window already showing a sweep must keep it.
            QTest::mouseClick(calculate, Qt::LeftButton);
            QVERIFY(window->resultsWindow());
        }
        QMap<QString, QString> before;
        for (const auto& [name, text] : limit.boxes) {
            before.insert(name, box(name)->text());
            box(name)->setText(text);
        }
        const QStringList results = resultBoxes();
        const QStringList shown = grid();
        const guitest::Answered answered =
            guitest::answerModal([&] { QTest::mouseClick(calculate, Qt::LeftButton); });
        QVERIFY2(answered.seen, "no message box");
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QVERIFY2(answered.text.contains(limit.message), qPrintable(answered.text));
        QCOMPARE(resultBoxes(), results);
        QCOMPARE(grid(), shown);
        for (QLineEdit* b : window->findChildren<QLineEdit*>())
            QVERIFY2(!b->text().contains("nan") && !b->text().contains("inf"), qPrintable(b->objectName()));

        // Back to valid inputs, the same button computes again.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            box(it.key())->setText(it.value());
        QTest::mouseClick(calculate, Qt::LeftButton);
        if (sweep)
            QCOMPARE(grid(), shown); // the same valid sweep as before the refusal, and no message
        else
            QVERIFY(resultBoxes() != results);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestLimitsGui)
#include "test_limits_gui.moc"
