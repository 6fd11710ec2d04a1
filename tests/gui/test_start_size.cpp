// The windows at the size they start at: no design page scrolls, its buttons are seen whole
// and no caption is cut, in each mode; the guide's box shows its invitation whole. Run on the
// offscreen platform and under Xvfb, whose screens differ.
#include "gui/window_test.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

class TestStartSize : public guitest::WindowTest {
    Q_OBJECT

  protected:
    // The main window as the program starts it.
    QWidget* createWindow() override
    {
        auto* main = new MainWindow;
        showAtStartSize(main);
        return main;
    }

  private slots:
    void designPagesFitWhole_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("buttons");
        const QStringList steady{"cmdWaterTable", "cmdReport", "cmdPrintReport", "Command2"};
        const QStringList transient{"cmdTWaterTable", "cmdTReport", "cmdTPrintReport", "Command1"};
        QTest::newRow("steady") << 0 << QByteArray("optSSpacing") << steady + QStringList{"cmdCalculate"};
        QTest::newRow("steady range")
            << 0 << QByteArray("optSRange") << steady + QStringList{"cmdCalculateRange"};
        QTest::newRow("transient") << 1 << QByteArray("optSpacing") << transient + QStringList{"cmdTCal"};
        QTest::newRow("transient range")
            << 1 << QByteArray("optRange") << transient + QStringList{"cmdTRangeCalculate"};
    }
    void designPagesFitWhole()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, buttons);
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        tabs->setCurrentIndex(tab);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        QVERIFY(area);
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        for (const QString& name : buttons) {
            auto* button = child<QPushButton>(window, qPrintable(name));
            QVERIFY2(button->isVisible(), qPrintable(name));
            QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        }
        const QStringList clipped = guitest::clippedCaptions(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    void guideShowsItsInvitationWhole()
    {
        GuideWindow guide;
        QVERIFY(guitest::showActive(&guide));
        auto* combo = child<QComboBox>(&guide, "comDegDrain");
        QCOMPARE(combo->currentText(), GuideWindow::initialDegreeText());
        QLineEdit* field = combo->lineEdit();
        // A line edit keeps 2 px of its own on either side of the text.
        QVERIFY2(field->fontMetrics().horizontalAdvance(combo->currentText()) <=
                     field->contentsRect().width() - 4,
                 qPrintable(QString("%1 px of text in a field %2 px wide")
                                .arg(field->fontMetrics().horizontalAdvance(combo->currentText()))
                                .arg(field->contentsRect().width())));
        const QStringList clipped = guitest::clippedCaptions(&guide);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestStartSize)
#include "test_start_size.moc"
