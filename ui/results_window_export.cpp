// The results window's exports: the grid as a comma-separated file and the chart as a
// bitmap, a PNG image or an SVG drawing, all named in the window's one save dialog.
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
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

QString ResultsWindow::askFileName(const QString& kind)
{
#ifdef Q_OS_WIN
    dlgCommon->setDirectory(QStringLiteral("C:\\"));
#else
    dlgCommon->setDirectory(QDir::homePath());
#endif
    // "All Files" lists every file, those without an extension too: "*", not "*.*".
    QString filter;
    if (kind == QLatin1String("bmp"))
        filter =
            QStringLiteral("Bitmap Files (*.bmp)|*.bmp|PNG Images (*.png)|*.png|SVG Drawings (*.svg)|*.svg|"
                           "All Files (*)|*");
    if (kind == QLatin1String("csv"))
        filter = QStringLiteral("Comma Delimted Files (*.csv)|*.csv|All Files (*)|*");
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

namespace {

enum class ChartFormat { Bitmap, Png, Svg };

// The name's own extension decides; without a known one, the filter chosen in the dialog.
ChartFormat chartFormatOf(const QString& name, const QString& filter)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return ChartFormat::Bitmap;
    if (suffix == QLatin1String("png"))
        return ChartFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ChartFormat::Svg;
    if (filter.contains(QLatin1String("*.png")))
        return ChartFormat::Png;
    if (filter.contains(QLatin1String("*.svg")))
        return ChartFormat::Svg;
    return ChartFormat::Bitmap;
}

} // namespace

void ResultsWindow::saveChartBitmap()
{
    const QString name = askFileName(QStringLiteral("bmp"));
    if (name.isEmpty())
        return;
    switch (chartFormatOf(name, dlgCommon->selectedNameFilter())) {
    case ChartFormat::Bitmap:
        break;
    case ChartFormat::Png: {
        const QImage picture = Chart1->grab().toImage();
        writeFile(name, [&picture](QIODevice& device) { return picture.save(&device, "PNG"); });
        return;
    }
    case ChartFormat::Svg:
        writeFile(name, [this](QIODevice& device) {
            // The chart's own drawing in vectors, at the size the window shows it.
            QSvgGenerator drawing;
            drawing.setOutputDevice(&device);
            drawing.setSize(Chart1->size());
            drawing.setViewBox(Chart1->rect());
            drawing.setTitle(tr("Spacing against drain depth"));
            drawing.setDescription(QString::fromStdString(m_session.soilTitle()).trimmed());
            QPainter painter;
            if (!painter.begin(&drawing))
                return false;
            Chart1->paintDrawing(painter);
            return painter.end();
        });
        return;
    }
    const QImage picture = Chart1->grab().toImage();
    QGuiApplication::clipboard()->setImage(picture);
    picPlot->resize(picture.size());
    picPlot->setPixmap(QPixmap::fromImage(picture));
    const QImage bitmap = picPlot->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    writeFile(name, [&bitmap](QIODevice& device) { return bitmap.save(&device, "BMP"); });
}
