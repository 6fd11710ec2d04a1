// The main window's record of its last calculations, the water-table window that pictures
// them, and the reports of the design tabs.
#include "ui/main_window.h"

#include "ui/water_table_window.h"
#include "common/calculation_error.h"
#include "ui/results_window.h"
#include "soils/selection.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

// Hands over the text as typed, in UTF-8 and not yet read as a number, so a blank or malformed
// entry goes on unchanged to the code that takes it.
std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

// The button has no parent yet. It gets one when the layout it is put in is installed on a widget.
QPushButton* makeButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

} // namespace

// Called with the kind of tab to build for. It sets the button members that setUpKeyboardAndNames
// later uses, so it must run for both kinds before that. The returned layout has no parent, and
// the caller has to install it on a widget, which then owns the two buttons.
QLayout* MainWindow::buildDesignButtons(bool transient)
{
    auto* waterTable =
        makeButton(transient ? QStringLiteral("cmdTWaterTable") : QStringLiteral("cmdWaterTable"),
                   QStringLiteral("Water Table..."));
    auto* report = makeButton(transient ? QStringLiteral("cmdTReport") : QStringLiteral("cmdReport"),
                              QStringLiteral("Save Report..."));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(waterTable);
    layout->addWidget(report);
    // Only the pair of members for this kind is set; the other pair is left alone, so the two
    // calls can come in either order.
    if (transient) {
        cmdTWaterTable = waterTable;
        cmdTReport = report;
        connect(waterTable, &QPushButton::clicked, this, &MainWindow::cmdTWaterTable_Click);
        connect(report, &QPushButton::clicked, this, &MainWindow::cmdTReport_Click);
    } else {
        cmdWaterTable = waterTable;
        cmdReport = report;
        connect(waterTable, &QPushButton::clicked, this, &MainWindow::cmdWaterTable_Click);
        connect(report, &QPushButton::clicked, this, &MainWindow::cmdReport_Click);
    }
    return layout;
}

// Null as long as no water table has been asked for; unlike waterTableWindowForUse, it does not
// create the window.
WaterTableWindow* MainWindow::waterTableWindow() const
{
    return m_waterTable;
}

// Makes the window at the first request and hands the same one to both tabs afterwards. As a child
// of the main window it is deleted with it.
WaterTableWindow* MainWindow::waterTableWindowForUse()
{
    if (!m_waterTable)
        m_waterTable = new WaterTableWindow(this);
    return m_waterTable;
}

// Describes the soil as chosen at this moment, so it is called when a calculation is recorded.
// With no series name there is nothing to search for, and index 0 is passed on together with the
// text of the series box.
ReportSoil MainWindow::currentReportSoil() const
{
    const int index = SeriesName.isEmpty() ? 0 : findSoilByName(m_catalogue, SeriesName.toStdString());
    return reportSoil(m_catalogue, index, txtSerNo->text().toStdString());
}

// Keeps the inputs, mode, result and soil of a finished calculation together, so that the picture
// and report describe that design even after the boxes or the soil have changed.
void MainWindow::recordSteady(SteadyMode mode, SteadyBoxes boxes, const SteadyResult& result)
{
    m_lastSteady =
        SteadyRecord{SteadyDesign{std::move(boxes), mode, result, m_variables}, currentReportSoil()};
    // The record must be stored first, since the drawing reads it. A window that exists is brought
    // up to date, even if it last showed a transient design; a calculation alone does not open
    // one.
    if (m_waterTable)
        showSteadyWaterTable(*m_waterTable);
}

// Works like recordSteady, but also keeps the water table shape chosen at the time, because the
// drawdown is worked out again from the record.
void MainWindow::recordTransient(TransientMode mode, TransientBoxes boxes, const TransientResult& result)
{
    m_lastTransient = TransientRecord{
        TransientDesign{std::move(boxes), mode, waterTableShape(), result, m_variables}, currentReportSoil()};
    if (m_waterTable)
        showTransientWaterTable(*m_waterTable);
}

