// The main window's document root, help pages, soils page and guide window.
#include "app/mainwindow.h"

void MainWindow::cmdPath_Click() {}

void MainWindow::Command1_Click() {}

void MainWindow::Command2_Click() {}

void MainWindow::lblSeriesSelect_Click() {}

void MainWindow::Command3_Click() {}

// Replace with `return m_browser;` / `return m_guide;` once the window headers are included here.
BrowserWindow* MainWindow::browserWindow() const { return nullptr; }
GuideWindow* MainWindow::guideWindow() const { return nullptr; }
