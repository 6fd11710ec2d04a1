// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A result that no longer matches its inputs looks out of date: after a soil is chosen, a box
// typed in, a mode or a choice changed, the result boxes of the design tabs and the pipe tab
// show their text muted, keep their enabled state, and say "inputs changed: Calculate again";
// Calculate makes them current again.
#include "gui/window_test.h"
#include "ui/main_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

const QString OutOfDate = QStringLiteral("inputs changed: Calculate again");

// How a result looks: its text colour, tooltip, accessible description and enabled state.
struct Look {
    QColor colour;
    QString toolTip;
    QString description;
    bool enabled = false;

    bool operator==(const Look&) const = default;
};

Look lookOf(const QWidget* widget)
{
    const QPalette::ColorRole role =
        qobject_cast<const QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText;
    return {widget->palette().color(QPalette::Active, role), widget->toolTip(),
            widget->accessibleDescription(), widget->isEnabled()};
}

// Muted: fainter than it was, enabled as it was, saying why.
void verifyOutOfDate(const QWidget* widget, const Look& current)
{
    const Look look = lookOf(widget);
    QVERIFY2(look.colour != current.colour, qPrintable(widget->objectName()));
    QCOMPARE(look.toolTip, OutOfDate);
    QCOMPARE(look.description, OutOfDate);
    QCOMPARE(look.enabled, current.enabled);
}

} // namespace

class TestResultsCurrent : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    void type(const char* name, const QString& text)
    {
        QLineEdit* edit = box(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

  private slots:
    void steadyResultAfterASoilOrABoxChanged()
    {
        showTab(0);
        click("cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));
        const Look current = lookOf(box("txtSpacing"));
        QVERIFY(current.toolTip != OutOfDate);

        // Choosing Drummer writes the soil's values.
        QTest::keyClicks(box("txtFindSoil"), "Drummer");
        QTest::keyClick(box("txtFindSoil"), Qt::Key_Return);
        QCOMPARE(box("txtSerNo")->text(), QString("Drummer ( 152 )"));
        verifyOutOfDate(box("txtSpacing"), current);
        // The coefficient is an input in this mode: it stays as it is.
        QVERIFY(box("txtDCoeff")->toolTip() != OutOfDate);

        click("cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 77"));
        QCOMPARE(lookOf(box("txtSpacing")), current);

        // A box typed in: the conductivity, then back to where it was still reads as changed.
        type("txtHydCon", "2");
        verifyOutOfDate(box("txtSpacing"), current);
        // Typing in the result box itself makes it no input of what it shows.
        click("cmdCalculate");
        type("txtSpacing", "60");
        QCOMPARE(lookOf(box("txtSpacing")), current);

        // Another mode: its result box is the coefficient, not yet calculated for these inputs.
        guitest::clickOption(child<QRadioButton>(window, "optDC"));
        QVERIFY(box("txtSpacing")->toolTip() != OutOfDate);
        QCOMPARE(box("txtDCoeff")->toolTip(), OutOfDate);
        click("cmdCalculate");
        QVERIFY(box("txtDCoeff")->toolTip() != OutOfDate);
    }

    void transientResultAndOutflow()
    {
        showTab(1);
        click("cmdTCal");
        auto* outflow = child<QLabel>(window, "lblOutflow");
        QVERIFY(!outflow->text().isEmpty());
        const Look spacing = lookOf(box("txtTSpacing"));
        const Look flow = lookOf(outflow);

        guitest::clickOption(child<QRadioButton>(window, "optParabolic"));
        verifyOutOfDate(box("txtTSpacing"), spacing);
        verifyOutOfDate(outflow, flow);
        click("cmdTCal");
        QCOMPARE(lookOf(box("txtTSpacing")), spacing);
        QCOMPARE(lookOf(outflow), flow);

        type("txtTDrainPor", "0.05");
        verifyOutOfDate(box("txtTSpacing"), spacing);
        // A switch of units keeps it out of date, in the new units' descriptions.
        window->findChild<QAction*>("actMetricUnits")->trigger();
        QCOMPARE(box("txtTSpacing")->toolTip(), OutOfDate);
        click("cmdTCal");
        QVERIFY(box("txtTSpacing")->toolTip() != OutOfDate);
        QVERIFY(!box("txtTSpacing")->toolTip().isEmpty());
    }

    void pipeResultsAfterAnInputOrAChoiceChanged()
    {
        showTab(2);
        type("txtPipeDCoeff", "0.5");
        type("txtPipeSpacing", "80");
        type("txtPipeArea", "40");
        type("txtGrade", "0.1");
        click("cmdPipeCalculate");
        QVERIFY(!box("txtFlow")->text().isEmpty());
        const QList<const char*> results = {"txtFlow", "txtChosenSize", "txtVelocity"};
        QList<Look> current;
        for (const char* name : results)
            current.append(lookOf(box(name)));
        auto* check = child<QLabel>(window, "lblPipeCheck");
        const Look checkLook = lookOf(check);

        type("txtGrade", "0.2");
        for (int i = 0; i < results.size(); ++i)
            verifyOutOfDate(box(results[i]), current[i]);
        verifyOutOfDate(check, checkLook);
        click("cmdPipeCalculate");
        for (int i = 0; i < results.size(); ++i)
            QCOMPARE(lookOf(box(results[i])), current[i]);
        // The check's own colour follows the new pipe; it is no longer muted.
        QVERIFY(check->toolTip() != OutOfDate);

        child<QComboBox>(window, "cboMaterial")->setCurrentIndex(1);
        verifyOutOfDate(box("txtFlow"), current[0]);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestResultsCurrent)
#include "test_results_current.moc"
