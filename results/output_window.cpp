/*
 * Builds the window that shows a finished sweep as a grid of texts beside a chart of curves, with
 * buttons to save either and to continue. The constructor creates the widgets, wires the buttons
 * and calls Load for the fixed headings. Each sweep then enters through showSweep, which takes
 * over the result's grid and table, shows the window and passes the curves to PlotCurves. Continue
 * only hides the window, so the same object can show the next sweep.
 */
#include "results/output_window.h"

#include "common/numbers.h"
#include "results/curve_chart.h"
#include "results/result_grid.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The chart's designed size, 5580 × 5628 twips at 15 twips a pixel.
constexpr QSize chartSize(372, 375);

QPushButton* makeButton(const QString& objectName, const QString& caption)
{
    // Made without a parent; the window owns it once its layout is nested in the window's own.
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

// A count box behind the chart: never seen, it carries a count as text.
QLineEdit* makeCountBox(const QString& objectName, const QString& text, QWidget* parent)
{
    // Needs the parent at once, because no layout takes the box in and nothing else would delete
    // it.
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

} // namespace

OutputWindow::OutputWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(QStringLiteral("Depth/Spacing Combinations"));
    // Applies to closing, which destroys the window and its children; hide() does not trigger it.
    setAttribute(Qt::WA_DeleteOnClose);

    grdOutput = new ResultGrid;
    grdOutput->setObjectName(QStringLiteral("grdOutput"));
    grdOutput->setRows(25);
    grdOutput->setMinimumWidth(300);

    auto* chartArea = new QWidget;
    auto* chartLayout = new QGridLayout(chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    Chart1 = new CurveChart;
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(chartSize);
    chartLayout->addWidget(Chart1, 0, 0);
    // Both boxes start with placeholder words, which showSweep replaces with the counts.
    txtnumX = makeCountBox(QStringLiteral("txtnumX"), QStringLiteral("numXs"), chartArea);
    txtNumY = makeCountBox(QStringLiteral("txtNumY"), QStringLiteral("numYs"), chartArea);
    picPlot = new QLabel(chartArea);
    picPlot->setObjectName(QStringLiteral("picPlot"));
    picPlot->resize(chartSize);
    picPlot->hide();

    dlgCommon = new QFileDialog(this);
    dlgCommon->setObjectName(QStringLiteral("dlgCommon"));
    dlgCommon->setOption(QFileDialog::DontUseNativeDialog);
    dlgCommon->setAcceptMode(QFileDialog::AcceptSave);
    dlgCommon->setFileMode(QFileDialog::AnyFile);

    cmdSaveData =
        makeButton(QStringLiteral("cmdSaveData"), QStringLiteral("Save Results in Comma Delimited File"));
    cmdSaveGraph = makeButton(QStringLiteral("cmdSaveGraph"), QStringLiteral("Save Graph as Bitmap"));
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Continue"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(grdOutput, 0, 0);
    layout->addWidget(chartArea, 0, 1);
    layout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveData);
    buttons->addWidget(cmdSaveGraph);
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    layout->addLayout(buttons, 1, 0, 1, 2);

    connect(cmdSaveData, &QPushButton::clicked, this, &OutputWindow::cmdSaveData_Click);
    connect(cmdSaveGraph, &QPushButton::clicked, this, &OutputWindow::cmdSaveGraph_Click);
    connect(Command3, &QPushButton::clicked, this, &OutputWindow::Command3_Click);

    // expandedTo takes the larger value in each direction: a hint of 680 × 500 gives 720 × 500.
    resize(sizeHint().expandedTo(QSize(720, 460)));
    Load();
}

void OutputWindow::Load()
{
    grdOutput->setTextMatrix(0, 2, QStringLiteral("Spacing(ft)"));
    grdOutput->setTextMatrix(0, 1, QStringLiteral("Depth(ft)"));
}

void OutputWindow::showSweep(quarnel::SweepResult&& result)
{
    txtNumY->setText(QString::fromStdString(quarnel::NumberText(result.numY)));
    txtnumX->setText(QString::fromStdString(quarnel::NumberText(result.numX)));
    // Row 0 keeps the headings of Load; the sweep writes its own into cell (0, 0).
    grdOutput->gridModel()->replaceRowsFrom(1, std::move(result.grid));
    grdOutput->setTextMatrix(0, 0, QString::fromStdString(result.heading));
    grdOutput->scrollToTop();
    m_table = std::move(result.table);

    show();
    // Centred once its frame is known; later showings keep where the user put it.
    if (!m_placed) {
        if (const QScreen* screen = this->screen()) {
            // The frame includes the title bar and borders, and move() places the frame's corner,
            // so the two agree. On a 1920 × 1080 area at the origin, a 740 × 500 frame goes to
            // (590, 290).
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        // Set even when no screen was found, so centring is tried on the first showing only.
        m_placed = true;
    }
    raise();
    activateWindow();
    PlotCurves(result.curves);
}

void OutputWindow::PlotCurves(const quarnel::CurveData& curves)
{
    Chart1->setCurves(curves);
}

void OutputWindow::Command3_Click()
{
    // close() would delete the window through WA_DeleteOnClose; hiding keeps its contents and its
    // place.
    hide();
}
