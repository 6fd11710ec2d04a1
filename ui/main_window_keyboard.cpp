// The main window for keyboard and assistive technology: names for the boxes whose
// caption is not a label, tooltips saying what each input means, the tab order, and
// Return in a design box running that tab's Calculate.
#include "ui/widgets.h"
#include "ui/document_pane.h"
#include "ui/main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWebEngineView>

namespace {

// Qt links tab stops in pairs only, so this walks the list and places each widget straight after
// the one before it: {a, b, c} makes the two links a to b and b to c. The links must be made from
// front to back, because each call moves its second widget to the place behind the first.
void chain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // The first widget has nothing before it to be linked to.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// A box labelled on screen by a frame caption and a word beside it ("From", "To").
void nameByFrame(QLineEdit* box, const QGroupBox* frame, const QString& word)
{
    // A frame titled "Time" with the word "To" beside the box gives the name "Time To". The text
    // is taken as it stands now, so a title changed later does not reach the name.
    box->setAccessibleName(frame->title() + QLatin1Char(' ') + word);
}

} // namespace

// Needs the finished window: it reads captions and reaches into both design tabs, including the
// buttons that buildDesignButtons makes, so those must exist first. It is meant to run once, since
// a second run would connect returnPressed again and one Return would then calculate twice.
void MainWindow::setUpKeyboardAndNames()
{
    txtSerNo->setAccessibleName(tr("Soil series"));
    tvwSoilSeries->setAccessibleName(tr("Alphabetic Order"));
    tvwSoilNo->setAccessibleName(tr("Numeric Order"));
    brwSoil->setAccessibleName(tr("County map of the soil"));
    brwRecommend->setAccessibleName(tr("Drainage recommendation"));
    brwSeries->setAccessibleName(tr("Official series description"));
    // The button beside it is the coefficient box's caption; the button itself opens the guide.
    txtDCoeff->setAccessibleName(Command3->text());
    // The added word tells the button from the box next to it, which has just been given the same
    // caption as its name. Only the accessible name changes; the text on the button stays.
    Command3->setAccessibleName(Command3->text() + tr(" guide"));
    Command3->setToolTip(
        tr("Recommended drainage coefficients by degree of surface drainage, crop and soil"));
    // The "From", "To" and step words alone would be the same in several frames, so the frame
    // title goes in front to say which range a box belongs to.
    nameByFrame(txtDCLow, Frame4, Label10->text());
    nameByFrame(txtDCHigh, Frame4, Label11->text());
    nameByFrame(txtDCInc, Frame4, Label12->text());
    nameByFrame(txtDStart, Frame7, Label15->text());
    nameByFrame(txtDEnd, Frame7, Label16->text());
    nameByFrame(txtStartTime, Frame6, Label14->text());
    nameByFrame(txtEndTime, Frame6, Label13->text());
    nameByFrame(txtIncTime, Frame6, Label8->text());

    // An ending for the tooltips of the soil's own values, which brings its own semicolon: "...,
    // ft; filled in when you choose a soil". Boxes that describe the design rather than the soil
    // do not get it.
    const QString fromSoil = tr("; filled in when you choose a soil");
    txtImpDepth->setToolTip(tr("Depth from the ground surface down to the impermeable layer, ft") + fromSoil);
    // The transient tab's box means the same as its steady-state twin and copies the finished
    // tooltip, so this has to come after the line that sets the twin's. The conductivity and drain
    // depth boxes below follow the same order.
    txtTImpDepth->setToolTip(txtImpDepth->toolTip());
    txtHydCon->setToolTip(tr("Saturated hydraulic conductivity K of the soil, ft/day") + fromSoil);
    txtTHydCon->setToolTip(txtHydCon->toolTip());
    txtTDrainPor->setToolTip(tr("Drainable porosity f of the soil, the fraction of its volume that drains "
                                "(0.03 is 3 %)") +
                             fromSoil);
    txtDrainDepth->setToolTip(tr("Depth of the drains below the ground surface, ft"));
    txtTDrainDepth->setToolTip(txtDrainDepth->toolTip());
    txtMidDepth->setToolTip(tr("Depth below the surface at which the water table is to stand midway between "
                               "the drains, ft"));
    // One text covers both roles of the box, because nothing here rewrites the tooltip when the
    // mode changes. The spacing and time boxes are described in the same way.
    txtDCoeff->setToolTip(
        tr("Drainage coefficient q, the water the drains remove, in/day: an input in Spacing "
           "mode, the result in Drainage Coefficient mode. The button beside it shows "
           "recommended values"));
    txtSpacing->setToolTip(tr("Drain spacing L, ft: the result in Spacing mode, an input in Drainage "
                              "Coefficient mode"));
    // With the water table at 3 ft, for example, the first drain depth the tooltip promises is
    // 3.25 ft.
    txtMidDepth2->setToolTip(
        tr("Depth below the surface of the steady mid-drain water table for the range, ft; "
           "the drain depths start 0.25 ft below it"));
    txtDCLow->setToolTip(tr("First drainage coefficient of the range, in/day"));
    txtDCHigh->setToolTip(tr("Last drainage coefficient of the range, in/day"));
    // The sign follows the direction of the range: 0.25 to 0.5 goes up with a step such as 0.05,
    // and 0.5 to 0.25 goes down with -0.05.
    txtDCInc->setToolTip(
        tr("Step between the drainage coefficients of the range, in/day (negative to count down)"));
    txtTIMidDepth->setToolTip(
        tr("Depth below the surface of the mid-drain water table when drainage starts, ft"));
    // Depths are measured downward, so a falling water table has the larger number at the end,
    // such as from 1 ft to 2 ft.
    txtTFMidDepth->setToolTip(tr("Depth below the surface the mid-drain water table must fall to, ft"));
    txtTime->setToolTip(tr("Time for the water table to fall from the initial to the final depth, days: an "
                           "input in Spacing mode, the result in Time mode"));
    txtTSpacing->setToolTip(tr("Drain spacing L, ft: the result in Spacing mode, an input in Time mode"));
    txtDStart->setToolTip(
        tr("Depth below the surface of the mid-drain water table when drainage starts, ft"));
    txtDEnd->setToolTip(tr("Depth below the surface the mid-drain water table must fall to, ft; the drain "
                           "depths start 0.25 ft below it"));
    txtStartTime->setToolTip(tr("First drawdown time of the range, days"));
    txtEndTime->setToolTip(tr("Last drawdown time of the range, days"));
    txtIncTime->setToolTip(tr("Step between the drawdown times of the range, days (negative to count down)"));

    cmdWaterTable->setToolTip(
        tr("Show the water table between two drains for the last steady-state calculation"));
    // The buttons carry the same captions on both tabs, so the accessible names add which design,
    // steady-state or transient, each one belongs to.
    cmdWaterTable->setAccessibleName(tr("Water table of the last steady-state design"));
    cmdReport->setToolTip(tr("Save a PDF report of the last steady-state calculation: the soil, the inputs, "
                             "the method, the result, the tile length and the water table"));
    cmdReport->setAccessibleName(tr("Save report of the last steady-state design"));
    cmdTWaterTable->setToolTip(
        tr("Show how the mid-drain water table falls for the last transient calculation"));
    cmdTWaterTable->setAccessibleName(tr("Water table of the last transient design"));
    cmdTReport->setToolTip(tr("Save a PDF report of the last transient calculation: the soil, the inputs, "
                              "the method, the result, the tile length and the falling water table"));
    cmdTReport->setAccessibleName(tr("Save report of the last transient design"));

    // The tab bars are the tab stops, not the tab widgets that proxy the focus to them (a
    // tab widget in the chain would jump the focus to its bar). A click on a tab takes the
    // focus, so it never falls from a hidden page onto an option of the new one (which
    // would run that option's mode handler).
    for (QTabWidget* tabs : {sstOrder, tabSpacing}) {
        tabs->setFocusPolicy(Qt::NoFocus);
        // StrongFocus accepts the Tab key and the mouse click alike. With TabFocus alone a click
        // on a tab would not move the focus to the bar.
        tabs->findChild<QTabBar*>()->setFocusPolicy(Qt::StrongFocus);
    }
    // The order runs from the soil lists and map through the steady-state tab, the transient tab
    // and the documents to the last buttons. Both design tabs can stand in one chain because Tab
    // passes over widgets that are hidden or disabled. For the browser panes the inner view is
    // listed, not the pane around it. A new control needs its place in this list, or Tab reaches
    // it out of turn.
    chain({sstOrder->findChild<QTabBar*>(),
           tvwSoilSeries,
           tvwSoilNo,
           brwSoil->view(),
           txtSerNo,
           tabSpacing->findChild<QTabBar*>(),
           optDC,
           optSSpacing,
           optSRange,
           txtImpDepth,
           txtHydCon,
           txtDrainDepth,
           txtMidDepth,
           Command3,
           txtDCoeff,
           txtSpacing,
           cmdCalculate,
           txtMidDepth2,
           txtDCLow,
           txtDCHigh,
           txtDCInc,
           cmdCalculateRange,
           Command2,
           cmdWaterTable,
           cmdReport,
           optTime,
           optSpacing,
           optRange,
           txtTImpDepth,
           txtTHydCon,
           txtTDrainPor,
           txtTDrainDepth,
           txtTIMidDepth,
           txtTFMidDepth,
           txtTime,
           txtTSpacing,
           cmdTCal,
           txtDStart,
           txtDEnd,
           txtStartTime,
           txtEndTime,
           txtIncTime,
           cmdTRangeCalculate,
           Command1,
           cmdTWaterTable,
           cmdTReport,
           optDrainageRecommendation,
           optSeriesDescription,
           brwRecommend->view(),
           brwSeries->view(),
           cmdPath,
           lblSeriesSelect,
           cmdExit});

    // Return in a box runs the Calculate the user sees on that tab.
    for (QLineEdit* box : {txtImpDepth, txtHydCon, txtDrainDepth, txtMidDepth, txtDCoeff, txtSpacing,
                           txtMidDepth2, txtDCLow, txtDCHigh, txtDCInc})
        connect(box, &QLineEdit::returnPressed, this, [this] {
            // The option is read when Return is pressed, so one connection serves every mode. The
            // box itself cannot decide: the impermeable depth and conductivity boxes feed the
            // range sweep as well as the single calculation.
            if (optSRange->isChecked())
                cmdCalculateRange_Click();
            else
                cmdCalculate_Click();
        });
    // The transient boxes need a loop of their own, because their mode hangs on another option and
    // leads to other handlers.
    for (QLineEdit* box :
         {txtTImpDepth, txtTHydCon, txtTDrainPor, txtTDrainDepth, txtTIMidDepth, txtTFMidDepth, txtTime,
          txtTSpacing, txtDStart, txtDEnd, txtStartTime, txtEndTime, txtIncTime})
        connect(box, &QLineEdit::returnPressed, this, [this] {
            // As on the steady-state tab, shared boxes such as txtTImpDepth and txtTHydCon serve
            // both calculations, so only the option tells which one is wanted.
            if (optRange->isChecked())
                cmdTRangeCalculate_Click();
            else
                cmdTCal_Click();
        });
}
