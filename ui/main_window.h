// The main window: the soil trees and map, the soil's documents, and the input and
// result boxes of the steady and transient designs. Handlers read boxes, call the
// engine and write boxes; the arithmetic lives in the engine.
#pragma once

#include "drainage/steady.h"
#include "drainage/transient.h"
#include "drainage/water_table.h"
#include "drainage/working_variables.h"
#include "results/report_content.h"
#include "soils/catalogue.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class DocumentViewer;
class DocumentPane;
class GuideWindow;
class OptionButton;
class ResultsWindow;
class QLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class WaterTableWindow;

class MainWindow : public QWidget, public quarnel::SweepReportSource {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Shared with the calculations: the working variables and the document root.
    quarnel::WorkingVariables& variables() { return m_variables; }
    const quarnel::SoilCatalogue& catalogue() const { return m_catalogue; }
    QString DataPath;
    QString SeriesName;

    // The water-table shape of the transient equations (its frame is never shown).
    quarnel::WaterTableShape waterTableShape() const;

    // Rebuild the soil trees from the catalogue.
    void seriesTree();
    void numberTree();

    // The shared secondary windows while they exist (created on first use, dropped
    // when the user closes them).
    // Defined beside the code that creates each window, where its type is complete.
    ResultsWindow* resultsWindow() const;
    DocumentViewer* documentViewer() const;
    GuideWindow* guideWindow() const;
    WaterTableWindow* waterTableWindow() const;

    // The results window asks, as it shows a sweep, which inputs it came from.
    void describeSweep(const quarnel::SweepResult& shown, quarnel::SweepDesign& design,
                       quarnel::ReportSoil& soil) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  signals:
    // Exit was clicked: the program is to end at once.
    void exitRequested();

  private:
    void buildLayout();
    QWidget* buildSoilColumn();
    QWidget* buildSteadyTab();
    QWidget* buildTransientTab();
    QWidget* buildGeneralTab();
    void setUpKeyboardAndNames();
    void Load();

    void prepareMode(QLineEdit* output, QLineEdit* input, QGroupBox* rangeFrame, QGroupBox* singleFrame,
                     bool showRange);
    void cmdCalculate_Click();
    void cmdTCal_Click();
    void chooseSoil(QTreeWidget* tree, QTreeWidgetItem* item);
    void PlotCounties();
    void showCalculationError(const QString& message);
    quarnel::SteadyBoxes steadyBoxes() const;
    quarnel::TransientBoxes transientBoxes() const;

    // Range sweeps and the results window (mainwindow_sweeps.cpp).
    void cmdCalculateRange_Click();
    void cmdTRangeCalculate_Click();
    ResultsWindow* resultsWindowForSweep();

    // Data path, document viewer and guide (mainwindow_documents.cpp).
    void cmdPath_Click();
    void Command1_Click();
    void Command2_Click();
    void lblSeriesSelect_Click();
    void Command3_Click();

    // The last successful calculation of each design tab, with the soil it was made for;
    // the water-table window and the report show it (mainwindow_report.cpp).
    struct SteadyRecord {
        quarnel::SteadyDesign design;
        quarnel::ReportSoil soil;
    };
    struct TransientRecord {
        quarnel::TransientDesign design;
        quarnel::ReportSoil soil;
    };
    // "Water Table..." and "Save Report..." of one design tab, made and connected.
    QLayout* buildDesignButtons(bool transient);
    void recordSteady(quarnel::SteadyMode mode, quarnel::SteadyBoxes boxes,
                      const quarnel::SteadyResult& result);
    void recordTransient(quarnel::TransientMode mode, quarnel::TransientBoxes boxes,
                         const quarnel::TransientResult& result);
    quarnel::ReportSoil currentReportSoil() const;
    void cmdWaterTable_Click();
    void cmdTWaterTable_Click();
    void cmdReport_Click();
    void cmdTReport_Click();
    void showSteadyWaterTable(WaterTableWindow& window) const;
    void showTransientWaterTable(WaterTableWindow& window) const;
    WaterTableWindow* waterTableWindowForUse();
    void saveReport(const quarnel::ReportContent& report);
    std::optional<SteadyRecord> m_lastSteady;
    std::optional<TransientRecord> m_lastTransient;
    QPointer<WaterTableWindow> m_waterTable;
    QString m_reportFileName;

    quarnel::WorkingVariables m_variables;
    quarnel::SoilCatalogue m_catalogue;
    QPointer<ResultsWindow> m_output;
    QPointer<DocumentViewer> m_browser;
    QPointer<GuideWindow> m_guide;

  public:
    // Controls, by the names the program gives them.
    QTabWidget* sstOrder = nullptr;
    QTreeWidget* tvwSoilSeries = nullptr;
    QTreeWidget* tvwSoilNo = nullptr;
    QWidget* picSoil = nullptr;
    DocumentPane* brwSoil = nullptr;
    QLabel* lblSoil = nullptr;
    QLineEdit* txtSerNo = nullptr;
    QLabel* Picture1 = nullptr;
    QTabWidget* tabSpacing = nullptr;
    QPushButton* cmdPath = nullptr;
    QPushButton* lblSeriesSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    // Steady State Drainage
    QGroupBox* Frame1 = nullptr;
    OptionButton* optDC = nullptr;
    OptionButton* optSSpacing = nullptr;
    OptionButton* optSRange = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* fraSteady = nullptr;
    QLabel* lblImpermeable = nullptr;
    QLineEdit* txtImpDepth = nullptr;
    QLabel* lblHYdCon = nullptr;
    QLineEdit* txtHydCon = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* lblDrainDepth = nullptr;
    QLineEdit* txtDrainDepth = nullptr;
    QLabel* lblMidplane = nullptr;
    QLineEdit* txtMidDepth = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* txtDCoeff = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QLabel* lblSpacing = nullptr;
    QLineEdit* txtSpacing = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtMidDepth2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* txtDCLow = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* txtDCHigh = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* txtDCInc = nullptr;
    QPushButton* cmdCalculateRange = nullptr;
    QPushButton* cmdWaterTable = nullptr;
    QPushButton* cmdReport = nullptr;

    // Transient Drainage
    QGroupBox* frmCal = nullptr;
    OptionButton* optTime = nullptr;
    OptionButton* optSpacing = nullptr;
    OptionButton* optRange = nullptr;
    QGroupBox* fraShape = nullptr;
    QRadioButton* optElliptic = nullptr;
    QRadioButton* optParabolic = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* fraTransient = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtTImpDepth = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtTHydCon = nullptr;
    QLabel* lblDrainP = nullptr;
    QLineEdit* txtTDrainPor = nullptr;
    QGroupBox* Frame9 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtTDrainDepth = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtTIMidDepth = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtTFMidDepth = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtTime = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTSpacing = nullptr;
    QPushButton* cmdTCal = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* txtDStart = nullptr;
    QLabel* Label16 = nullptr;
    QLineEdit* txtDEnd = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtIncTime = nullptr;
    QPushButton* cmdTRangeCalculate = nullptr;
    QPushButton* cmdTWaterTable = nullptr;
    QPushButton* cmdTReport = nullptr;

    // General Information
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optDrainageRecommendation = nullptr;
    QRadioButton* optSeriesDescription = nullptr;
    DocumentPane* brwRecommend = nullptr;
    DocumentPane* brwSeries = nullptr;
};
