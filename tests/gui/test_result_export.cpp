// The results window's exports through its real save dialog: the results file byte for
// byte, the bitmap of the chart and the clipboard, the chart as PNG and SVG, the name
// proposed again, the files each filter lists, and files that a cancelled dialog or a
// failed write must leave alone.
#include "gui/window_test.h"
#include "support/cases.h"
#include "support/file_size_limit.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/sweep_chart_view.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>
#include <QtTest>

#include <memory>

using guitest::child;

namespace {

// Works the results window by clicking its buttons, answers the modal dialogs these clicks open,
// and compares the files written with golden files or with the chart on screen. A dialog blocks
// inside the click that opens it, so the code that answers it is passed along as a callback and
// runs while the click is still pending. prepare() makes a fresh folder and runs a steady sweep
// first, because save() and listedBy() need a results window to click in. save() returns what the
// dialog proposed, and the tests read the file back as raw bytes. An unreadable file reads as
// empty bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Read without text mode, so the line ends of the golden file count in a comparison: a CRLF in it
// must be a CRLF in the export.
QByteArray golden(const char* name)
{
    return fileBytes(QString::fromStdString(testsupport::caseFilePath(name)));
}

// Opening with WriteOnly empties an existing file first. The file is closed when the function
// returns, so the bytes are on disk before the caller opens a dialog on them.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the save dialog showed when it came up.
struct Proposed {
    // Text of the name field alone, without the folder; empty when the window has no name to
    // propose.
    QString name;
    // Absolute, so that it can be compared with the temporary folder's path.
    QString folder;
    QStringList filters;
    QString selectedFilter;
};

} // namespace

