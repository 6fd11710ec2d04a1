// The main window's range sweeps and the results window they fill.
#include "ui/main_window.h"

#include "ui/widgets.h"
#include "common/calculation_error.h"
#include "ui/results_window.h"
#include "results/sweep_result.h"

#include <QLineEdit>

using namespace quarnel;

namespace {

// The text goes on unparsed, in UTF-8; turning it into numbers is left to the sweep.
std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

} // namespace

// Null until a sweep has first succeeded.
ResultsWindow* MainWindow::resultsWindow() const
{
    return m_output;
}

ResultsWindow* MainWindow::resultsWindowForSweep()
{
    if (!m_output) {
        // A child window, so that it never outlives the title box it reads.
        m_output = new ResultsWindow(this);
        // The title is given as a function, not as a text, so each call reads what the series box
        // holds at that time.
        m_output->setSoilTitle([this] { return txtSerNo->text(); });
    }
    return m_output;
}

void MainWindow::cmdCalculateRange_Click()
{
    const SteadyRangeBoxes boxes{textOf(txtImpDepth), textOf(txtMidDepth2), textOf(txtHydCon),
                                 textOf(txtDCLow),    textOf(txtDCHigh),    textOf(txtDCInc)};
    SweepResult result;
    // The sweep is finished before the results window is fetched, so one that fails opens no
    // window and leaves earlier results on show.
    try {
        result = steadySweep(m_variables, boxes);
    } catch (const CalculationError& error) {
        showCalculationError(QString::fromStdString(error.what()));
        return;
    }
    resultsWindowForSweep()->showSweep(std::move(result));
}

void MainWindow::cmdTRangeCalculate_Click()
{
    const TransientRangeBoxes boxes{textOf(txtTImpDepth), textOf(txtDStart),    textOf(txtDEnd),
                                    textOf(txtTHydCon),   textOf(txtTDrainPor), textOf(txtStartTime),
                                    textOf(txtEndTime),   textOf(txtIncTime)};
    SweepResult result;
    // A failure returns before any box is written, so the time and spacing boxes keep their
    // contents.
    try {
        result = transientSweep(m_variables, waterTableShape(), boxes);
    } catch (const CalculationError& error) {
        showCalculationError(QString::fromStdString(error.what()));
        return;
    }
    // What calSpacing leaves in the boxes at the sweep's last point.
    txtTime->setText(QString::fromStdString(result.timeText));
    setWindowBackground(txtTSpacing);
    txtTSpacing->setEnabled(true);
    txtTSpacing->setText(QString::fromStdString(result.spacingText));
    // This comes last because it moves the result away: the time and spacing texts above must be
    // read from it first.
    resultsWindowForSweep()->showSweep(std::move(result));
}
