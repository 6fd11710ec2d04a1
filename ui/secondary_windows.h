// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows the main window opens beside itself, each one shared instance created on
// first use: the results window, the water-table window, the document viewer and the
// guide; and the report dialog of the design tabs. They show what the session holds.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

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
    // "Water Table..." of either tab: the picture of its last design, or why there is none.
    void showSteadyWaterTable();
    void showTransientWaterTable();
    // "Save Report..." of either tab.
    void saveSteadyReport();
    void saveTransientReport();

    // The viewer, at its designed place if it was closed (or never opened), captioned and
    // sent to `address`.
    void showInViewer(const QString& caption, const QString& address);
    void openCoefficientGuide();

  signals:
    // Exit was clicked in the guide: the program is to end at once.
    void exitRequested();

  private:
    WaterTableWindow* waterTableWindowForUse();
    void drawSteadyWaterTable(WaterTableWindow& window) const;
    void drawTransientWaterTable(WaterTableWindow& window) const;
    void saveReport(const quarnel::ReportContent& report);

    quarnel::DesignSession& m_session;
    QWidget* m_mainWindow;
    QPointer<ResultsWindow> m_results;
    QPointer<WaterTableWindow> m_waterTable;
    QPointer<DocumentViewer> m_viewer;
    QPointer<GuideWindow> m_guide;
    QString m_reportFileName;
};
