// The main window's range sweeps and the results window they fill.
#include "app/mainwindow.h"

void MainWindow::cmdCalculateRange_Click() {}

void MainWindow::cmdTRangeCalculate_Click() {}

// Replace with `return m_output;` once OutputWindow's header is included here.
OutputWindow* MainWindow::outputWindow() const { return nullptr; }