// The tests count on an empty folder and on a results window that has not saved yet: several check
// the whole folder listing or an empty proposed name. The folder is held by pointer so that
// prepare() can make a new one and dropped() can delete it.
class TestResultExport : public guitest::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // The filter a save picks in the dialog before the name is typed; none: the proposed one.
    QString chosenFilter;

    // Runs a sweep from the main window, on the second tab when transient and on the first
    // otherwise, and returns the results window. The pointer is the same as before if that window
    // was only hidden, and a new one if it was closed, so don't keep it across a close.
    ResultsWindow* sweep(bool transient = false)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(transient ? 1 : 0);
        // Lets the tab change take effect before the option on the new page is clicked.
        QCoreApplication::processEvents();
        guitest::clickOption(child<QRadioButton>(window, transient ? "optRange" : "optSRange"));
        QTest::mouseClick(child<QPushButton>(window, transient ? "cmdTRangeCalculate" : "cmdCalculateRange"),
                          Qt::LeftButton);
        return window->resultsWindow();
    }

    // Only builds the path and creates nothing. The name may go deeper, as "blocker/results.csv"
    // does.
    QString path(const QString& name) const { return folder->filePath(name); }

    // The file names a save dialog lists in the test's folder under `filter`; the dialog
    // is then cancelled.
    QStringList listedBy(QWidget* owner, const char* button, const QString& filter)
    {
        // Filled by reference from inside the callback. A failed check there leaves only the
        // lambda, so the list then comes back empty.
        QStringList listed;
        guitest::answerModal([&] { QTest::mouseClick(child<QPushButton>(owner, button), Qt::LeftButton); },
                             [&](QWidget* modal) {
                                 auto* dialog = qobject_cast<QFileDialog*>(modal);
                                 QVERIFY(dialog);
                                 // The filter must match an offered one letter for letter; the
                                 // failure text lists those the dialog has.
                                 QVERIFY2(dialog->nameFilters().contains(filter),
                                          qPrintable(dialog->nameFilters().join(", ")));
                                 // The dialog does not open in the test's folder by itself, so it
                                 // is sent there before the rows are counted.
                                 dialog->setDirectory(folder->path());
                                 dialog->selectNameFilter(filter);
                                 auto* view = child<QListView>(dialog, "listView");
                                 // Listed in the background: every filter here lists one file at least.
                                 QVERIFY(QTest::qWaitFor(
                                     [&] { return view->model()->rowCount(view->rootIndex()) >= 1; }, 3000));
                                 // The first row does not mean that the list is complete or the
                                 // filter fully applied, so the rest gets time to settle.
                                 QTest::qWait(300);
                                 // The model is a tree of the file system, so rows are counted and
                                 // read under the view's root index, which is the folder shown.
                                 for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                                     listed
                                         << view->model()->index(r, 0, view->rootIndex()).data().toString();
                                 // Ends the dialog, so that the click that opened it can return.
                                 dialog->reject();
                             });
        // Makes the result independent of the view's order. The sort is case-sensitive, so
        // "README" comes before "old.bmp"; expected lists must be written in that order.
        listed.sort();
        return listed;
    }

    // Clicks an export button and answers its dialog: types `name` and presses Return,
    // or cancels when `name` is empty. With `replace`, says Yes to the overwrite question.
    Proposed save(const char* button, const QString& name, bool replace = false,
                  guitest::Answered* afterwards = nullptr)
    {
        // Filled before anything is typed, so it holds the dialog's own proposal. It stays empty
        // if the dialog does not come up.
        Proposed proposed;
        // Both answerers are declared outside the callback because they have to outlive it: a
        // message can come up after the dialog has closed. They go when save() returns.
        std::unique_ptr<guitest::ReplaceAnswerer> replacer;
        std::unique_ptr<guitest::ModalAnswerer> message;
        // Looked up for each save, since closing the window and sweeping again gives another one.
        ResultsWindow* out = window->resultsWindow();
        const guitest::Answered answered =
            guitest::answerModal([&] { QTest::mouseClick(child<QPushButton>(out, button), Qt::LeftButton); },
                                 [&](QWidget* modal) {
                                     auto* dialog = qobject_cast<QFileDialog*>(modal);
                                     QVERIFY(dialog);
                                     QCOMPARE(dialog->objectName(), QString("dlgCommon"));
                                     // The dialog lists its folder in the background and selects the proposed
                                     // file when the list is in; a name typed before that would be
                                     // overwritten.
                                     QTest::qWait(200);
                                     // This is the name field of Qt's own file dialog, found by
                                     // its object name; a native platform dialog would have no
                                     // such child.
                                     auto* edit = child<QLineEdit>(dialog, "fileNameEdit");
                                     // The values stand in the order of the fields of Proposed.
                                     proposed = {edit->text(), dialog->directory().absolutePath(),
                                                 dialog->nameFilters(), dialog->selectedNameFilter()};
                                     // Some text is typed before cancelling, so that a later
                                     // proposal shows whether a cancelled name was wrongly
                                     // remembered.
                                     if (name.isEmpty()) {
                                         QTest::keyClicks(edit, "typed then cancelled.csv");
                                         dialog->reject();
                                         return;
                                     }
                                     // Picked before the name is typed, so that a change of filter
                                     // cannot touch the typed name.
                                     if (!chosenFilter.isEmpty())
                                         dialog->selectNameFilter(chosenFilter);
                                     // Has to exist before Return is pressed, because the
                                     // overwrite question comes up while that key press is still
                                     // being handled.
                                     if (replace)
                                         replacer = std::make_unique<guitest::ReplaceAnswerer>();
                                     // Removes the proposed name, which would otherwise mix with
                                     // the typed one.
                                     edit->clear();
                                     QTest::keyClicks(edit, name);
                                     // The completer's list, still open from the folders typed, would take
                                     // the Return.
                                     if (QCompleter* completer = edit->completer())
                                         completer->popup()->hide();
                                     QTest::keyClick(edit, Qt::Key_Return);
                                     // A dialog still open has refused the name. It is rejected
                                     // before the failure is reported, as the pending click would
                                     // otherwise not return.
                                     if (dialog->isVisible()) {
                                         dialog->reject();
                                         QFAIL("the dialog did not take the name");
                                     }
                                     // A message after the dialog is answered too, so that a test fails on it
                                     // rather than waiting in it.
                                     message = std::make_unique<guitest::ModalAnswerer>();
                                 });
        if (!answered.seen)
            qWarning("the save dialog did not come up");
        // A caller that passes `afterwards` expects a message and gets it, after a wait of up to
        // two seconds. For other callers a message already answered is a failure. `message` is
        // null after a cancelled dialog or a failed check, and then `afterwards` is left
        // untouched.
        if (afterwards && message) {
            message->waitAnswered(2000);
            *afterwards = message->answered();
        } else if (message && message->answered().seen) {
            // Called directly because QFAIL contains a bare return, which does not compile in a
            // function that returns a value.
            QTest::qFail(qPrintable("unexpected message: " + message->answered().text), __FILE__, __LINE__);
        }
        return proposed;
    }

  protected:
    // The steady sweep opens the results window with the start values, which the steady golden
    // file and the first save of a test rely on.
    void prepare() override
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(sweep());
    }

    // Destroying the QTemporaryDir removes the folder with whatever a test left in it.
    void dropped() override { folder.reset(); }

  private slots:

    // Covers the first save of a new window: no name, the home folder and the CSV filter. Filter
    // texts are compared as spelled in the window, so a change there must be repeated in the other
    // tests that name them.
    void resultsFileIsTheGridUnderTheSoilTitle()
    {
        const Proposed proposed = save("cmdSaveData", path("steady.csv"));
        QCOMPARE(proposed.name, QString());
        QCOMPARE(proposed.folder, QDir(QDir::homePath()).absolutePath());
        QCOMPARE(proposed.filters, (QStringList{"Comma Delimted Files (*.csv)", "All Files (*)"}));
        QCOMPARE(proposed.selectedFilter, QString("Comma Delimted Files (*.csv)"));
        QCOMPARE(fileBytes(path("steady.csv")), golden("sweep_steady_start_values.csv"));
    }

    void resultsFileOfATransientSweepAndATitleWithAComma()
    {
        sweep(true);
        save("cmdSaveData", path("transient.csv"));
        QCOMPARE(fileBytes(path("transient.csv")), golden("sweep_transient_start_values.csv"));

        // A soil whose name holds a comma, its values then typed back to the start values,
        // so that the grid is the start values' grid under the soil's title.
        auto* tree = child<QTreeWidget>(window, "tvwSoilSeries");
        // The soils sit below other items, hence the recursive search. The size is checked before
        // front(), which is not valid on an empty list.
        const QList<QTreeWidgetItem*> leaves =
            tree->findItems("Selma, bedrock substratum", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(leaves.size(), 1);
        tree->setCurrentItem(leaves.front());
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        // Shows that Return really chose the soil before its values are overwritten below.
        QCOMPARE(child<QLineEdit>(window, "txtSerNo")->text(), QString("Selma, bedrock substratum ( 508 )"));
        child<QLineEdit>(window, "txtImpDepth")->setText("6");
        child<QLineEdit>(window, "txtHydCon")->setText("3");
        // Title and grid reach the results window through a sweep, so it has to be run again after
        // the edits.
        sweep(false);
        save("cmdSaveData", path("comma.csv"));
        QByteArray expected = golden("sweep_steady_start_values.csv");
        // Only the title line differs from the golden file, whose own title begins with a space.
        // The soil's comma is expected as it is, without quotes around the title.
        expected.replace(" Select a Soil Series\r\n", "Selma, bedrock substratum ( 508 )\r\n");
        QCOMPARE(fileBytes(path("comma.csv")), expected);
    }

    // Both export buttons share one remembered name: the chart's dialog proposes "first.csv" even
    // under the bitmap filter, and the results dialog then proposes "graph.bmp".
    void nextExportProposesTheNameChosenLast()
    {
        save("cmdSaveData", path("first.csv"));
        Proposed proposed = save("cmdSaveGraph", path("graph.bmp"));
        QCOMPARE(proposed.name, QString("first.csv"));
        QCOMPARE(proposed.folder, folder->path());
        QCOMPARE(proposed.filters, (QStringList{"Bitmap Files (*.bmp)", "PNG Images (*.png)",
                                                "SVG Drawings (*.svg)", "All Files (*)"}));
        QCOMPARE(proposed.selectedFilter, QString("Bitmap Files (*.bmp)"));
        proposed = save("cmdSaveData", QString());
        QCOMPARE(proposed.name, QString("graph.bmp"));
        // A cancelled dialog keeps the name chosen before.
        proposed = save("cmdSaveData", QString());
        QCOMPARE(proposed.name, QString("graph.bmp"));

        // Escape hides the window as Continue does: the next sweep's window proposes the name.
        QPointer<ResultsWindow> hidden = window->resultsWindow();
        hidden->activateWindow();
        // The key press is meant for an active window, so activation is waited for first.
        QVERIFY(QTest::qWaitForWindowActive(hidden));
        QTest::keyClick(hidden, Qt::Key_Escape);
        QTRY_VERIFY(!hidden->isVisible());
        QCOMPARE(sweep(), hidden.data());
        proposed = save("cmdSaveData", QString());
        QCOMPARE(proposed.name, QString("graph.bmp"));

        // A window created afresh has no name to propose.
        QPointer<ResultsWindow> out = window->resultsWindow();
        out->close();
        // Unlike Escape, close() deletes the window. The deletion may come later from the event
        // loop, which this check keeps running while it waits.
        QTRY_VERIFY(out.isNull());
        sweep();
        proposed = save("cmdSaveData", QString());
        QCOMPARE(proposed.name, QString());
    }

    void cancelledDialogWritesNothing()
    {
        save("cmdSaveData", QString());
        save("cmdSaveGraph", QString());
        // The whole folder is listed, so a stray file under another name would be noticed too.
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Nothing chosen yet: not even the name typed before cancelling comes back.
        QCOMPARE(save("cmdSaveData", QString()).name, QString());

        save("cmdSaveData", path("kept.csv"));
        // Replaces the export with other bytes, so that a rewrite by one of the cancelled dialogs
        // could not go unnoticed.
        writeBytes(path("kept.csv"), "old");
        save("cmdSaveData", QString());
        save("cmdSaveGraph", QString());
        QCOMPARE(fileBytes(path("kept.csv")), QByteArray("old"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"kept.csv"});
    }

    void existingFileIsReplacedWhole()
    {
        // Far longer than the export, so that writing over it in place without shortening it would
        // leave a tail of x's and fail the comparison.
        writeBytes(path("results.csv"), QByteArray(100000, 'x'));
        save("cmdSaveData", path("results.csv"), true);
        QCOMPARE(fileBytes(path("results.csv")), golden("sweep_steady_start_values.csv"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"results.csv"});
    }

    void failedWriteNamesTheFileAndLeavesFilesAlone()
    {
        // A plain file stands where the target path needs a folder, so the open fails whatever
        // rights the user has.
        writeBytes(path("blocker"), "keep");
        const QString target = path("blocker/results.csv");
        // Fails on the same path to obtain the system's own error text, so the expected message is
        // not tied to one platform or language.
        QSaveFile probe(target);
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        guitest::Answered message;
        // Passing `message` tells save() that a message is expected here and is not a failure.
        save("cmdSaveData", target, false, &message);
        QVERIFY(message.seen);
        QCOMPARE(message.title, QString("Cannot Save"));
        QCOMPARE(message.icon, QMessageBox::Warning);
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(target)), qPrintable(message.text));
        QVERIFY2(message.text.contains(probe.errorString()),
                 qPrintable(message.text + " / " + probe.errorString()));
        QCOMPARE(fileBytes(path("blocker")), QByteArray("keep"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"blocker"});
    }

    void aWriteFailingPartWayKeepsTheOldFile_data()
    {
        // Kept as bytes because save() takes the button's name as a const char*, which constData()
        // gives.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("results file") << QByteArray("cmdSaveData") << "results.csv";
        QTest::newRow("bitmap") << QByteArray("cmdSaveGraph") << "chart.bmp";
    }
    void aWriteFailingPartWayKeepsTheOldFile()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, name);
        const QByteArray old("the results of last week\r\n");
        writeBytes(path(name), old);
        guitest::Answered message;
        {
            // The new file is larger than this (the default sweep's results file is 1.7 kB).
            const testsupport::FileSizeLimit limit(1000);
            // The limit holds while `limit` lives. The block ends it before the checks and the
            // second export. The file exists already, so the overwrite question is answered Yes
            // first and the write fails after that.
            save(button.constData(), path(name), true, &message);
        }
        QVERIFY(message.seen);
        QCOMPARE(message.title, QString("Cannot Save"));
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(path(name))), qPrintable(message.text));
        QCOMPARE(fileBytes(path(name)), old);
        // Hidden entries are listed as well, so that a temporary file left by the failed write
        // would show up.
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{name});
        // With room again the same export replaces the file whole.
        save(button.constData(), path(name), true);
        // The old text is 26 bytes long, so a size above 1000 shows both that the file was
        // replaced and that the export would not have fitted under the limit.
        QVERIFY(fileBytes(path(name)).size() > 1000);
    }

    void bitmapIsTheChartAndStaysOnTheClipboard()
    {
        // An image found on the clipboard afterwards can then only come from this export.
        QGuiApplication::clipboard()->clear();
        save("cmdSaveGraph", path("chart.bmp"));
        const QByteArray bytes = fileBytes(path("chart.bmp"));
        // 54 bytes are the 14-byte file header and the 40-byte info header of a BMP. The check
        // also keeps the header reads below inside the array.
        QVERIFY(bytes.size() > 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // BMP header fields are little-endian; these helpers read one at a byte offset, whatever
        // the machine's own byte order.
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        const auto s32 = [&](int at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };
        // The size field at offset 2 covers the whole file, headers included.
        QCOMPARE(u32(2), quint32(bytes.size()));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        const QSize chart = child<SweepChartView>(window->resultsWindow(), "Chart1")->size();
        QCOMPARE(s32(18), chart.width());
        // A negative height is valid in a BMP and means that the rows are stored from the top
        // down.
        QCOMPARE(std::abs(s32(22)), chart.height());
        // The start of the pixels plus their size must end exactly at the end of the file. Rows
        // are padded to 4 bytes: a chart of 101 by 10 at 24 bits needs 303 bytes a row, stored as
        // 304, so with pixels from byte 54 the sum is 54 + 3040 = 3094.
        QCOMPARE(u32(10) + u32(34), quint32(bytes.size()));

        const QImage written(path("chart.bmp"), "BMP");
        QCOMPARE(written.size(), chart);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), chart);
        // Both are brought to one format first, so that the pixels are compared and not the way
        // each image stores them.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), written.convertToFormat(QImage::Format_RGB32));
        // The export also leaves the picture in this label, at the chart's full size.
        QCOMPARE(child<QLabel>(window->resultsWindow(), "picPlot")->pixmap().size(), chart);
        // The chart was drawn: more than the background's colour in the picture.
        QVERIFY(written.convertToFormat(QImage::Format_Indexed8).colorCount() > 2);
    }

    // The name's extension decides the format; without one, the filter chosen.
    void chartAsPngOrSvg_data()
    {
        QTest::addColumn<QString>("name");
        // An empty filter leaves the dialog on the one it proposes.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png by name") << "chart.png" << QString() << QByteArray("PNG");
        // The capitals show that the extension is matched without regard to case.
        QTest::newRow("svg by name") << "chart.SVG" << QString() << QByteArray("SVG");
        // The file is read back as "chart", so the filter decides the format but adds no extension
        // to the name.
        QTest::newRow("png by filter") << "chart"
                                       << "PNG Images (*.png)" << QByteArray("PNG");
        QTest::newRow("svg by filter") << "drawing"
                                       << "SVG Drawings (*.svg)" << QByteArray("SVG");
        QTest::newRow("bitmap by name under the png filter") << "chart.bmp"
                                                             << "PNG Images (*.png)" << QByteArray("BMP");
        // The bitmap filter is the one proposed, so a bare name under it gives a BMP.
        QTest::newRow("bitmap without a name's extension") << "chart" << QString() << QByteArray("BMP");
    }
    void chartAsPngOrSvg()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QByteArray, format);
        // Reaches the dialog through the member that save() reads, and is cleared right after so
        // that it cannot affect a later save.
        chosenFilter = filter;
        save("cmdSaveGraph", path(name));
        chosenFilter.clear();
        const QByteArray bytes = fileBytes(path(name));
        auto* chart = child<SweepChartView>(window->resultsWindow(), "Chart1");
        if (format == "PNG") {
            // These eight bytes are the signature that every PNG file starts with.
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
            const QImage written = QImage::fromData(bytes, "PNG");
            QCOMPARE(written.size(), chart->size());
            // The widget is drawn again for the comparison, so the file must match the chart pixel
            // for pixel.
            QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                     chart->grab().toImage().convertToFormat(QImage::Format_RGB32));
        } else if (format == "SVG") {
            QVERIFY(bytes.startsWith("<?xml"));
            QSvgRenderer drawing(bytes);
            QVERIFY(drawing.isValid());
            // The drawing uses the widget's own coordinates, from 0,0 to its size on screen.
            QCOMPARE(drawing.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(chart->size())));
            // Vectors with their texts: the legend's heading with its unit, the axes' titles.
            for (const char* text : {"Drainage coefficient (in/day):", "Depth (ft)", "Spacing (ft)"})
                QVERIFY2(bytes.contains(text), text);
        } else {
            // The first two bytes are enough to tell the format here; the bitmap test checks the
            // header and pixels.
            QCOMPARE(bytes.left(2), QByteArray("BM"));
        }
    }

    // "All Files" lists every file, also one without an extension; each kind only its own.
    void eachFilterListsItsFiles_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        // Written in the order that listedBy() sorts into.
        const QStringList all{"README", "old.bmp", "old.csv", "old.pdf", "old.png", "old.svg"};
        QTest::newRow("results file, all") << QByteArray("cmdSaveData") << "All Files (*)" << all;
        QTest::newRow("results file, csv")
            << QByteArray("cmdSaveData") << "Comma Delimted Files (*.csv)" << QStringList{"old.csv"};
        QTest::newRow("chart, all") << QByteArray("cmdSaveGraph") << "All Files (*)" << all;
        QTest::newRow("chart, bitmap")
            << QByteArray("cmdSaveGraph") << "Bitmap Files (*.bmp)" << QStringList{"old.bmp"};
        QTest::newRow("chart, svg") << QByteArray("cmdSaveGraph") << "SVG Drawings (*.svg)"
                                    << QStringList{"old.svg"};
        // The report's dialog is checked only for its list; no report is saved here.
        QTest::newRow("report, all") << QByteArray("cmdSaveReport") << "All Files (*)" << all;
        QTest::newRow("report, pdf") << QByteArray("cmdSaveReport") << "PDF Files (*.pdf)"
                                     << QStringList{"old.pdf"};
    }
    void eachFilterListsItsFiles()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        // Only the names matter to the filters, so one byte of content will do. The files are
        // written before the dialog opens, so that its first listing finds them.
        for (const char* name : {"README", "old.bmp", "old.csv", "old.pdf", "old.png", "old.svg"})
            writeBytes(path(name), "x");
        QCOMPARE(listedBy(window->resultsWindow(), button.constData(), filter), listed);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, which is why the
// moc output is included at the end.
QUARNEL_WINDOW_TEST_MAIN(TestResultExport)
#include "test_result_export.moc"
