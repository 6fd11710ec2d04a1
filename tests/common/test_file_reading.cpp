// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file whole: every byte as it is, a file over the limit refused by its own error,
// and anything but a regular file (a FIFO above all, which would keep a plain open waiting
// for a writer) refused at once with a message naming it.
#include "common/file_reading.h"
#include "support/fifo_watchdog.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using quarnel::FileError;
using quarnel::FileTooLargeError;
using quarnel::readWholeFile;

namespace {

void writePlain(const std::string& path, const std::string& contents)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(write(fd, contents.data(), contents.size()), ssize_t(contents.size()));
    close(fd);
}

// What a read ended with: the bytes, or "error: " and the message, "too large: " for a file
// over the limit.
std::string attempt(const std::string& path, std::size_t maxBytes)
{
    try {
        return readWholeFile(path, maxBytes);
    } catch (const FileTooLargeError& error) {
        return std::string("too large: ") + error.what();
    } catch (const FileError& error) {
        return std::string("error: ") + error.what();
    }
}

} // namespace

class TestFileReading : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> temporary;
    std::string path(const std::string& name) const { return temporary->path().toStdString() + "/" + name; }

  private slots:
    void init()
    {
        temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(temporary->isValid());
    }
    void cleanup() { temporary.reset(); }

    void everyByteIsRead()
    {
        // A NUL, bytes that are no text, and more than one read takes at a time.
        std::string bytes = std::string("{}\0garbage\xff\xfe", 13) + std::string(200000, 'x');
        writePlain(path("design.quarnel"), bytes);
        QCOMPARE(attempt(path("design.quarnel"), bytes.size()), bytes);
        writePlain(path("empty"), "");
        QCOMPARE(attempt(path("empty"), 0), std::string());
    }

    void aFileOverTheLimitIsRefusedByItsOwnError()
    {
        writePlain(path("eleven"), "eleven byte");
        QCOMPARE(attempt(path("eleven"), 11), std::string("eleven byte"));
        QCOMPARE(attempt(path("eleven"), 10),
                 "too large: cannot read \"" + path("eleven") + "\": larger than 10 bytes");
        QCOMPARE(attempt(path("missing"), 10),
                 "error: cannot read \"" + path("missing") + "\": " + std::strerror(ENOENT));
    }

    void whatIsNotARegularFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const QString notRegular = QStringLiteral("not a regular file");
        QTest::newRow("a FIFO") << "fifo" << notRegular;
        QTest::newRow("a link to a FIFO") << "link" << notRegular;
        QTest::newRow("a device") << "device" << notRegular;
        QTest::newRow("a folder") << "folder" << QString::fromUtf8(std::strerror(EISDIR));
    }
    void whatIsNotARegularFileIsRefusedAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QCOMPARE(mkfifo(path("fifo").c_str(), 0600), 0);
        QCOMPARE(symlink("fifo", path("link").c_str()), 0);
        QCOMPARE(mkdir(path("folder").c_str(), 0755), 0);
        // The null device's number, made in the test's folder.
        if (name == "device" && mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("this process may not create a device (root only)");
        const std::string target = path(name.toStdString());
        std::string result;
        bool waited = false;
        {
            testsupport::FifoWatchdog watchdog(path("fifo"));
            result = attempt(target, 1000);
            waited = watchdog.fired();
        }
        QVERIFY2(!waited, "the read waited for a writer on the FIFO");
        QCOMPARE(result, "error: cannot read \"" + target + "\": " + reason.toStdString());
    }
};

QTEST_GUILESS_MAIN(TestFileReading)
#include "test_file_reading.moc"
