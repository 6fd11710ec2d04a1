// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results window's exports: the grid as a comma-separated file and the chart as a
// bitmap, both named in the window's one save dialog.
#include "ui/results_window.h"

#include "results/design_session.h"
#include "results/results_file.h"
#include "ui/file_saving.h"
#include "ui/result_grid.h"
#include "ui/sweep_chart_view.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>

QString ResultsWindow::askFileName(const QString& kind)
{
#ifdef Q_OS_WIN
    dlgCommon->setDirectory(QStringLiteral("C:\\"));
#else
    dlgCommon->setDirectory(QDir::homePath());
#endif
    QString filter;
    if (kind == QLatin1String("bmp"))
        filter = QStringLiteral("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*");
    if (kind == QLatin1String("csv"))
        filter = QStringLiteral("Comma Delimted Files (*.csv)|*.csv|All Files (*.*)|*.*");
    const QStringList filters = nameFiltersFrom(filter);
    dlgCommon->setNameFilters(filters);
    if (!filters.isEmpty())
        dlgCommon->selectNameFilter(filters.first());

    // Propose the name chosen last (its folder too), or none; never what was typed into
    // a dialog that was cancelled.
    if (!m_fileName.isEmpty())
        dlgCommon->selectFile(m_fileName);
    else if (auto* nameBox = dlgCommon->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->clear();

    if (dlgCommon->exec() != QDialog::Accepted)
        return {};
    const QString chosen = dlgCommon->selectedFiles().value(0);
    if (chosen.isEmpty())
        return {};
    m_fileName = chosen;
    return chosen;
}

bool ResultsWindow::writeFile(const QString& name, const std::function<bool(QIODevice&)>& write)
{
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    if (!write(contents)) {
        showSaveFailure(this, name, tr("the file could not be made"));
        return false;
    }
    return saveFileShowingFailure(this, name, contents.data());
}

void ResultsWindow::saveResultsFile()
{
    const QString name = askFileName(QStringLiteral("csv"));
    if (name.isEmpty())
        return;
    // The title as the main window shows it when the file is saved.
    const QString title = QString::fromStdString(m_session.soilTitle());
    const std::string bytes =
        quarnel::resultsFileBytes(title.toLocal8Bit().toStdString(), grdOutput->texts());
    writeFile(name, [&bytes](QIODevice& device) {
        return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    });
}

void ResultsWindow::saveChartBitmap()
{
    const QString name = askFileName(QStringLiteral("bmp"));
    if (name.isEmpty())
        return;
    const QImage picture = Chart1->grab().toImage();
    QGuiApplication::clipboard()->setImage(picture);
    picPlot->resize(picture.size());
    picPlot->setPixmap(QPixmap::fromImage(picture));
    const QImage bitmap = picPlot->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    writeFile(name, [&bitmap](QIODevice& device) { return bitmap.save(&device, "BMP"); });
}
