// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results window frmOutput: the grid and the chart of the last range sweep, the
// exports of both, its report, and "Continue". Created on first use and dropped when closed.
#pragma once

#include "common/units.h"
#include "results/result_table.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace quarnel {
class DesignSession;
struct CurveData;
struct SweepRecord;
} // namespace quarnel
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
    // A top-level window of its own, owned by no other window, so that it keeps the program
    // running when the main window closes; whoever creates it drops it before the session.
    // Shown beside `beside` the first time (centred without one). The results file takes
    // its title from the session's soil title.
    explicit ResultsWindow(const quarnel::DesignSession& session, const QWidget* beside = nullptr);

    // Shows a sweep that has been computed whole: the counts, the grid as GetGrid leaves
    // it, ResultTable and the curves; its report states its inputs. The window is shown
    // (centred the first time) and not blocking.
    void showSweep(std::shared_ptr<const quarnel::SweepRecord> sweep);

    // Draws one curve per series value, labelled in the legend.
    void PlotCurves(const quarnel::CurveData& curves);

    const quarnel::ResultTable& resultTable() const { return m_table; }

  private:
    ResultGrid* grdOutput = nullptr;
    SweepChartView* Chart1 = nullptr;
    QLineEdit* txtnumX = nullptr;
    QLineEdit* txtNumY = nullptr;
    QLabel* picPlot = nullptr;
    QLabel* m_layerNote = nullptr;   // the impermeable layer the sweep computed with
    QLabel* m_leftOutNote = nullptr; // how many points were left out, and why
    QFileDialog* dlgCommon = nullptr;
    QPushButton* cmdSaveData = nullptr;
    QPushButton* cmdSaveGraph = nullptr;
    QPushButton* cmdSaveReport = nullptr;
    QPushButton* cmdPrintSweepReport = nullptr;
    QPushButton* m_continueButton = nullptr;

    // The window's Load handler: the grid's headings, in the session's units.
    void Load();
    // The headings of the depth and spacing columns.
    void showHeadings(quarnel::UnitSystem units);
    // "Continue": hidden, not closed, so the next sweep finds it where the user left it.
    void hideResults();

    // Export (results_window_export.cpp). The save dialog set up for a "csv" or "bmp" file,
    // proposing the name chosen last; empty when cancelled.
    QString askFileName(const QString& kind);
    void saveResultsFile();
    void saveChartBitmap();
    // Makes the file's contents, then saves them whole or not at all; says why when the
    // file cannot be written.
    bool writeFile(const QString& name, const std::function<bool(QIODevice&)>& write);

    void saveReport();
    void printSweepReport();

    const quarnel::DesignSession& m_session;
    // The shown sweep, as its report needs it.
    std::shared_ptr<const quarnel::SweepRecord> m_sweep;
    QString m_reportFileName;

    quarnel::ResultTable m_table;
    QString m_fileName;
    QPointer<const QWidget> m_beside;
    bool m_placed = false;
};
