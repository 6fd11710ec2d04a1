// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/secondary_windows.h"

#include "common/calculation_error.h"
#include "drainage/input_table.h"
#include "results/design_session.h"
#include "results/pipe_report.h"
#include "ui/document_pane.h"
#include "ui/document_viewer.h"
#include "ui/file_saving.h"
#include "ui/guide_window.h"
#include "ui/report_printing.h"
#include "ui/results_window.h"
#include "ui/water_table_window.h"
#include "ui/widgets.h"

#include <QFileDialog>
#include <QMessageBox>

using namespace quarnel;

// Opens the secondary windows on demand and feeds them from the session: a stored design becomes a
// water-table picture or a report, and a computed sweep goes to the results window. The windows
// are held in QPointers, which turn null when a window is destroyed, so the code tests the pointer
// before use and makes a new window where one is wanted. The follow functions redraw what is
// already open and create nothing, while the show functions create. Being a child of the main
// window, this object is deleted with it at the latest.
SecondaryWindows::SecondaryWindows(DesignSession& session, QWidget* mainWindow)
    : QObject(mainWindow), m_session(session), m_mainWindow(mainWindow)
{
}

SecondaryWindows::~SecondaryWindows()
{
    // A QPointer to a window already closed and destroyed is null, and deleting null does nothing,
    // so no test is needed. The session must still exist here, since the results window holds a
    // reference to it.
    delete m_results;
    delete m_waterTable;
    delete m_viewer;
    delete m_guide;
}

// Null before the first use and again once the window has been destroyed, so callers have to test
// the result. The three getters below work alike.
ResultsWindow* SecondaryWindows::resultsWindow() const
{
    return m_results;
}

WaterTableWindow* SecondaryWindows::waterTableWindow() const
{
    return m_waterTable;
}

DocumentViewer* SecondaryWindows::documentViewer() const
{
    return m_viewer;
}

GuideWindow* SecondaryWindows::guideWindow() const
{
    return m_guide;
}

void SecondaryWindows::showSweep(std::shared_ptr<const SweepRecord> sweep)
{
    // A window hidden by Continue still exists and is used again, with its place and file names;
    // one that was closed is made anew.
    if (!m_results)
        m_results = new ResultsWindow(m_session, m_mainWindow);
    m_results->showSweep(std::move(sweep));
}

// Creates the window but does not show it. Callers draw into it first and then call present, so it
// does not come up empty.
WaterTableWindow* SecondaryWindows::waterTableWindowForUse()
{
    if (!m_waterTable)
        m_waterTable = new WaterTableWindow(m_mainWindow);
    return m_waterTable;
}

// The caller must have checked that lastSteady holds a design, as it is dereferenced here. The
// profile is computed again from that design on each call. A CalculationError ends in the window
// as a text in place of the picture, so it does not reach the caller.
void SecondaryWindows::drawSteadyWaterTable(WaterTableWindow& window) const
{
    try {
        window.showSteady(steadyProfile(m_session.lastSteady()->design), m_session.units());
    } catch (const CalculationError& error) {
        window.showReason(tr("Water table between two drains: the last steady-state design"),
                          QString::fromStdString(error.what()));
    }
}

// The transient twin of drawSteadyWaterTable, with the same condition: lastTransient must hold a
// design.
void SecondaryWindows::drawTransientWaterTable(WaterTableWindow& window) const
{
    try {
        window.showDrawdown(transientDrawdown(m_session.lastTransient()->design), m_session.units());
    } catch (const CalculationError& error) {
        window.showReason(tr("Falling water table midway between the drains: the last transient design"),
                          QString::fromStdString(error.what()));
    }
}

void SecondaryWindows::followSteadyDesign()
{
    if (m_waterTable && m_session.lastSteady())
        drawSteadyWaterTable(*m_waterTable);
}

void SecondaryWindows::followTransientDesign()
{
    if (m_waterTable && m_session.lastTransient())
        drawTransientWaterTable(*m_waterTable);
}

// Redraws the picture the window holds now, not the latest design. With both tabs calculated and
// the drawdown on show, steadyProfile() is empty, so the second branch draws the drawdown again;
// testing the session alone would swap it for the steady picture.
void SecondaryWindows::followUnits()
{
    if (m_waterTable) {
        if (m_waterTable->steadyProfile() && m_session.lastSteady())
            drawSteadyWaterTable(*m_waterTable);
        else if (m_waterTable->drawdown() && m_session.lastTransient())
            drawTransientWaterTable(*m_waterTable);
    }
    if (m_guide)
        m_guide->setUnits(m_session.units());
}

