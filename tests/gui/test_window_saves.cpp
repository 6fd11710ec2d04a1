// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results window's saves onto files that are not plain files: a link (the file it names
// is replaced, the link stays), a pipe (written in place, never replaced) and a full device
// (the message names the file and says what the system said).
#include "gui/window_test.h"
#include "support/cases.h"
#include "support/full_device.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using guitest::child;

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Links are followed, so
// a link's path gives the bytes of its target.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper only; the calling test runs on with the failure
// recorded. The file is flushed and closed when `file` goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The results file of the start values' steady sweep, from the independent cases.
QByteArray golden()
{
    return fileBytes(QString::fromStdString(testsupport::caseFilePath("sweep_steady_start_values.csv")));
}

// Searches the whole application by object name and also finds hidden windows, so callers that
// need a visible one check that themselves.
QWidget* topLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name))
            return widget;
    return nullptr;
}

// Uses lstat, which describes a link itself and not its target. On failure the mode is 0, which
// matches no file type, so S_ISFIFO and S_ISCHR are both false for a path that has vanished.
struct stat statusOf(const QString& path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        status.st_mode = 0;
    return status;
}

} // namespace

class TestWindowSaves : public guitest::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    QString path(const QString& name) const { return folder->filePath(name); }
    QStringList entries() const
    {
        // The System filter is what makes pipes appear in the list, and Hidden brings in dot
        // files, so a temporary file left by a save shows up. Names come back sorted, which the
        // expected lists rely on.
        return QDir(folder->path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Clicks `button` of the results window and answers its save dialog with `name`, saying
    // Yes to the question whether to replace it; returns the message that followed, if any.
    guitest::Answered save(const char* button, const QString& name)
    {
        QWidget* results = topLevel("frmOutput");
        if (!results)
            qFatal("no results window");
        // Both answerers are created inside the callback but owned out here, because they must
        // outlive it: the message may come only after the dialog has closed.
        std::unique_ptr<guitest::ReplaceAnswerer> replacer;
        std::unique_ptr<guitest::ModalAnswerer> message;
        const guitest::Answered dialogAnswered = guitest::answerModal(
            [&] { QTest::mouseClick(child<QPushButton>(results, button), Qt::LeftButton); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->objectName(), QString("dlgCommon"));
                // The dialog selects the proposed file once its folder is listed; a name typed
                // before that would be overwritten.
                QTest::qWait(200);
                // Must exist before Return is pressed, since that key press is what raises the
                // replace question.
                replacer = std::make_unique<guitest::ReplaceAnswerer>();
                auto* edit = child<QLineEdit>(dialog, "fileNameEdit");
                edit->clear();
                QTest::keyClicks(edit, name);
                // An open completion popup would take the Return meant for the dialog.
                if (QCompleter* completer = edit->completer())
                    completer->popup()->hide();
                QTest::keyClick(edit, Qt::Key_Return);
                // A dialog left open would keep the click from returning, so it is rejected before
                // the failure is recorded.
                if (dialog->isVisible()) {
                    dialog->reject();
                    QFAIL("the dialog did not take the name");
                }
                // Created only once the dialog has accepted the name, so that it answers the
                // message of the save and not the dialog or the replace question.
                message = std::make_unique<guitest::ModalAnswerer>();
            });
        if (!dialogAnswered.seen)
            qWarning("the save dialog did not come up");
        // Null when the callback never ran or left early on a failed check.
        if (!message)
            return {};
        // A successful save brings no message, so the wait is bounded.
        message->waitAnswered(500);
        return message->answered();
    }

  protected:
    // Makes a new folder, then runs the steady sweep, because the save buttons belong to the
    // results window that the sweep opens. The range option is chosen before the calculation is
    // clicked.
    void prepare() override
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        guitest::clickOption(child<QRadioButton>(window, "optSRange"));
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculateRange"), Qt::LeftButton);
        QTRY_VERIFY(topLevel("frmOutput") && topLevel("frmOutput")->isVisible());
    }

    // Destroying the QTemporaryDir deletes the folder with whatever the test saved in it.
    void dropped() override { folder.reset(); }

  private slots:

    void aLinkKeepsBeingALink_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("starts");
        QTest::newRow("results file") << QByteArray("cmdSaveData") << QByteArray("\r\n");
        QTest::newRow("report") << QByteArray("cmdSaveReport") << QByteArray("%PDF-");
    }
    void aLinkKeepsBeingALink()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, starts);
        QVERIFY(QDir(folder->path()).mkdir("real"));
        writeBytes(path("real/results"), "last week");
        // Owner read and write plus group read is set explicitly, so that a replacement file
        // created with other permissions would be noticed.
        QVERIFY(QFile::setPermissions(path("real/results"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // The target is relative and is resolved from the link's own folder, not from the working
        // directory.
        QVERIFY(QFile::link("real/results", path("link")));
        const guitest::Answered message = save(button.constData(), path("link"));
        QVERIFY2(!message.seen, qPrintable(message.text));
        QCOMPARE(QFileInfo(path("link")).symLinkTarget(), path("real/results"));
        const QByteArray written = fileBytes(path("real/results"));
        QVERIFY2(written.startsWith(starts), written.left(40).constData());
        // Only the results file has reference bytes; the report is checked by its opening bytes
        // alone.
        if (button == "cmdSaveData")
            QCOMPARE(written, golden());
        // Qt also reports the current user's access through the User flags; they are masked out to
        // leave the owner, group and other bits.
        QCOMPARE(QFile::permissions(path("real/results")) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // Both folders are listed, the link's and the target's, since a leftover temporary file
        // could lie in either.
        QCOMPARE(entries(), (QStringList{"link", "real"}));
        QCOMPARE(QDir(path("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"results"});
    }

    void aPipeIsWrittenNotReplaced()
    {
        const QByteArray pipe = QFile::encodeName(path("pipe"));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        // The test holds the pipe open to read what the save writes into it (far less than a
        // pipe holds), so neither side waits for the other.
        const int held = open(pipe.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(held >= 0);
        const guitest::Answered message = save("cmdSaveData", path("pipe"));
        QByteArray piped(65536, '\0');
        // With O_NONBLOCK an empty pipe makes read return −1 instead of waiting; the clamp to 0
        // turns that into an empty array, which then fails the comparison.
        piped.resize(std::max<qsizetype>(0, read(held, piped.data(), piped.size())));
        close(held);
        QVERIFY2(!message.seen, qPrintable(message.text));
        QCOMPARE(piped, golden());
        QVERIFY(S_ISFIFO(statusOf(path("pipe")).st_mode));
        QCOMPARE(entries(), QStringList{"pipe"});
    }

    void aFullDeviceSaysSo_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("results file") << QByteArray("cmdSaveData");
        QTest::newRow("report") << QByteArray("cmdSaveReport");
    }
    void aFullDeviceSaysSo()
    {
        QFETCH(QByteArray, button);
        const QString device = QString::fromStdString(testsupport::fullDevice(folder->path().toStdString()));
        if (device.isEmpty())
            QSKIP("no device that a broken save could not harm");
        // Taken before the save, so that the device number can be compared afterwards: still being
        // a character device would not prove that it is the same one.
        const struct stat before = statusOf(device);
        QVERIFY(S_ISCHR(before.st_mode));
        const guitest::Answered message = save(button.constData(), device);
        QVERIFY(message.seen);
        QCOMPARE(message.title, QString("Cannot Save"));
        // The two-argument form of arg fills both places in one pass, so a percent sign in the
        // path cannot be taken for a placeholder.
        QCOMPARE(message.text,
                 QString("The file %1 cannot be saved: %2.").arg(device, std::strerror(ENOSPC)));
        const struct stat after = statusOf(device);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_rdev, before.st_rdev);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestWindowSaves)
#include "test_window_saves.moc"
