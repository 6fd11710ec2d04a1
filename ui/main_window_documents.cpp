// The main window's document root, help pages, soils page and guide window.
#include "ui/main_window.h"

#include "ui/document_viewer.h"
#include "ui/data_path.h"
#include "ui/document_pane.h"
#include "ui/guide_window.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

// The viewer and the guide are top-level windows of their own, so that they outlive the
// main window's closing; they go when the user closes them or with the main window.
void ownWithMainWindow(QObject* mainWindow, QWidget* window)
{
    QObject::connect(mainWindow, &QObject::destroyed, window, [window] { delete window; });
}

void bringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// The shared viewer, created at its designed place if the user has closed it (or it was
// never opened), shown, captioned and sent to `address`.
void showInViewer(QObject* mainWindow, QPointer<DocumentViewer>& viewer, const QString& caption,
                  const QString& address)
{
    if (!viewer) {
        viewer = new DocumentViewer;
        ownWithMainWindow(mainWindow, viewer);
        viewer->show();
    } else {
        bringToFront(viewer);
    }
    viewer->setWindowTitle(caption);
    viewer->brwBrowser->Navigate(address);
}

} // namespace

void MainWindow::cmdPath_Click()
{
    bool confirmed = false;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("General Drainage Recommendations"),
                              QStringLiteral("Enter the Name and Location of the Database"),
                              QLineEdit::Normal, DataPath, &confirmed);
    // Cancel changes nothing; an emptied field means the program's own folder.
    if (!confirmed)
        return;
    DataPath = answer.isEmpty() ? programFolder() : answer;
}

void MainWindow::Command1_Click()
{
    showInViewer(this, m_browser, QStringLiteral("Transient Drainage Design"),
                 DataPath + QStringLiteral("\\transient.htm"));
}

void MainWindow::Command2_Click()
{
    showInViewer(this, m_browser, QStringLiteral("Steady State Drainage Design"),
                 DataPath + QStringLiteral("\\steady.htm"));
}

void MainWindow::lblSeriesSelect_Click()
{
    showInViewer(this, m_browser, QStringLiteral("Soils and Their Role in Drainage"), soilsRolePage());
}

void MainWindow::Command3_Click()
{
    if (m_guide) {
        bringToFront(m_guide);
        return;
    }
    m_guide = new GuideWindow;
    ownWithMainWindow(this, m_guide);
    connect(m_guide, &GuideWindow::exitRequested, this, &MainWindow::exitRequested);
    m_guide->show();
}

DocumentViewer* MainWindow::documentViewer() const
{
    return m_browser;
}

GuideWindow* MainWindow::guideWindow() const
{
    return m_guide;
}