// Needs a recorded design, which is not tested here: recordSteady has just stored one, and
// cmdWaterTable_Click checks before calling. If the profile cannot be calculated, the window shows
// the reason in place of the picture.
void MainWindow::showSteadyWaterTable(WaterTableWindow& window) const
{
    try {
        window.showSteady(steadyProfile(m_lastSteady->design));
    } catch (const CalculationError& error) {
        window.showReason(tr("Water table between two drains: the last steady-state design"),
                          QString::fromStdString(error.what()));
    }
}

// Has the same precondition on m_lastTransient, and the same fallback to a reason in the window.
void MainWindow::showTransientWaterTable(WaterTableWindow& window) const
{
    try {
        window.showDrawdown(transientDrawdown(m_lastTransient->design));
    } catch (const CalculationError& error) {
        window.showReason(tr("Falling water table midway between the drains: the last transient design"),
                          QString::fromStdString(error.what()));
    }
}

void MainWindow::cmdWaterTable_Click()
{
    if (!m_lastSteady) {
        QMessageBox::information(
            this, tr("Water Table"),
            tr("There is no steady-state design yet: click Calculate first, and the water "
               "table of that design is shown."));
        return;
    }
    // The window is filled before it is presented, so it comes up with this design and not with
    // what it showed before.
    WaterTableWindow* window = waterTableWindowForUse();
    showSteadyWaterTable(*window);
    window->present();
}

void MainWindow::cmdTWaterTable_Click()
{
    if (!m_lastTransient) {
        QMessageBox::information(
            this, tr("Water Table"),
            tr("There is no transient design yet: click Calculate first, and the falling "
               "water table of that design is shown."));
        return;
    }
    WaterTableWindow* window = waterTableWindowForUse();
    showTransientWaterTable(*window);
    window->present();
}

void MainWindow::cmdReport_Click()
{
    if (!m_lastSteady) {
        QMessageBox::information(this, tr("Save Report"),
                                 tr("There is no steady-state design yet: click Calculate first; the report "
                                    "describes that design."));
        return;
    }
    // Soil and design come from the record, not from the boxes; only the stamp is made at the time
    // of saving.
    saveReport(steadyReport(m_lastSteady->soil, m_lastSteady->design, currentReportStamp()));
}

void MainWindow::cmdTReport_Click()
{
    if (!m_lastTransient) {
        QMessageBox::information(this, tr("Save Report"),
                                 tr("There is no transient design yet: click Calculate first; the report "
                                    "describes that design."));
        return;
    }
    saveReport(transientReport(m_lastTransient->soil, m_lastTransient->design, currentReportStamp()));
}

// Shared by both tabs, so a name chosen for one report is the suggestion for the next, whichever
// tab that comes from. Cancelling leaves the remembered name as it was.
void MainWindow::saveReport(const ReportContent& report)
{
    QFileDialog dialog(this, tr("Save Report"));
    dialog.setObjectName(QStringLiteral("dlgReport"));
    const QString name = askReportFileName(dialog, m_reportFileName);
    if (name.isEmpty())
        return;
    // Remembered before the file is written, so the name is offered again even if the save fails.
    m_reportFileName = name;
    saveReportShowingFailure(this, report, name);
}

// Fills the design with the boxes of one kind only, steady or transient, and leaves the other kind
// as the caller passed it. The heading must match to the letter, so a change to the sweep's
// heading has to be made here too.
void MainWindow::describeSweep(const SweepResult& shown, SweepDesign& design, ReportSoil& soil) const
{
    // The sweeps head their series column with what they sweep.
    design.transient = shown.heading == "Time(day)";
    if (design.transient) {
        // The values go in by position and are all strings, so two in the wrong order would still
        // compile. The order is that of cmdTRangeCalculate_Click.
        design.transientBoxes = TransientRangeBoxes{
            textOf(txtTImpDepth), textOf(txtDStart),    textOf(txtDEnd),    textOf(txtTHydCon),
            textOf(txtTDrainPor), textOf(txtStartTime), textOf(txtEndTime), textOf(txtIncTime)};
        design.shape = waterTableShape();
    } else {
        design.steadyBoxes = SteadyRangeBoxes{textOf(txtImpDepth), textOf(txtMidDepth2), textOf(txtHydCon),
                                              textOf(txtDCLow),    textOf(txtDCHigh),    textOf(txtDCInc)};
    }
    soil = currentReportSoil();
}
