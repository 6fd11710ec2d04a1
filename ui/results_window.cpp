// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results_window.h"

#include "common/numbers.h"
#include "render/report_pdf.h"
#include "results/design_session.h"
#include "ui/file_saving.h"
#include "ui/report_printing.h"
#include "ui/result_grid.h"
#include "ui/sweep_chart_view.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The chart's designed size, 5580 × 5628 twips at 15 twips a pixel.
constexpr QSize chartSize(372, 375);

// A count box behind the chart: never seen, it carries a count as text.
QLineEdit* makeCountBox(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

} // namespace

// Builds the widgets, wires the buttons and ends with Load, but leaves the window unseen:
// showSweep shows and places it. Widgets made here without a parent get one when a layout takes
// them. The session is held by reference, so it has to outlive the window.
ResultsWindow::ResultsWindow(const quarnel::DesignSession& session, const QWidget* beside)
    : m_session(session), m_beside(beside)
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(QStringLiteral("Depth/Spacing Combinations"));
    // Closing deletes the object, so outside pointers to it must be guarded ones, such as the
    // QPointer in SecondaryWindows. Hiding it keeps the object and what it holds.
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape is Continue, not the close box: the window and the name saved last stay.
    onEscape(this, [this] { hideResults(); });

    grdOutput = new ResultGrid;
    grdOutput->setObjectName(QStringLiteral("grdOutput"));
    grdOutput->setRows(25);
    grdOutput->setMinimumWidth(300);

    auto* chartArea = new QWidget;
    auto* chartLayout = new QGridLayout(chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    Chart1 = new SweepChartView;
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(chartSize);
    chartLayout->addWidget(Chart1, 0, 0);
    // The chart's caption: the layer the sweep moved to its depth grid.
    m_layerNote = new QLabel(chartArea);
    m_layerNote->setObjectName(QStringLiteral("lblSweepLayer"));
    m_layerNote->setWordWrap(true);
    m_layerNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chartLayout->addWidget(m_layerNote, 1, 0);
    // The boxes and picPlot are children of the chart area but in no layout, so they take no room.
    // The texts given here stand until showSweep writes the counts.
    txtnumX = makeCountBox(QStringLiteral("txtnumX"), QStringLiteral("numXs"), chartArea);
    txtNumY = makeCountBox(QStringLiteral("txtNumY"), QStringLiteral("numYs"), chartArea);
    // Stays hidden: saveChartBitmap passes the grabbed chart through this label on its way to the
    // file.
    picPlot = new QLabel(chartArea);
    picPlot->setObjectName(QStringLiteral("picPlot"));
    picPlot->resize(chartSize);
    picPlot->hide();

    dlgCommon = new QFileDialog(this);
    dlgCommon->setObjectName(QStringLiteral("dlgCommon"));
    // askFileName clears the name box by looking up the child "fileNameEdit", which belongs to
    // Qt's own dialog; a native dialog has no such child.
    dlgCommon->setOption(QFileDialog::DontUseNativeDialog);
    dlgCommon->setAcceptMode(QFileDialog::AcceptSave);
    dlgCommon->setFileMode(QFileDialog::AnyFile);

    cmdSaveData =
        makeButton(QStringLiteral("cmdSaveData"), QStringLiteral("Save Results in Comma Delimited File"));
    cmdSaveGraph = makeButton(QStringLiteral("cmdSaveGraph"), QStringLiteral("Save Graph as Bitmap"));
    cmdSaveGraph->setToolTip(tr("Save the chart as a bitmap (BMP), a PNG image or an SVG drawing"));
    cmdSaveReport = makeButton(QStringLiteral("cmdSaveReport"), QStringLiteral("Save Report as PDF"));
    cmdSaveReport->setToolTip(tr("Save a PDF report of this range of designs: the soil, the inputs, the "
                                 "method, the chart and the table"));
    // Both report buttons wait for showSweep, since a report is made from the stored sweep.
    cmdSaveReport->setEnabled(false);
    cmdPrintSweepReport =
        makeButton(QStringLiteral("cmdPrintSweepReport"), QStringLiteral("Print Report..."));
    cmdPrintSweepReport->setToolTip(
        tr("Print the report of this range of designs: the pages Save Report as PDF "
           "writes"));
    cmdPrintSweepReport->setEnabled(false);
    m_continueButton = makeButton(QStringLiteral("Command3"), QStringLiteral("Continue"));

    m_leftOutNote = new QLabel;
    m_leftOutNote->setObjectName(QStringLiteral("lblLeftOut"));
    m_leftOutNote->setWordWrap(true);
    // Plain text keeps a "<" in the note from being read as markup.
    m_leftOutNote->setTextFormat(Qt::PlainText);
    m_leftOutNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_leftOutNote->hide();

    auto* layout = new QGridLayout(this);
    layout->addWidget(grdOutput, 0, 0);
    layout->addWidget(chartArea, 0, 1);
    // Extra width goes to the chart; the grid keeps to its own column.
    layout->setColumnStretch(1, 1);
    layout->addWidget(m_leftOutNote, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveData);
    buttons->addWidget(cmdSaveGraph);
    buttons->addWidget(cmdSaveReport);
    buttons->addWidget(cmdPrintSweepReport);
    buttons->addStretch(1);
    buttons->addWidget(m_continueButton);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(cmdSaveData, &QPushButton::clicked, this, &ResultsWindow::saveResultsFile);
    connect(cmdSaveGraph, &QPushButton::clicked, this, &ResultsWindow::saveChartBitmap);
    connect(cmdSaveReport, &QPushButton::clicked, this, &ResultsWindow::saveReport);
    connect(cmdPrintSweepReport, &QPushButton::clicked, this, &ResultsWindow::printSweepReport);
    connect(m_continueButton, &QPushButton::clicked, this, &ResultsWindow::hideResults);

    // Takes the larger value in each direction: a hint of 680 × 500 gives 720 × 500. It comes
    // after the layouts are filled, as the hint is worked out from them.
    resize(sizeHint().expandedTo(QSize(720, 460)));
    Load();
}

