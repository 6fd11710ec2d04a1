// The main window's document root, help pages, soils page and guide window.
#include "app/mainwindow.h"

void MainWindow::cmdPath_Click() {}

void MainWindow::Command1_Click() {}

void MainWindow::Command2_Click() {}

void MainWindow::lblSeriesSelect_Click() {}

void MainWindow::Command3_Click() {}