void SecondaryWindows::showSteadyWaterTable()
{
    // Tested before the window is asked for, so that a click without a design creates no window,
    // and so that drawSteadyWaterTable may dereference the design.
    if (!m_session.lastSteady()) {
        QMessageBox::information(
            m_mainWindow, tr("Water Table"),
            tr("There is no steady-state design yet: click Calculate first, and the water "
               "table of that design is shown."));
        return;
    }
    WaterTableWindow* window = waterTableWindowForUse();
    drawSteadyWaterTable(*window);
    window->present();
}

void SecondaryWindows::showTransientWaterTable()
{
    if (!m_session.lastTransient()) {
        QMessageBox::information(
            m_mainWindow, tr("Water Table"),
            tr("There is no transient design yet: click Calculate first, and the falling "
               "water table of that design is shown."));
        return;
    }
    WaterTableWindow* window = waterTableWindowForUse();
    drawTransientWaterTable(*window);
    window->present();
}

// Tells the user itself when there is no design, under the caption passed in, so callers just stop
// on an empty result. The print and save functions differ in that caption and in what they do with
// the report.
std::optional<ReportContent> SecondaryWindows::steadyReportForUse(const QString& title) const
{
    auto report = m_session.lastSteadyReport(currentReportStamp());
    if (!report)
        QMessageBox::information(m_mainWindow, title,
                                 tr("There is no steady-state design yet: click Calculate first; the report "
                                    "describes that design."));
    return report;
}

std::optional<ReportContent> SecondaryWindows::transientReportForUse(const QString& title) const
{
    auto report = m_session.lastTransientReport(currentReportStamp());
    if (!report)
        QMessageBox::information(m_mainWindow, title,
                                 tr("There is no transient design yet: click Calculate first; the report "
                                    "describes that design."));
    return report;
}

void SecondaryWindows::saveSteadyReport()
{
    if (const auto report = steadyReportForUse(tr("Save Report")))
        saveReport(*report);
}

void SecondaryWindows::saveTransientReport()
{
    if (const auto report = transientReportForUse(tr("Save Report")))
        saveReport(*report);
}

void SecondaryWindows::printSteadyReport()
{
    if (const auto report = steadyReportForUse(tr("Print Report")))
        printReport(m_mainWindow, *report);
}

void SecondaryWindows::printTransientReport()
{
    if (const auto report = transientReportForUse(tr("Print Report")))
        printReport(m_mainWindow, *report);
}

void SecondaryWindows::saveLayoutReport()
{
    const auto report = m_session.lastLayoutReport(currentReportStamp());
    if (!report) {
        QMessageBox::information(m_mainWindow, tr("Save Report"),
                                 tr("There is no field layout yet: click Calculate first; the report "
                                    "describes that layout."));
        return;
    }
    saveReport(*report);
}

// The dialog lives for one call, so the chosen name is carried over in m_reportFileName. The
// steady, transient and layout reports share it: the name given to one is proposed for the next.
void SecondaryWindows::saveReport(const ReportContent& report)
{
    QFileDialog dialog(m_mainWindow, tr("Save Report"));
    dialog.setObjectName(QStringLiteral("dlgReport"));
    const QString name = askReportFileName(dialog, m_reportFileName);
    if (name.isEmpty())
        return;
    m_reportFileName = name;
    saveReportShowingFailure(m_mainWindow, report, name);
}

// Just a newly made viewer is placed; one already open is brought forward where the user left it.
// Either way the document is loaded last.
void SecondaryWindows::showInViewer(const QString& caption, const QString& address, const QString& root)
{
    if (!m_viewer) {
        m_viewer = new DocumentViewer;
        m_viewer->show();
        // At its designed size, beside the main window rather than over its Calculate buttons.
        placeBeside(m_viewer, m_mainWindow);
    } else {
        bringToFront(m_viewer);
    }
    m_viewer->showDocument(caption, address, root);
}

void SecondaryWindows::openCoefficientGuide()
{
    // An open guide is raised and not moved. It needs no new units here, because followUnits
    // passes on each switch while it is open.
    if (m_guide) {
        bringToFront(m_guide);
        return;
    }
    m_guide = new GuideWindow(m_session.units());
    // Passes the guide's Exit on as this object's own signal, so listeners need not know when a
    // guide exists.
    connect(m_guide, &GuideWindow::exitRequested, this, &SecondaryWindows::exitRequested);
    m_guide->show();
    // Next to the button that opened it: the coefficient box's caption.
    const QString button = qt(quarnel::input("txtDCoeff").captionName);
    // The button is looked up by object name. If it is missing, or hidden because another tab is
    // in front, the guide stays where show() put it.
    if (const auto* opener = m_mainWindow->findChild<QWidget*>(button); opener && opener->isVisible())
        placeNextTo(m_guide, opener);
}
