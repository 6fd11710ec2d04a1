// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows the main window opens beside itself, each one shared instance created on
// first use: the results window, the water-table window, the document viewer and the
// guide; and the report dialog of the design tabs. They show what the session holds. Each is
// a top-level window of its own, so that it keeps the program running when the main window
// closes (which only hides it, the session staying); they go when the user closes them, or
// with the main window, before its session.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace quarnel {
class DesignSession;
struct ReportContent;
struct SweepRecord;
} // namespace quarnel
class DocumentViewer;
class GuideWindow;
class ResultsWindow;
class QWidget;
class WaterTableWindow;

class SecondaryWindows : public QObject {
    Q_OBJECT
  public:
    SecondaryWindows(quarnel::DesignSession& session, QWidget* mainWindow);
    // The windows go with it, so none outlives the session it reads.
    ~SecondaryWindows() override;

    // While they exist (dropped when the user closes them).
    ResultsWindow* resultsWindow() const;
    WaterTableWindow* waterTableWindow() const;
    DocumentViewer* documentViewer() const;
    GuideWindow* guideWindow() const;

    // The results window shows a sweep that has been computed whole.
    void showSweep(std::shared_ptr<const quarnel::SweepRecord> sweep);

    // An open water-table window follows each new design of either tab.
    void followSteadyDesign();
    void followTransientDesign();
    // After a switch of units: an open water-table window draws its design again, and the
    // guide gives its ranges, in the session's units.
    void followUnits();
    // "Water Table..." of either tab: the picture of its last design, or why there is none.
    void showSteadyWaterTable();
    void showTransientWaterTable();
    // "Save Report..." and "Print Report..." of either tab.
    void saveSteadyReport();
    void saveTransientReport();
    void printSteadyReport();
    void printTransientReport();
    // "Save Report..." of the Field Layout tab: the report of the last layout alone.
    void saveLayoutReport();

    // The viewer, at its designed place if it was closed (or never opened), captioned and
    // sent to `address`, a document of the set whose root is `root`.
    void showInViewer(const QString& caption, const QString& address, const QString& root);
    void openCoefficientGuide();

  signals:
    // Exit was clicked in the guide: the program is to end at once.
    void exitRequested();

  private:
    WaterTableWindow* waterTableWindowForUse();
    void drawSteadyWaterTable(WaterTableWindow& window) const;
    void drawTransientWaterTable(WaterTableWindow& window) const;
    void saveReport(const quarnel::ReportContent& report);
    // The tab's last report, or a message saying there is none yet.
    std::optional<quarnel::ReportContent> steadyReportForUse(const QString& title) const;
    std::optional<quarnel::ReportContent> transientReportForUse(const QString& title) const;

    quarnel::DesignSession& m_session;
    QWidget* m_mainWindow;
    QPointer<ResultsWindow> m_results;
    QPointer<WaterTableWindow> m_waterTable;
    QPointer<DocumentViewer> m_viewer;
    QPointer<GuideWindow> m_guide;
    QString m_reportFileName;
};