void ResultsWindow::Load()
{
    showHeadings(m_session.units());
}

// Writes cells 1 and 2 of the heading row. Cell 0 is left alone, because its text comes with the
// sweep.
void ResultsWindow::showHeadings(quarnel::UnitSystem units)
{
    grdOutput->setTextMatrix(0, 2, QString::fromStdString(quarnel::spacingHeading(units)));
    grdOutput->setTextMatrix(0, 1, QString::fromStdString(quarnel::depthHeading(units)));
}

// The sweep must not be null, as it is read at once. It is stored first because PlotCurves takes
// its units and title from m_sweep, and the report functions need it long after this call.
void ResultsWindow::showSweep(std::shared_ptr<const quarnel::SweepRecord> sweep)
{
    m_sweep = std::move(sweep);
    const quarnel::SweepResult& result = m_sweep->result;
    cmdSaveReport->setEnabled(true);
    cmdPrintSweepReport->setEnabled(true);
    txtNumY->setText(QString::fromStdString(quarnel::NumberText(result.numY)));
    txtnumX->setText(QString::fromStdString(quarnel::NumberText(result.numX)));
    // Row 0 keeps the headings of Load, in the sweep's units; the sweep writes its own into
    // cell (0, 0).
    quarnel::GridTexts rows = result.grid;
    // The record is shared and const, so a copy of its grid is handed to the model and the record
    // stays whole for the report.
    grdOutput->gridModel()->replaceRowsFrom(1, std::move(rows));
    // The sweep's units, not the session's: the numbers in the rows were computed in them, and the
    // session may have been switched since.
    showHeadings(result.units);
    grdOutput->setTextMatrix(0, 0, QString::fromStdString(result.heading));
    grdOutput->scrollToTop();
    m_table = result.table;
    // The kind of sweep decides which set of input boxes holds the layer depth as typed; the note
    // is made from that text and the result.
    const std::string& typedLayer = m_sweep->design.kind == quarnel::SweepKind::Steady
                                        ? m_sweep->design.steadyBoxes.impDepth
                                        : m_sweep->design.transientBoxes.impDepth;
    m_layerNote->setText(QString::fromStdString(quarnel::sweepLayerText(result, typedLayer)));
    const std::string leftOut = quarnel::leftOutText(result.leftOut, result.total);
    m_leftOutNote->setText(QString::fromStdString(leftOut));
    // Set on every sweep, so a note from the sweep before goes away when the new one left nothing
    // out.
    m_leftOutNote->setVisible(!leftOut.empty());

    show();
    // Placed once its frame is known; later showings keep where the user put it.
    if (!m_placed) {
        // m_beside is a QPointer: it is null when no window was given and also once that window
        // has been destroyed, and then the screen's centre is used.
        if (m_beside)
            placeBeside(this, m_beside);
        else
            centreOnScreen(this);
        m_placed = true;
    }
    bringToFront(this);
    PlotCurves(result.curves);
}

// Can also be called before any sweep is stored: the units then come from the session and the
// title is empty.
void ResultsWindow::PlotCurves(const quarnel::CurveData& curves)
{
    const quarnel::UnitSystem units = m_sweep ? m_sweep->result.units : m_session.units();
    Chart1->setCurves(curves,
                      m_sweep ? QString::fromStdString(quarnel::seriesTitle(m_sweep->design.kind, units))
                              : QString(),
                      units);
}

void ResultsWindow::hideResults()
{
    // Hidden, it is found again by the next sweep; but with no other window left to see, the
    // program would run on with none: it is closed then, which ends the program.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Popups and tooltips are top-level widgets too. Without these tests a tooltip still showing
    // over a button would count as another window, and this one would be hidden with nothing left
    // to bring it back.
    const bool another = std::any_of(windows.begin(), windows.end(), [this](const QWidget* other) {
        const Qt::WindowType type = other->windowType();
        return other != this && other->isVisible() && other->isWindow() && type != Qt::Popup &&
               type != Qt::ToolTip && type != Qt::Desktop;
    });
    if (another)
        hide();
    else
        close();
}

// Uses the same dialog as the exports but remembers its name in m_reportFileName, so a report is
// not proposed under the name of a csv or picture file. Cancelling leaves the remembered name as
// it was.
void ResultsWindow::saveReport()
{
    if (!m_sweep)
        return;
    // Made before the dialog opens, so the stamp is that of the click and not of the moment a name
    // was chosen.
    const quarnel::ReportContent report = m_session.sweepReportOf(*m_sweep, quarnel::currentReportStamp());
    const QString name = askReportFileName(*dlgCommon, m_reportFileName);
    if (name.isEmpty())
        return;
    // Kept before the writing starts, so the name is proposed again even if the save fails.
    m_reportFileName = name;
    saveReportShowingFailure(this, report, name);
}

// Builds the report afresh from the stored sweep, by the same call as saveReport, so print and PDF
// have the same source. Without a sweep nothing happens.
void ResultsWindow::printSweepReport()
{
    if (m_sweep)
        printReport(this, m_session.sweepReportOf(*m_sweep, quarnel::currentReportStamp()));
}
