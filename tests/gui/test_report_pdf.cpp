// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The PDF reports saved from the design tabs and from the results window, read back with
// pdftotext and rendered with pdftoppm: the header, the soil title, the shown result, the
// tile length and where the soil values came from, the basis of the design; a cancelled
// dialog and a replaced file; a report that cannot be written; the same pages printed.
#include "gui/window_test.h"
#include "render/report_pdf.h"
#include "ui/main_window.h"
#include "ui/results_window.h"

#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <map>

#include <memory>

using guitest::child;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Tool {
    int status = -1;
    QString out;
    QString err;
};

// poppler-utils is named in ./dev; without it the check cannot be made.
Tool runTool(const QString& name, const QStringList& args)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return {-1, {}, name + " is not installed (poppler-utils)"};
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestReportPdf : public guitest::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    void click(QWidget* owner, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(owner, button), Qt::LeftButton);
    }
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    QString path(const QString& name) const { return folder->filePath(name); }

    // Clicks a report button and answers its dialog with `name`, or cancels it when `name`
    // is empty; says Yes when asked to replace a file.
    void save(QWidget* owner, const char* button, const QString& name)
    {
        guitest::ReplaceAnswerer replacer;
        const guitest::Answered answered =
            guitest::answerModal([&] { click(owner, button); },
                                 [&](QWidget* modal) {
                                     auto* dialog = qobject_cast<QFileDialog*>(modal);
                                     QVERIFY(dialog);
                                     // The folder is listed in the background; a name typed before would be
                                     // overwritten.
                                     QTest::qWait(200);
                                     auto* edit = child<QLineEdit>(dialog, "fileNameEdit");
                                     if (name.isEmpty()) {
                                         QTest::keyClicks(edit, "typed then cancelled.pdf");
                                         dialog->reject();
                                         return;
                                     }
                                     edit->clear();
                                     QTest::keyClicks(edit, name);
                                     if (QCompleter* completer = edit->completer())
                                         completer->popup()->hide();
                                     QTest::keyClick(edit, Qt::Key_Return);
                                     if (dialog->isVisible()) {
                                         dialog->reject();
                                         QFAIL("the dialog did not take the name");
                                     }
                                 });
        QVERIFY2(answered.seen, "the save dialog did not come up");
    }

    // Clicks a print button and answers the print dialog with a PDF printer writing `name`,
    // or cancels it when `name` is empty.
    // With `afterwards`, what a message box after the dialog said.
    void print(QWidget* owner, const char* button, const QString& name,
               guitest::Answered* afterwards = nullptr)
    {
        std::unique_ptr<guitest::ModalAnswerer> message;
        const guitest::Answered answered =
            guitest::answerModal([&] { click(owner, button); },
                                 [&](QWidget* modal) {
                                     auto* dialog = qobject_cast<QPrintDialog*>(modal);
                                     QVERIFY(dialog);
                                     QCOMPARE(dialog->windowTitle(), QString("Print Report"));
                                     if (name.isEmpty()) {
                                         dialog->reject();
                                         return;
                                     }
                                     // No real printer: the pages go to a file.
                                     dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                                     dialog->printer()->setOutputFileName(name);
                                     if (afterwards)
                                         message = std::make_unique<guitest::ModalAnswerer>();
                                     dialog->done(QDialog::Accepted);
                                 });
        QVERIFY2(answered.seen, "the print dialog did not come up");
        if (afterwards && message) {
            message->waitAnswered(3000);
            *afterwards = message->answered();
        }
    }

    int pageCount(const QString& file)
    {
        const Tool info = runTool(QStringLiteral("pdfinfo"), {file});
        const QRegularExpression pages(QStringLiteral("Pages: +(\\d+)"));
        return pages.match(info.out).captured(1).toInt();
    }

    // The texts in reading order, line by line as laid out, without the layout's spacing.
    QString pdfRawText(const QString& file)
    {
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")}).out;
    }

    // One page's texts in reading order (the summary box's, say, as one block).
    QString pdfPageText(const QString& file, int page)
    {
        const QString number = QString::number(page);
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), number,
                                                     QStringLiteral("-l"), number, file, QStringLiteral("-")})
            .out;
    }

    QString pdfText(const QString& file)
    {
        const Tool tool =
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (tool.status != 0)
            qWarning("pdftotext: %s", qPrintable(tool.err));
        return tool.out;
    }

    void chooseSoil(const QString& name)
    {
        auto* tree = child<QTreeWidget>(window, "tvwSoilSeries");
        const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        QTreeWidgetItem* item = items.first();
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint centre = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(window->seriesName(), name);
    }

  protected:
    void prepare() override { folder = std::make_unique<QTemporaryDir>(); }

    void dropped() override { folder.reset(); }

  private slots:

    // The start design typed in metric: 86.75 ft is shown as 26.4 m, and 10,000 / 26.4 =
    // 378.8 m of drain per hectare; saved from the window, the report is in the design's units.
    void aMetricDesignsReportIsInMetric()
    {
        window->setUnits(quarnel::UnitSystem::Metric);
        showTab(0);
        click(window, "cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 26.4"));
        save(window, "cmdReport", path("metric.pdf"));
        const QString text = pdfText(path("metric.pdf"));
        QVERIFY2(text.contains(QRegularExpression("Required spacing, as shown +26\\.4 m")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Drain per hectare +378\\.8 m")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Hydraulic conductivity K +0?\\.914 m/day")),
                 qPrintable(text));
    }

    // Drummer chosen, then the start values typed over its depth and conductivity: the
    // worked example's 87 ft and 43,560 / 87 = 500.7 ft of drain per acre, under Drummer's title.
    void steadyReportStatesTheDesign()
    {
        chooseSoil(QStringLiteral("Drummer"));
        showTab(0);
        box("txtImpDepth")->setText("6");
        box("txtHydCon")->setText("3");
        click(window, "cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));
        window->session().setNotes({"North 40", "A. Designer", "Outlet at the east ditch"});
        save(window, "cmdReport", path("steady.pdf"));

        QVERIFY(readFile(path("steady.pdf")).startsWith("%PDF-"));
        const QString text = pdfText(path("steady.pdf"));
        QVERIFY2(text.contains("Subsurface Drainage Design Report"), qPrintable(text));
        QVERIFY2(text.contains(guitest::child<QLineEdit>(window, "txtSerNo")->text().trimmed()),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Required spacing, as shown +87 ft")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Drain per acre +500\\.7 ft")), qPrintable(text));
        QVERIFY2(text.contains(
                     QRegularExpression("Hydraulic conductivity K +3\\.00 ft/day +values typed by the user")),
                 qPrintable(text));
        QVERIFY(text.contains("r = 2/30 ft"));
        QVERIFY(text.contains("Water table between two drains"));
        // The header: the design's notes, a line for the landowner, the signatures.
        for (const char* line :
             {"Field or site: +North 40", "Landowner:", "Designer: +A\\. Designer",
              "Note: +Outlet at the east ditch", "Designed by +A\\. Designer +Signature +Date",
              "Checked and approved by +Signature +Date"})
            QVERIFY2(text.contains(QRegularExpression(line)), line);
        QVERIFY(text.contains(QRegularExpression(
            "Date: +" +
            QRegularExpression::escape(QString::fromStdString(quarnel::currentReportStamp().date)))));
        for (const char* part : {"Assumptions", "homogeneous down to the impermeable layer", "References",
                                 "ILRI Publication 16", "Vertical scale exaggerated", "Saturated soil"})
            QVERIFY2(text.contains(part), part);
        QVERIFY(!text.contains("Warnings"));
        QVERIFY(text.contains("page 1"));
        // Page 1: the summary, the result large over its depth, coefficient and the tile
        // length 43,560 / 87 = 500.69 ft per acre, then the picture; the footer counts the pages.
        const QString first = pdfPageText(path("steady.pdf"), 1);
        QVERIFY2(first.contains("Summary\nRequired spacing\n87 ft\nDrain depth 4.00 ft\nDrainage coefficient "
                                "0.375 in/day\nTile length 500.7 ft/acre\n"),
                 qPrintable(first));
        QVERIFY2(first.contains("Water table between two drains") && first.contains("Ground surface") &&
                     first.contains("Height of the water table above the drains across one spacing"),
                 qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("page 1 of %1").arg(pageCount(path("steady.pdf")))),
                 qPrintable(first));

        const Tool render =
            runTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                     QStringLiteral("-singlefile"), path("steady.pdf"), path("page1")});
        QVERIFY2(render.status == 0 && render.err.isEmpty(), qPrintable(render.err));
        const QImage page(path("page1.png"));
        // US Letter at 50 dpi: 8.5 × 11 in.
        QCOMPARE(page.size(), QSize(425, 550));
    }

    // Drummer as the catalogue gives it (4.99 ft to the layer, 3.152 ft/day): the start
    // design's 77 ft, 43,560 / 77 = 565.71 ft of tile per acre; the porosity 0.076 to three
    // decimals in the transient report.
    void drummersReportLeadsWithItsSpacing()
    {
        chooseSoil(QStringLiteral("Drummer"));
        showTab(0);
        click(window, "cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 77"));
        save(window, "cmdReport", path("drummer.pdf"));
        const QString first = pdfPageText(path("drummer.pdf"), 1);
        QVERIFY2(first.contains("Summary\nRequired spacing\n77 ft\nDrain depth 4.00 ft\n") &&
                     first.contains("Tile length 565.7 ft/acre\n") &&
                     first.contains("Impermeable layer 4.99 ft deep"),
                 qPrintable(first));
        showTab(1);
        click(window, "cmdTCal");
        save(window, "cmdTReport", path("drummer-transient.pdf"));
        const QString text = pdfText(path("drummer-transient.pdf"));
        QVERIFY2(text.contains(QRegularExpression("Drainable porosity f +0\\.076\n")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Drainable porosity f +0\\.076 +catalogue: Drummer")),
                 qPrintable(text));
        QVERIFY(!text.contains("0.0760"));
    }

    void transientReportStatesTheDesign()
    {
        showTab(1);
        click(window, "cmdTCal");
        QCOMPARE(box("txtTSpacing")->text(), QString(" 86"));
        save(window, "cmdTReport", path("transient.pdf"));
        const QString text = pdfText(path("transient.pdf"));
        // 43,560 / 86, the spacing as shown.
        const QString tile = QStringLiteral("506.5");
        QVERIFY2(text.contains(QRegularExpression("Required spacing, as shown +86 ft")), qPrintable(text));
        QVERIFY2(
            text.contains(QRegularExpression("Drain per acre +" + QRegularExpression::escape(tile) + " ft")),
            qPrintable(text));
        QVERIFY(text.contains("elliptic"));
        QVERIFY(text.contains("Falling water table midway between the drains"));
        QVERIFY(text.contains("No soil series of the catalogue was chosen: values typed by the user."));
    }

    // The pipe tab's 20 acres on 0.2 % (8 in, worked in test_pipe_tab.cpp) and the cost of 80 ft
    // laterals at 0.90 over them (10,890 ft, 9,801.00), after the steady design's own content.
    void designReportsEndWithThePipesAndCost()
    {
        showTab(0);
        click(window, "cmdCalculate");
        save(window, "cmdReport", path("before.pdf"));
        const QString before = pdfText(path("before.pdf"));
        QVERIFY(!before.contains("Drain pipes and cost"));

        showTab(3);
        QCOMPARE(box("txtPipeSpacing")->text(), QString("87"));
        box("txtPipeSpacing")->setText("80");
        box("txtFieldArea")->setText("20");
        box("txtLateralCost")->setText("0.90");
        click(window, "cmdPipeCalculate");
        QCOMPARE(box("txtChosenSize")->text(), QString("8"));
        // Each report's laterals are its own design's: 43,560 / 87 × 20 = 10,013.8 ft, × $0.90 =
        // $9,012.41 for the steady one; 43,560 / 86 × 20 = 10,130.2 ft, $9,117.21 for the transient.
        const std::map<QString, std::pair<QString, QString>> laterals{
            {"steady.pdf", {"10,014 ft", "\\$9,012\\.41"}},
            {"transient.pdf", {"10,130 ft", "\\$9,117\\.21"}}};
        for (const auto& [button, file] :
             {std::pair{"cmdReport", "steady.pdf"}, {"cmdTReport", "transient.pdf"}}) {
            if (QString(button) == "cmdTReport") {
                showTab(1);
                click(window, "cmdTCal");
            } else {
                showTab(0);
            }
            save(window, button, path(file));
            const QString text = pdfText(path(file));
            QVERIFY2(text.contains("Drain pipes and cost"), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression("Pipe size chosen +8 in")), qPrintable(text));
            QVERIFY(text.contains(QRegularExpression("Required inside diameter +6\\.9 in")));
            QVERIFY(text.contains(QRegularExpression("Design flow Q +0\\.315 ft³/s +141 gpm")));
            QVERIFY2(text.contains(QRegularExpression("Laterals in all +" + laterals.at(file).first)),
                     qPrintable(text));
            QVERIFY(text.contains(QRegularExpression("Cost in all +" + laterals.at(file).second)));
            // The capacity chart, drawn as text a reader can find.
            QVERIFY(text.contains("Capacity of drain pipes flowing full"));
            QVERIFY(text.contains("Area drained (acres)"));
            QVERIFY(text.contains("12 in"));
            QVERIFY(text.contains("20 acres on 0.2 %: 8 in"));
            QVERIFY(text.contains("Required spacing, as shown"));
            // The summary on page 1 gives the pipe and the cost too: per acre the cost over
            // the 20 acres, $9,012.41 / 20 = $450.62 and $9,117.21 / 20 = $455.86.
            const QString first = pdfPageText(path(file), 1);
            const QString perAcre = file == QString("steady.pdf") ? "$450.62" : "$455.86";
            QVERIFY2(first.contains("Pipe size 8 in corrugated plastic pipe\nCost " +
                                    QString(laterals.at(file).second).remove('\\') + " (" + perAcre +
                                    " per acre)\n"),
                     qPrintable(first));
        }
        // The steady report says all it said before, the section after it (the columns'
        // spacing in the text depends on the page a line falls on; in reading order, since the
        // summary's rows, longer by the pipe's, are laid out beside its result).
        const QString steady = pdfRawText(path("steady.pdf")).simplified();
        for (const QString& line : pdfRawText(path("before.pdf")).split('\n')) {
            const QString kept = line.simplified();
            if (!kept.isEmpty() && !kept.startsWith("page ") && !kept.contains("Quarnel"))
                QVERIFY2(steady.contains(kept), qPrintable(kept));
        }
        QVERIFY(steady.indexOf("Drain pipes and cost") > steady.indexOf("Required spacing, as shown"));

        // A design calculated in metric after the pipe: the whole report is in metric. 8 in is
        // 203 mm, 0.315 ft³/s is 8.92 L/s, 20 acres are 8.09 ha, 10,890 ft are 3,319.3 m.
        window->setUnits(quarnel::UnitSystem::Metric);
        showTab(0);
        click(window, "cmdCalculate");
        save(window, "cmdReport", path("metric.pdf"));
        const QString metric = pdfText(path("metric.pdf"));
        QVERIFY2(metric.contains(QRegularExpression("Pipe size chosen +8 in \\(203 mm\\)")),
                 qPrintable(metric));
        QVERIFY2(metric.contains(QRegularExpression("Design flow Q +8\\.92 L/s")), qPrintable(metric));
        QVERIFY2(metric.contains("8.09 ha on 0.2 %: 8 in (203 mm)"), qPrintable(metric));
        // No value of the section in US units (its method names the US form of the equation).
        const qsizetype section = metric.indexOf("Drain pipes and cost");
        const qsizetype after = metric.indexOf("Assumptions", section);
        QVERIFY(section >= 0 && after > section);
        for (const QString& line : metric.mid(section, after - section).split('\n'))
            QVERIFY2(!line.contains(QRegularExpression("\\d (acres|ft³/s|ft|in/day|gpm)\\b")),
                     qPrintable(line));
    }

    void resultsWindowReportsTheSweep()
    {
        showTab(0);
        guitest::clickOption(child<QRadioButton>(window, "optSRange"));
        click(window, "cmdCalculateRange");
        ResultsWindow* out = window->resultsWindow();
        QVERIFY(out);
        save(out, "cmdSaveReport", path("sweep.pdf"));
        const QString text = pdfText(path("sweep.pdf"));
        QVERIFY2(text.contains("Spacing against drain depth"), qPrintable(text));
        // The designs by drain depth and coefficient; the worked example, 0.375 in/day at 4 ft,
        // 87 ft (86.758 ft before rounding) and 43,560 / 87 = 500.7 ft per acre.
        QVERIFY2(text.contains(
                     QRegularExpression("Drain depth \\(ft\\) +0\\.25 +0\\.375 +0\\.5 +0\\.625 +0\\.75\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("\n +4\\.00 +\\d+ +87 +\\d+ +\\d+ +\\d+\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(
                     QRegularExpression("\n +4\\.00 +[\\d,.]+ +500\\.7 +[\\d,.]+ +[\\d,.]+ +[\\d,.]+\n")),
                 qPrintable(text));
        QVERIFY(!text.contains("D. Coeff.(in)"));
        // Page 1 holds the summary and the chart with its legend.
        const QString first = pdfPageText(path("sweep.pdf"), 1);
        QVERIFY2(first.contains("Summary\nSpacings\n") && first.contains("Drain depths 1.25 to 5.75 ft\n") &&
                     first.contains("Drainage coefficients 0.25 to 0.75 in/day\n") &&
                     first.contains("Spacing against drain depth") &&
                     first.contains("Drainage coefficient (in/day):"),
                 qPrintable(first));
        QVERIFY(text.contains(QRegularExpression("Drainage coefficients in steps of +0\\.125 in/day")));
    }

    // What the print buttons print is what the save buttons write: the same texts on the
    // same number of US Letter pages.
    void printedPagesAreTheSavedPages_data()
    {
        QTest::addColumn<int>("kind"); // 0 steady, 1 transient, 2 a steady range
        QTest::newRow("steady") << 0;
        QTest::newRow("transient") << 1;
        QTest::newRow("range") << 2;
    }
    void printedPagesAreTheSavedPages()
    {
        QFETCH(int, kind);
        QWidget* owner = window;
        const char* saveButton = kind == 0 ? "cmdReport" : "cmdTReport";
        const char* printButton = kind == 0 ? "cmdPrintReport" : "cmdTPrintReport";
        window->session().setNotes({"North 40", "A. Designer", ""});
        if (kind == 2) {
            showTab(0);
            guitest::clickOption(child<QRadioButton>(window, "optSRange"));
            click(window, "cmdCalculateRange");
            owner = window->resultsWindow();
            saveButton = "cmdSaveReport";
            printButton = "cmdPrintSweepReport";
        } else {
            showTab(kind);
            click(window, kind == 0 ? "cmdCalculate" : "cmdTCal");
        }
        save(owner, saveButton, path("saved.pdf"));
        print(owner, printButton, path("printed.pdf"));
        QVERIFY(readFile(path("printed.pdf")).startsWith("%PDF-"));
        const QString saved = pdfText(path("saved.pdf"));
        QVERIFY(saved.contains("Field or site: "));
        QCOMPARE(pdfRawText(path("printed.pdf")), pdfRawText(path("saved.pdf")));
        QCOMPARE(pageCount(path("printed.pdf")), pageCount(path("saved.pdf")));
        QVERIFY(pageCount(path("saved.pdf")) >= 2);
        const Tool size = runTool(QStringLiteral("pdfinfo"), {path("printed.pdf")});
        QVERIFY2(size.out.contains("612 x 792 pts (letter)"), qPrintable(size.out));
    }

    void cancelledPrintingPrintsNothing()
    {
        showTab(0);
        click(window, "cmdCalculate");
        print(window, "cmdPrintReport", QString());
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    // The printer's file lies under a regular file, which stops root as well.
    void aPrinterThatTakesNoPagesSaysSo()
    {
        QFile plain(path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        showTab(0);
        click(window, "cmdCalculate");
        guitest::Answered message;
        print(window, "cmdPrintReport", path("plain.txt/report.pdf"), &message);
        QVERIFY(message.seen);
        QCOMPARE(message.title, QString("Cannot Print"));
        QCOMPARE(message.icon, QMessageBox::Warning);
        QVERIFY2(message.text.contains("cannot be printed") && message.text.contains("plain.txt/report.pdf"),
                 qPrintable(message.text));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain.txt"});
    }

    void nothingToReportYet_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("steady") << 0 << QByteArray("cmdReport");
        QTest::newRow("transient") << 1 << QByteArray("cmdTReport");
        QTest::newRow("steady, print") << 0 << QByteArray("cmdPrintReport");
        QTest::newRow("transient, print") << 1 << QByteArray("cmdTPrintReport");
    }
    void nothingToReportYet()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, button);
        showTab(tab);
        const guitest::Answered answered = guitest::answerModal([&] { click(window, button.constData()); });
        QVERIFY(answered.seen);
        QVERIFY2(answered.text.contains("click Calculate first"), qPrintable(answered.text));
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    void cancelledDialogWritesNothing()
    {
        QFile old(path("kept.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        showTab(0);
        click(window, "cmdCalculate");
        save(window, "cmdReport", QString());
        QCOMPARE(readFile(path("kept.pdf")), QByteArray("old"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
    }

    void replacesAnExistingFileWhole()
    {
        QFile old(path("report.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        showTab(0);
        click(window, "cmdCalculate");
        save(window, "cmdReport", path("report.pdf"));
        const QByteArray written = readFile(path("report.pdf"));
        QVERIFY(written.startsWith("%PDF-"));
        QVERIFY(written.trimmed().endsWith("%%EOF"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    }

    // A folder that cannot exist (its parent is a file), which stops root as well.
    void aFileThatCannotBeWrittenSaysWhy()
    {
        QFile plain(path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        quarnel::ReportContent report;
        report.title = "Subsurface Drainage Design Report";
        const std::string error = saveReportPdf(report, path("plain.txt/report.pdf").toStdString());
        QCOMPARE(QString::fromStdString(error), QString("Not a directory"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain.txt"});
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
