// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the design tabs are laid out: captions that never break inside a unit, and the live
// picture of the last design beside the inputs, faded while the inputs have changed.
#include "gui/window_test.h"
#include "ui/caption_label.h"
#include "ui/design_picture.h"
#include "ui/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

class TestTabLayout : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }

  private slots:
    // A unit is the narrowest piece a caption breaks into: "(ft/day)" whole, never "(ft/"
    // above "day)". The text itself stays the caption as written.
    void aUnitIsNeverBroken_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unit");
        QTest::newRow("conductivity") << "Hydraulic Conductivity (ft/day)"
                                      << "(ft/day)";
        QTest::newRow("flow") << "Capacity flowing full (ft³/s)"
                              << "(ft³/s)";
        QTest::newRow("metric coefficient") << "Drainage Coefficient (mm/day)"
                                            << "(mm/day)";
    }
    void aUnitIsNeverBroken()
    {
        QFETCH(QString, caption);
        QFETCH(QString, unit);
        CaptionLabel label(caption);
        label.setWordWrap(true);
        QCOMPARE(label.text(), caption);
        const int whole = label.fontMetrics().horizontalAdvance(unit);
        QVERIFY2(label.minimumSizeHint().width() >= whole,
                 qPrintable(QStringLiteral("%1 < %2").arg(label.minimumSizeHint().width()).arg(whole)));
        // At the narrowest it breaks at spaces only: one line per word.
        const int words = int(caption.count(QLatin1Char(' '))) + 1;
        QCOMPARE(label.heightForWidth(label.minimumSizeHint().width()),
                 words * label.fontMetrics().lineSpacing() + label.contentsMargins().top() +
                     label.contentsMargins().bottom());
        QVERIFY(!CaptionLabel::unbroken(QStringLiteral("a / b")).contains(QChar(0x2060)));
    }

    void eachDesignTabShowsItsLastDesign_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("calculate");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("steady") << 0 << QByteArray("picSteadyWaterTable") << QByteArray("cmdCalculate")
                                << QByteArray("txtHydCon");
        QTest::newRow("transient") << 1 << QByteArray("picTransientWaterTable") << QByteArray("cmdTCal")
                                   << QByteArray("txtTDrainPor");
    }
    void eachDesignTabShowsItsLastDesign()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, calculate);
        QFETCH(QByteArray, input);
        showTab(tab);
        auto* drawn = child<DesignPicture>(window, picture.constData());
        QVERIFY(drawn->isVisible());
        QVERIFY(!drawn->hasPicture());
        QVERIFY(drawn->text().startsWith("Calculate draws"));
        // Beside the inputs, in the room below them: wider than tall, and at least a few lines high.
        QVERIFY(drawn->height() >= drawn->fontMetrics().height() * 4);

        click(calculate.constData());
        QVERIFY(drawn->hasPicture());
        QVERIFY(drawn->isCurrent());
        QVERIFY(drawn->accessibleDescription().isEmpty());
        const QImage current = drawn->grab().toImage();

        box(input.constData())->setText("0.05");
        QVERIFY(!drawn->isCurrent());
        QCOMPARE(drawn->accessibleDescription(), QString("inputs changed: Calculate again"));
        QVERIFY(drawn->toolTip().endsWith("inputs changed: Calculate again"));
        QVERIFY(drawn->grab().toImage() != current);

        click(calculate.constData());
        QVERIFY(drawn->isCurrent());
        // A refused design keeps the last picture, now out of date.
        box(input.constData())->setText("-1");
        guitest::answerModal([&] { click(calculate.constData()); });
        QVERIFY(drawn->hasPicture());
        QVERIFY(!drawn->isCurrent());
    }

    // A design opened whole was never calculated here: the picture of the one before goes.
    void anOpenedDesignShowsNoOtherDesignsPicture()
    {
        showTab(0);
        click("cmdCalculate");
        auto* drawn = child<DesignPicture>(window, "picSteadyWaterTable");
        QVERIFY(drawn->hasPicture());
        QVERIFY(guitest::answerQuestion([&] { child<QAction>(window, "actNewDesign")->trigger(); },
                                        QMessageBox::Discard)
                    .seen);
        QVERIFY(!drawn->hasPicture());
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestTabLayout)
#include "test_tab_layout.moc"
