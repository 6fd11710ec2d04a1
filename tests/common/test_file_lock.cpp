// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The advisory lock beside a shared file: changes exclude each other and readers, readers
// share, also within one process; a wait that runs out names the lock file, a released lock
// is taken by the one waiting, and a reader never makes a lock file.
#include "common/atomic_file.h"
#include "common/file_lock.h"

#include <QtTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

using namespace quarnel;
using namespace std::chrono_literals;

// Tests FileLock on one lock path in a temporary folder that all the cases share. Each case takes
// a first lock, then probes with a second from the same process, mostly with a zero wait so that a
// conflict shows at once as a FileError. Qt Test calls init() before each case, so none starts
// with a lock file left by another.
class TestFileLock : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    std::string lockPath() const { return m_folder.filePath("my_soils.csv.lock").toStdString(); }

    // Whether a lock of `mode` can be had at once while the other is held.
    bool available(FileLock::Mode mode)
    {
        try {
            // Success here means only that the constructor did not throw: a shared lock on a
            // missing file also gets through, without being held. The probe's own lock ends on
            // return, so one probe cannot block the next.
            const FileLock lock(lockPath(), mode, 0ms);
            return true;
        } catch (const FileError&) {
            return false;
        }
    }

  private slots:
    void init() { std::filesystem::remove(lockPath()); }

    void namesTheLockFileBesideTheFile()
    {
        QCOMPARE(lockFileOf("/data/my_soils.csv"), std::string("/data/my_soils.csv.lock"));
    }

    void aChangeExcludesEveryOtherLock()
    {
        const FileLock change(lockPath(), FileLock::Mode::Exclusive, 0ms);
        QVERIFY(change.held());
        QVERIFY(std::filesystem::exists(lockPath()));
        QVERIFY(!available(FileLock::Mode::Exclusive));
        QVERIFY(!available(FileLock::Mode::Shared));
    }

    void readersShareAndKeepOutAChange()
    {
        {
            // A shared lock does not create the file, so an exclusive one makes it first. The
            // inner scope releases it before the reader, which waits 0 ms, asks for its lock.
            const FileLock made(lockPath(), FileLock::Mode::Exclusive, 0ms);
        }
        const FileLock reader(lockPath(), FileLock::Mode::Shared, 0ms);
        QVERIFY(reader.held());
        QVERIFY(available(FileLock::Mode::Shared));
        QVERIFY(!available(FileLock::Mode::Exclusive));
    }

    void aReaderMakesNoLockFile()
    {
        const FileLock reader(lockPath(), FileLock::Mode::Shared, 0ms);
        QVERIFY(!reader.held());
        QVERIFY(!std::filesystem::exists(lockPath()));
    }

    void aWaitThatRunsOutNamesTheLockFile()
    {
        const FileLock change(lockPath(), FileLock::Mode::Exclusive, 0ms);
        // Taken before the second lock is tried, so the time checked below spans the whole 50 ms
        // wait.
        const auto start = std::chrono::steady_clock::now();
        try {
            const FileLock other(lockPath(), FileLock::Mode::Exclusive, 50ms);
            QFAIL("two changes held the lock at once");
        } catch (const FileError& error) {
            QCOMPARE(std::string(error.what()),
                     "cannot lock \"" + lockPath() + "\": another program held it for longer than 50 ms");
        }
        QVERIFY(std::chrono::steady_clock::now() - start >= 50ms);
    }

    void aReleasedLockGoesToTheOneWaiting()
    {
        auto change = std::make_unique<FileLock>(lockPath(), FileLock::Mode::Exclusive, 0ms);
        std::atomic<bool> released = false;
        std::thread release([&] {
            std::this_thread::sleep_for(100ms);
            // Set before the reset: once the waiting lock gets through, the flag must already be
            // true. Set afterwards, the check could run first and fail.
            released = true;
            change.reset();
        });
        const FileLock waiting(lockPath(), FileLock::Mode::Shared, 10s);
        QVERIFY(released);
        QVERIFY(waiting.held());
        release.join();
    }

    void aLockFileThatCannotBeMadeIsAnError()
    {
        const std::string underAFile = m_folder.filePath("plain").toStdString();
        // Leaves an empty regular file, so a path below it has no folder to be made in. A change
        // then throws, while a reader just ends up without a lock.
        QVERIFY(QFile(QString::fromStdString(underAFile)).open(QIODevice::WriteOnly));
        QVERIFY_THROWS_EXCEPTION(FileError, FileLock(underAFile + "/x.lock", FileLock::Mode::Exclusive, 0ms));
        QVERIFY(!FileLock(underAFile + "/x.lock", FileLock::Mode::Shared, 0ms).held());
    }
};

QTEST_APPLESS_MAIN(TestFileLock)
#include "test_file_lock.moc"
