// The results window frmOutput: the grid and the chart of the last range sweep, the
// exports of both, and "Continue". Created on first use and dropped when closed.
#pragma once

#include "results/report_content.h"
#include "results/result_table.h"
#include "results/sweep_result.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class SweepChartView;
class QFileDialog;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultGrid;

class ResultsWindow : public QWidget {
    Q_OBJECT
  public:
    // A top-level window; with a parent it is dropped with it.
    explicit ResultsWindow(QWidget* parent = nullptr);

    // Where the results file takes its title from: the main window's soil title.
    void setSoilTitle(std::function<QString()> title) { m_soilTitle = std::move(title); }

    // Shows a sweep that has been computed in full: the counts, the grid as GetGrid
    // leaves it, ResultTable and the curves. The window is shown (centred the first
    // time) and not blocking. A parent that is a SweepReportSource is asked for the
    // sweep's inputs, which the report states.
    void showSweep(quarnel::SweepResult&& result);

    // Draws one curve per series value, labelled in the legend.
    void PlotCurves(const quarnel::CurveData& curves);

    const quarnel::ResultTable& resultTable() const { return m_table; }

    // Controls, by the names the program gives them.
    ResultGrid* grdOutput = nullptr;
    SweepChartView* Chart1 = nullptr;
    QLineEdit* txtnumX = nullptr;
    QLineEdit* txtNumY = nullptr;
    QLabel* picPlot = nullptr;
    QFileDialog* dlgCommon = nullptr;
    QPushButton* cmdSaveData = nullptr;
    QPushButton* cmdSaveGraph = nullptr;
    QPushButton* cmdSaveReport = nullptr;
    QPushButton* Command3 = nullptr;

  private:
    void Load();
    void Command3_Click();

    // Export (output_window_export.cpp).
    QString SetUpSaveDialog(const QString& kind);
    void cmdSaveData_Click();
    void cmdSaveGraph_Click();
    // Writes through a QSaveFile, so an existing file is replaced only by a complete new
    // one; says why when the file cannot be written.
    bool writeFile(const QString& name, const std::function<bool(QIODevice&)>& write);

    void cmdSaveReport_Click();

    // The shown sweep as its report needs it, while its inputs are known.
    struct SweepReport {
        quarnel::SweepDesign design;
        quarnel::ReportSoil soil;
    };
    std::optional<SweepReport> m_sweepReport;
    QString m_reportFileName;

    quarnel::ResultTable m_table;
    std::function<QString()> m_soilTitle;
    QString m_fileName;
    bool m_placed = false;
};

// A filter list of pairs "Description|*.ext;*.ext2|..." as save-dialog name filters
// ("Description (*.ext *.ext2)"), the description kept whole where it already ends
// with its patterns.
QStringList nameFiltersFrom(const QString& filter);

// Asks for the name of a PDF report in `dialog`, proposing `proposed` (or none); empty
// when the dialog is cancelled.
QString askReportFileName(QFileDialog& dialog, const QString& proposed);

// Writes the report; a message box on `parent` says why when it cannot be written.
bool saveReportShowingFailure(QWidget* parent, const quarnel::ReportContent& report, const QString& name);
