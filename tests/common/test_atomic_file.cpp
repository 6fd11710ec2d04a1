// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one atomic save: regular files replaced whole, devices and pipes written in place and
// kept, links followed and kept, mode and owner kept, the name's bytes as given, writes that
// fail part-way (file-size limit, full file system, full device) leaving the old file and no
// temporary, a transaction of several files that changes all or none, and a file written as
// it is made that changes nothing until it is complete.
#include "common/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/full_device.h"
#include "support/vanishing_reader.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using quarnel::FileError;
using quarnel::FileTransaction;
using quarnel::writeFileAtomically;

namespace {

// A file that cannot be opened gives "<missing>" and an empty one gives "", so a comparison can
// tell a lost file from an emptied one.
std::string readAll(const std::string& path)
{
    std::string out;
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, std::size_t(n));
    close(fd);
    return out;
}

// Sets up a file without going through writeFileAtomically, so the starting state does not depend
// on the code under test. A failed check in here marks the test as failed but returns just from
// this helper.
void writePlain(const std::string& path, const std::string& contents)
{
    // The umask takes bits away from 0644, so tests that compare modes set them with chmod
    // afterwards.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(write(fd, contents.data(), contents.size()), ssize_t(contents.size()));
    close(fd);
}

// Every name in a folder, hidden ones too, as the bytes the system holds.
QList<QByteArray> namesIn(const std::string& folder)
{
    // A folder that cannot be opened gives the same empty list as an empty folder.
    QList<QByteArray> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    closedir(dir);
    // readdir promises no order, and the callers compare with lists written in byte order.
    std::sort(names.begin(), names.end());
    return names;
}

// A failed call is reported as mode 0, so the S_ISCHR and S_ISFIFO checks of the callers fail for
// a missing file instead of reading stale data.
struct stat statusOf(const std::string& path, bool followLink = true)
{
    struct stat status {};
    if ((followLink ? stat(path.c_str(), &status) : lstat(path.c_str(), &status)) != 0)
        status.st_mode = 0;
    return status;
}

std::string linkText(const std::string& path)
{
    char buffer[4096];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    // readlink adds no closing zero, so the string is built from the returned length.
    return n < 0 ? std::string("<no link>") : std::string(buffer, std::size_t(n));
}

// What a write ended with: "written", or the FileError's what() and reason().
std::string attempt(const std::function<void()>& write)
{
    // Just FileError becomes text. Another exception type leaves this function and is not mistaken
    // for an ordinary failed write.
    try {
        write();
        return "written";
    } catch (const FileError& error) {
        return std::string(error.what()) + " | " + error.reason();
    }
}

// How a child process ended and what it said on its pipe.
struct ChildEnd {
    bool exited = false;
    // Stays -1 when a signal ended the child, as signal stays 0 when it exited by itself.
    int status = -1;
    int signal = 0;
    std::string said;
};

// Runs `check` in a forked child (for limits and mounts that must not touch this process);
// what it returns comes back in `said`. `meanwhile`, if given, runs here with the child's id.
ChildEnd inChild(const std::function<std::string()>& check, const std::function<void(pid_t)>& meanwhile = {})
{
    int channel[2];
    if (pipe(channel) != 0)
        qFatal("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        const std::string said = check();
        (void)!write(channel[1], said.data(), said.size());
        _exit(0);
    }
    close(channel[1]);
    if (meanwhile)
        meanwhile(pid);
    ChildEnd end;
    char buffer[1024];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
        end.said.append(buffer, std::size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// Reads what is written into a pipe, on a thread of its own: the pipe is held open for
// reading at once, so a writer never waits for a reader, and a writer that never comes (the
// pipe replaced by a file) ends the reading after a few seconds instead of hanging the test.
class PipeReader {
  public:
    // On Linux, opening a FIFO with O_RDWR returns at once, while O_RDONLY would wait for a
    // writer.
    PipeReader(const std::string& path, std::size_t expected)
        : m_fd(open(path.c_str(), O_RDWR)), m_thread([this, expected] {
              char buffer[4096];
              pollfd wait{m_fd, POLLIN, 0};
              // This descriptor is itself a writer, so read never reports the end of the pipe. The
              // loop therefore stops at the expected byte count, or after 5000 ms in which nothing
              // arrives.
              while (m_fd >= 0 && m_read.size() < expected && poll(&wait, 1, 5000) > 0) {
                  const ssize_t n = read(m_fd, buffer, sizeof buffer);
                  if (n <= 0)
                      break;
                  m_read.append(buffer, std::size_t(n));
              }
          })
    {
    }
    // Has to be called once: destroying a std::thread that was not joined ends the program. The
    // join comes first because the thread uses both m_fd and m_read until it returns.
    std::string finish()
    {
        m_thread.join();
        if (m_fd >= 0)
            close(m_fd);
        return m_read;
    }

  private:
    // Members are initialised in the order declared here, so m_thread has to stay last: its thread
    // uses m_fd and m_read as soon as it starts.
    int m_fd;
    std::string m_read;
    std::thread m_thread;
};

// Copied into a string because a later strerror call may overwrite the buffer it returned. Taking
// the text from the system keeps the expected messages right in any locale.
const std::string NoSpace = std::strerror(ENOSPC);

// Runs one test function of this program again as the user nobody (through setpriv, else
// runuser), from a copy in a folder of that user's own, and fails unless it passes there.
void asAnotherUser(const char* function)
{
    const QStringList systemFolders{"/usr/bin", "/bin", "/usr/sbin", "/sbin"};
    const QString setpriv = QStandardPaths::findExecutable("setpriv", systemFolders);
    const QString runuser = QStandardPaths::findExecutable("runuser", systemFolders);
    if (setpriv.isEmpty() && runuser.isEmpty())
        QSKIP("run as root, and neither setpriv nor runuser is there to run the check as another user");
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Under /tmp, which every user may reach, whatever the test's own temporary folder is.
    char made[] = "/tmp/quarnel-another-user-XXXXXX";
    QVERIFY(mkdtemp(made));
    const QString folder = QString::fromLocal8Bit(made);
    const QString copy = folder + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const bool copied = QFile::copy(QCoreApplication::applicationFilePath(), copy) &&
                        chmod(made, 0755) == 0 && chown(made, uid, gid) == 0 &&
                        chmod(QFile::encodeName(copy).constData(), 0755) == 0;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", folder);
    environment.insert("HOME", folder);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (!setpriv.isEmpty())
        process.start(setpriv, {"--reuid=" + QString::number(uid), "--regid=" + QString::number(gid),
                                "--clear-groups", copy, function});
    else
        process.start(runuser, {"-u", "nobody", "--", copy, function});
    const bool finished = copied && process.waitForFinished(60000);
    if (!finished)
        process.kill();
    process.waitForFinished(5000);
    const QByteArray said = process.readAllStandardOutput() + process.readAllStandardError();
    QDir(folder).removeRecursively();
    QVERIFY2(copied, "the folder for the other user could not be made");
    QVERIFY2(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             said.constData());
    QVERIFY2(said.contains("PASS   : TestAtomicFile::" + QByteArray(function) + "()"), said.constData());
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> temporary;
    std::string folder;
    std::string path(const std::string& name) const { return folder + "/" + name; }

  private slots:
    // Qt Test runs this before each test function and again for each data row, so a test starts
    // with an empty folder and namesIn shows just what that test left there.
    void init()
    {
        temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(temporary->isValid());
        folder = temporary->path().toStdString();
    }
    // Runs after failed and skipped tests too. Destroying the QTemporaryDir removes the folder
    // with what is in it.
    void cleanup() { temporary.reset(); }

    void aRegularFileIsReplacedByANewOne()
    {
        // The old contents are far longer than the new ones, so a leftover tail would show in the
        // comparison.
        writePlain(path("results.csv"), std::string(100000, 'x'));
        const ino_t before = statusOf(path("results.csv")).st_ino;
        writeFileAtomically(path("results.csv"), "new");
        QCOMPARE(readAll(path("results.csv")), std::string("new"));
        // A new file renamed over the old one, never the old one rewritten.
        QVERIFY(statusOf(path("results.csv")).st_ino != before);
        QCOMPARE(namesIn(folder), QList<QByteArray>{"results.csv"});
    }

    void aNewFileTakesTheUmask()
    {
        // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
        // the whole process, so it is put back before a check can return early.
        const mode_t saved = umask(027);
        writeFileAtomically(path("new.csv"), "bytes");
        umask(saved);
        QCOMPARE(readAll(path("new.csv")), std::string("bytes"));
        QCOMPARE(statusOf(path("new.csv")).st_mode & 07777, mode_t(0640));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"new.csv"});
    }

    void theModeAndOwnerAreKept()
    {
        writePlain(path("kept"), "old");
        // 0751 is unlike the mode a newly created file gets, so finding it afterwards shows that
        // it was carried over from the old file.
        QCOMPARE(chmod(path("kept").c_str(), 0751), 0);
        const bool root = geteuid() == 0;
        if (root)
            QCOMPARE(chown(path("kept").c_str(), 4321, 4322), 0);
        writeFileAtomically(path("kept"), "new");
        const struct stat after = statusOf(path("kept"));
        QCOMPARE(readAll(path("kept")), std::string("new"));
        QCOMPARE(after.st_mode & 07777, mode_t(0751));
        // The skip comes after the contents and the mode were compared, so an ordinary user still
        // gets those checks.
        if (!root)
            QSKIP("only root may give a file to another owner");
        QCOMPARE(after.st_uid, uid_t(4321));
        QCOMPARE(after.st_gid, gid_t(4322));
    }

    void theNameIsUsedByteForByte()
    {
        // FF, FE and a lone C3 are not valid UTF-8. A path that went through QString on its way to
        // the system would come out as other bytes.
        const std::string name = "r\xff\xfe \xc3.pdf";
        writeFileAtomically(path(name), "bytes");
        QCOMPARE(namesIn(folder), QList<QByteArray>{QByteArray::fromStdString(name)});
        QCOMPARE(readAll(path(name)), std::string("bytes"));
        unlink(path(name).c_str()); // QTemporaryDir cannot name it to remove it
        // The longest name the system takes still leaves room for the temporary's.
        const std::string longest(255, 'n');
        // A temporary named by adding a suffix to these 255 bytes would be refused as too long.
        // The first call covers creating the file, the second replacing it.
        writeFileAtomically(path(longest), "old");
        writeFileAtomically(path(longest), "new");
        QCOMPARE(readAll(path(longest)), std::string("new"));
        QCOMPARE(namesIn(folder), QList<QByteArray>{QByteArray::fromStdString(longest)});
    }

    void aPipeIsWrittenInPlace()
    {
        QCOMPARE(mkfifo(path("pipe").c_str(), 0600), 0);
        const std::string contents(200000, 'p'); // more than a pipe holds at once
        // The reader has to be running before the write: opening a FIFO for writing waits for a
        // reader, and 200000 bytes do not fit in the pipe without one.
        PipeReader reader(path("pipe"), contents.size());
        writeFileAtomically(path("pipe"), contents);
        QCOMPARE(reader.finish(), contents);
        // A rename over the name would have left a regular file here.
        QVERIFY(S_ISFIFO(statusOf(path("pipe")).st_mode));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"pipe"});
    }

    void aFullDeviceIsReportedAndKept()
    {
        // Whoever runs the test may write to /dev/full, and every write to it fails; as root a
        // broken save could replace it, so root uses a device of its own below instead.
        if (geteuid() == 0)
            QSKIP("root writes to a device made in the test's folder instead of /dev/full");
        const struct stat before = statusOf("/dev/full");
        QVERIFY(S_ISCHR(before.st_mode));
        const std::string result = attempt([] { writeFileAtomically("/dev/full", "bytes"); });
        // what() quotes the path and ends with the system's error text, and reason() is that text
        // alone, so the text appears twice in the result.
        QCOMPARE(result, "cannot write \"/dev/full\": " + NoSpace + " | " + NoSpace);
        const struct stat after = statusOf("/dev/full");
        QVERIFY(S_ISCHR(after.st_mode));
        // st_rdev tells which device the node stands for and st_ino that it is the same node, so a
        // device recreated under the same name would be noticed too.
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    void aDeviceMadeHereIsWrittenInPlace_data()
    {
        QTest::addColumn<unsigned>("minor");
        QTest::addColumn<QString>("result");
        // On Linux, major 1 with minor 3 is the null device and minor 7 the full one. The result
        // column is the ending expected of attempt's text.
        QTest::newRow("null device") << 3u << "written";
        QTest::newRow("full device") << 7u << QString::fromStdString(NoSpace);
    }
    void aDeviceMadeHereIsWrittenInPlace()
    {
        QFETCH(unsigned, minor);
        QFETCH(QString, result);
        if (mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            QSKIP("this process may not create a device (root only)");
        const std::string outcome = attempt([&] { writeFileAtomically(path("device"), "a PDF"); });
        QVERIFY2(QString::fromStdString(outcome).endsWith(result), outcome.c_str());
        const struct stat after = statusOf(path("device"));
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_rdev, makedev(1, minor));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"device"});
    }

    void aLinkIsFollowedAndKept_data()
    {
        QTest::addColumn<bool>("absolute");
        QTest::newRow("relative links") << false;
        QTest::newRow("absolute links") << true;
    }
    void aLinkIsFollowedAndKept()
    {
        QFETCH(bool, absolute);
        QCOMPARE(mkdir(path("links").c_str(), 0755), 0);
        QCOMPARE(mkdir(path("real").c_str(), 0755), 0);
        writePlain(path("real/file.csv"), "old");
        // The mode 0604 is set on the target so that the check below can tell it from a default
        // mode or from the mode of a link.
        QCOMPARE(chmod(path("real/file.csv").c_str(), 0604), 0);
        // links/first -> second -> ../real/file.csv: a chain across folders.
        const std::string second = absolute ? path("links/second") : "second";
        // A relative link is read from the folder that holds it, here links, and not from the
        // current directory. "../real/file.csv" therefore leads to real/file.csv beside links.
        const std::string file = absolute ? path("real/file.csv") : "../real/file.csv";
        QCOMPARE(symlink(file.c_str(), path("links/second").c_str()), 0);
        QCOMPARE(symlink(second.c_str(), path("links/first").c_str()), 0);
        writeFileAtomically(path("links/first"), "new");
        QCOMPARE(readAll(path("real/file.csv")), std::string("new"));
        QCOMPARE(statusOf(path("real/file.csv")).st_mode & 07777, mode_t(0604));
        QCOMPARE(linkText(path("links/first")), second);
        QCOMPARE(linkText(path("links/second")), file);
        // Both folders are listed, so a temporary left beside the link or beside the target would
        // be found.
        QCOMPARE(namesIn(path("links")), (QList<QByteArray>{"first", "second"}));
        QCOMPARE(namesIn(path("real")), QList<QByteArray>{"file.csv"});
    }

    void aLinkToAnotherFileSystemIsReplacedThere()
    {
        // The temporary file goes beside the file the link names: a rename across file systems
        // would fail.
        char shm[] = "/dev/shm/quarnel-atomic-XXXXXX";
        // mkdtemp writes the name it chose over the X's, so shm has to be a writable array. It is
        // called after the folder is known to exist.
        if (!QFileInfo(QStringLiteral("/dev/shm")).isDir() || !mkdtemp(shm))
            QSKIP("no /dev/shm");
        const std::string other = shm;
        // With equal device numbers a rename between the two folders would succeed, and the test
        // would prove nothing.
        if (statusOf(other).st_dev == statusOf(folder).st_dev) {
            rmdir(shm);
            QSKIP("/dev/shm is on the same file system as the temporary folder");
        }
        writePlain(other + "/file.csv", "old");
        QCOMPARE(symlink((other + "/file.csv").c_str(), path("link").c_str()), 0);
        // Outcomes are collected first and compared after the clean-up, because a failing QCOMPARE
        // returns at once and would leave the folder in /dev/shm, which cleanup does not remove.
        const std::string result = attempt([&] { writeFileAtomically(path("link"), "new"); });
        const std::string written = readAll(other + "/file.csv");
        const QList<QByteArray> there = namesIn(other);
        unlink((other + "/file.csv").c_str());
        rmdir(shm);
        QCOMPARE(result, std::string("written"));
        QCOMPARE(written, std::string("new"));
        QCOMPARE(there, QList<QByteArray>{"file.csv"});
        QCOMPARE(linkText(path("link")), other + "/file.csv");
    }

    void aDanglingLinkCreatesItsTarget()
    {
        // The target has no file yet, so the name to create has to come from the link's text.
        QCOMPARE(symlink("made.csv", path("link").c_str()), 0);
        writeFileAtomically(path("link"), "new");
        QCOMPARE(readAll(path("made.csv")), std::string("new"));
        QCOMPARE(linkText(path("link")), std::string("made.csv"));
        QCOMPARE(namesIn(folder), (QList<QByteArray>{"link", "made.csv"}));
    }

    void aLinkToADeviceWritesTheDevice()
    {
        QCOMPARE(mkdir(path("devices").c_str(), 0755), 0);
        const std::string device = testsupport::fullDevice(path("devices"));
        if (device.empty())
            QSKIP("no device that a broken save could not harm");
        QCOMPARE(symlink(device.c_str(), path("link").c_str()), 0);
        const std::string result = attempt([&] { writeFileAtomically(path("link"), "x"); });
        // The message names the path the caller gave, the link, and not the device it leads to.
        QCOMPARE(result, "cannot write \"" + path("link") + "\": " + NoSpace + " | " + NoSpace);
        QCOMPARE(linkText(path("link")), device);
        QVERIFY(S_ISCHR(statusOf(device).st_mode));
    }

    // /dev/stdout and /proc/self/fd/N are links whose text names a pipe or a deleted file, not
    // a file in a folder: what they lead to is written in place.
    void aDescriptorLinkIsWrittenInPlace()
    {
        int ends[2];
        QCOMPARE(pipe(ends), 0);
        // The link's text has the form pipe:[number], which is no path to create a file at, so the
        // write has to go through the link itself.
        writeFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), "to the pipe");
        close(ends[1]);
        char buffer[64] = {};
        // The text has 11 bytes and the writing end is closed. The buffer starts as zeros, so it
        // is a terminated string after the read.
        QCOMPARE(read(ends[0], buffer, sizeof buffer), ssize_t(11));
        close(ends[0]);
        QCOMPARE(std::string(buffer), std::string("to the pipe"));

        // The old text is longer than "new", so the result is right just when the file was also
        // cut to its new length.
        writePlain(path("deleted"), "an old and longer text");
        // This descriptor is read-only, but opening its /proc link opens the file afresh with its
        // own access mode, so writing is possible.
        const int fd = open(path("deleted").c_str(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(unlink(path("deleted").c_str()), 0);
        writeFileAtomically("/proc/self/fd/" + std::to_string(fd), "new");
        std::string read(64, '\0');
        // pread reads from offset 0 whatever the descriptor's position. Asked for 64 bytes, it
        // returns the file's 3, and the string shrinks to that.
        read.resize(std::size_t(pread(fd, read.data(), read.size(), 0)));
        close(fd);
        QCOMPARE(read, std::string("new"));
        // The link's text now ends in " (deleted)", and an empty folder shows that no file was
        // created under that name or the old one.
        QCOMPARE(namesIn(folder), QList<QByteArray>());
    }

    void namesThatCannotBeWrittenSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("a loop of links") << "loop" << ELOOP;
        QTest::newRow("a folder") << "folder" << EISDIR;
        QTest::newRow("under a regular file") << "plain/x" << ENOTDIR;
        QTest::newRow("a missing folder") << "missing/x" << ENOENT;
    }
    void namesThatCannotBeWrittenSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        // Each row builds the same four entries, whichever one it writes to, so the names expected
        // afterwards are the same in all rows.
        QCOMPARE(symlink("loop2", path("loop").c_str()), 0);
        QCOMPARE(symlink("loop", path("loop2").c_str()), 0);
        QCOMPARE(mkdir(path("folder").c_str(), 0755), 0);
        writePlain(path("plain"), "kept");
        const std::string target = path(name.toStdString());
        const std::string result = attempt([&] { writeFileAtomically(target, "x"); });
        QCOMPARE(result,
                 "cannot write \"" + target + "\": " + std::strerror(error) + " | " + std::strerror(error));
        QCOMPARE(readAll(path("plain")), std::string("kept"));
        QCOMPARE(namesIn(folder), (QList<QByteArray>{"folder", "loop", "loop2", "plain"}));
        // A folder refused as a target must not have received a temporary inside it either.
        QCOMPARE(namesIn(path("folder")), QList<QByteArray>());
    }

    void aFileWithoutWritePermissionIsNotReplaced()
    {
        // Root may write any file: as root, the check runs as a user who may not.
        if (geteuid() == 0) {
            asAnotherUser("aFileWithoutWritePermissionIsNotReplaced");
            return;
        }
        writePlain(path("read-only"), "kept");
        QCOMPARE(chmod(path("read-only").c_str(), 0444), 0);
        const std::string result = attempt([&] { writeFileAtomically(path("read-only"), "x"); });
        QVERIFY2(QString::fromStdString(result).endsWith(QString::fromStdString(std::strerror(EACCES))),
                 result.c_str());
        QCOMPARE(readAll(path("read-only")), std::string("kept"));
    }

    void aFileSizeLimitFailsTheWriteAndKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("ignore");
        QTest::newRow("signal ignored by the program") << true;
        QTest::newRow("signal at its default") << false;
    }
    void aFileSizeLimitFailsTheWriteAndKeepsTheOldFile()
    {
        QFETCH(bool, ignore);
        writePlain(path("kept.csv"), "last week");
        const std::string target = path("kept.csv");
        // The limit is set in the child because it would also bind the later tests of this
        // process. With 5000 bytes against a limit of 1000, the write fails part-way.
        const ChildEnd end = inChild([&] {
            testsupport::limitFileSizeWithDefaultSignal(1000);
            if (ignore)
                quarnel::ignoreFileSizeSignal();
            return attempt([&] { writeFileAtomically(target, std::string(5000, 'n')); });
        });
        if (ignore) {
            QVERIFY(end.exited);
            // With the signal ignored, a write past the limit returns EFBIG, which becomes an
            // ordinary FileError.
            const std::string tooLarge = std::strerror(EFBIG);
            QCOMPARE(end.said, "cannot write \"" + target + "\": " + tooLarge + " | " + tooLarge);
        } else {
            // Without ignoreFileSizeSignal the limit ends the process, as it would quarnel-cli.
            QCOMPARE(end.signal, SIGXFSZ);
        }
        QCOMPARE(readAll(target), std::string("last week"));
        // A process ended by the signal has no chance to remove its temporary, so the folder is
        // compared just where the error was reported.
        if (ignore)
            QCOMPARE(namesIn(folder), QList<QByteArray>{"kept.csv"});
    }

    void aFullFileSystemKeepsTheOldFile()
    {
        // A tmpfs of 64 KiB mounted in a mount namespace of the child's own, so that nothing
        // outside the child sees it.
        QCOMPARE(mkdir(path("small").c_str(), 0755), 0);
        const std::string small = path("small");
        const ChildEnd end = inChild([&]() -> std::string {
            // The order matters: the child gets its own mount namespace, then its mounts are made
            // private so that nothing spreads back, and then the tmpfs is mounted. A failure at
            // one step stops the rest.
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
                return "no mount";
            const std::string target = small + "/kept.csv";
            // The short save fits in 64 KiB and gives the old file to keep. The next one needs
            // 300000 bytes and runs out of room.
            writeFileAtomically(target, "last week");
            const std::string result =
                attempt([&] { writeFileAtomically(target, std::string(300000, 'n')); });
            // The folder is inspected inside the child because its mount cannot be seen from the
            // parent. A leftover temporary would add a second name to the joined text.
            QList<QByteArray> names = namesIn(small);
            return result + "\n" + readAll(target) + "\n" + names.join(',').toStdString();
        });
        if (end.said == "no mount")
            QSKIP("this process may not mount a file system (root only); a full device stands in");
        const std::string target = small + "/kept.csv";
        QCOMPARE(end.said,
                 "cannot write \"" + target + "\": " + NoSpace + " | " + NoSpace + "\nlast week\nkept.csv");
    }

    void aTransactionWritesAllOrNothing_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("second folder missing") << "missing/second.csv";
        QTest::newRow("second file too large") << "large";
        QTest::newRow("second file a full device") << "device";
    }
    void aTransactionWritesAllOrNothing()
    {
        QFETCH(QString, failing);
        writePlain(path("first.csv"), "old first");
        writePlain(path("second.csv"), "old second");
        const std::string first = path("first.csv");
        // The word large selects second.csv with long contents. In the other rows the value is
        // joined to the folder, and the device row then replaces that path below.
        std::string second = failing == "large" ? path("second.csv") : path(failing.toStdString());
        if (failing == "device") {
            QCOMPARE(mkdir(path("devices").c_str(), 0755), 0);
            second = testsupport::fullDevice(path("devices"));
            if (second.empty())
                QSKIP("no device that a broken save could not harm");
        }
        const ChildEnd end = inChild([&] {
            // The first file's temporary is complete before the second fails.
            testsupport::limitFileSizeWithDefaultSignal(1000);
            quarnel::ignoreFileSizeSignal();
            FileTransaction transaction;
            transaction.add(first, "new first");
            // 5000 bytes pass the limit of 1000, while 10 bytes and the first file's 9 stay under
            // it. The other two rows thus fail for their own reason and not for size.
            transaction.add(second, std::string(failing == "large" ? 5000 : 10, 's'));
            return attempt([&] { transaction.commit(); });
        });
        QVERIFY(end.exited);
        // The reason differs between the rows, so the check covers just the start of the message,
        // which has to name the second file and not the first.
        QVERIFY2(
            QString::fromStdString(end.said).startsWith("cannot write \"" + QString::fromStdString(second)),
            end.said.c_str());
        QCOMPARE(readAll(first), std::string("old first"));
        QCOMPARE(readAll(path("second.csv")), std::string("old second"));
        QCOMPARE(namesIn(folder), failing == "device"
                                      ? (QList<QByteArray>{"devices", "first.csv", "second.csv"})
                                      : (QList<QByteArray>{"first.csv", "second.csv"}));
    }

    // A pipe cannot take its bytes back: it is written only once every regular file of the
    // transaction is ready, so a regular file that fails leaves the pipe's reader with nothing.
    void aFailedFileLeavesThePipeUnwritten_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("a folder that is not there") << "missing/second.csv";
        QTest::newRow("a file past the size limit") << "large";
    }
    void aFailedFileLeavesThePipeUnwritten()
    {
        QFETCH(QString, failing);
        QCOMPARE(mkfifo(path("pipe").c_str(), 0600), 0);
        writePlain(path("second.csv"), "old second");
        // Held open for reading, so that a write to the pipe would not wait.
        const int reader = open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        const std::string second = failing == "large" ? path("second.csv") : path(failing.toStdString());
        const std::string pipePath = path("pipe");
        const ChildEnd end = inChild([&] {
            testsupport::limitFileSizeWithDefaultSignal(1000);
            quarnel::ignoreFileSizeSignal();
            FileTransaction transaction;
            transaction.add(pipePath, "to the pipe");
            transaction.add(second, std::string(failing == "large" ? 5000 : 10, 's'));
            return attempt([&] { transaction.commit(); });
        });
        int waiting = -1;
        QCOMPARE(ioctl(reader, FIONREAD, &waiting), 0);
        char byte = 0;
        const ssize_t got = read(reader, &byte, 1);
        close(reader);
        QVERIFY(end.exited);
        QVERIFY2(
            QString::fromStdString(end.said).startsWith(QString::fromStdString("cannot write \"" + second)),
            end.said.c_str());
        QCOMPARE(waiting, 0);
        QCOMPARE(got, ssize_t(0)); // the end of the file: no writer has been there
        QCOMPARE(readAll(path("second.csv")), std::string("old second"));
        QCOMPARE(namesIn(folder), (QList<QByteArray>{"pipe", "second.csv"}));
    }

    // The pipe's reader goes away while the transaction writes to it. With SIGPIPE ignored, as
    // quarnel-cli and the window ignore it, the write fails like any other: no file replaced,
    // no temporary left. At its default the signal ends the process in the middle of the
    // transaction, with the regular file's temporary written.
    void aPipeWhoseReaderGoesAwayFailsTheTransaction_data()
    {
        QTest::addColumn<bool>("ignore");
        QTest::newRow("signal ignored by the program") << true;
        QTest::newRow("signal at its default") << false;
    }
    void aPipeWhoseReaderGoesAwayFailsTheTransaction()
    {
        QFETCH(bool, ignore);
        QCOMPARE(mkfifo(path("pipe").c_str(), 0600), 0);
        writePlain(path("first.csv"), "old first");
        const std::string first = path("first.csv");
        const std::string pipePath = path("pipe");
        testsupport::VanishingReader reader(pipePath);
        QVERIFY(reader.ready());
        bool opened = false;
        const ChildEnd end = inChild(
            [&] {
                reader.closeCopy();
                std::signal(SIGPIPE, SIG_DFL);
                if (ignore)
                    quarnel::ignoreBrokenPipeSignal();
                FileTransaction transaction;
                transaction.add(first, "new first");
                transaction.add(pipePath, "a report");
                return attempt([&] { transaction.commit(); });
            },
            [&](pid_t child) {
                opened = reader.leaveOnceOpenedBy(child);
                // A child that never opened the pipe may wait in its open for good.
                if (!opened)
                    kill(child, SIGKILL);
            });
        QVERIFY(opened);
        QCOMPARE(readAll(first), std::string("old first"));
        if (ignore) {
            QVERIFY(end.exited);
            const std::string broken = std::strerror(EPIPE);
            QCOMPARE(end.said, "cannot write \"" + pipePath + "\": " + broken + " | " + broken);
            QCOMPARE(namesIn(folder), (QList<QByteArray>{"first.csv", "pipe"}));
        } else {
            QCOMPARE(end.signal, SIGPIPE);
        }
    }

    void aTransactionReplacesEveryFile()
    {
        writePlain(path("first.csv"), "old first");
        QCOMPARE(symlink("second.pdf", path("link").c_str()), 0);
        QCOMPARE(mkfifo(path("pipe").c_str(), 0600), 0);
        // 11 is the length of "to the pipe". The reader starts before commit so that the pipe
        // already has a reader when commit writes to it.
        PipeReader reader(path("pipe"), 11);
        FileTransaction transaction;
        transaction.add(path("first.csv"), "new first");
        transaction.add(path("link"), "new second");
        transaction.add(path("pipe"), "to the pipe");
        transaction.commit();
        // A commit leaves the transaction without files, as the failed commits in the next test do
        // too.
        QVERIFY(transaction.empty());
        QCOMPARE(reader.finish(), std::string("to the pipe"));
        QCOMPARE(readAll(path("first.csv")), std::string("new first"));
        QCOMPARE(readAll(path("second.pdf")), std::string("new second"));
        QCOMPARE(linkText(path("link")), std::string("second.pdf"));
        QCOMPARE(namesIn(folder), (QList<QByteArray>{"first.csv", "link", "pipe", "second.pdf"}));
    }

    void aTransactionRefusesOneFileNamedTwice()
    {
        writePlain(path("existing.csv"), "old");
        QCOMPARE(symlink("existing.csv", path("link").c_str()), 0);
        // The first pair is one existing file reached through a link. In the second pair nothing
        // exists yet, so the two spellings have to be matched without an inode to compare.
        for (const auto& [a, b] : {std::pair{path("existing.csv"), path("link")},
                                   std::pair{path("new.csv"), folder + "/./new.csv"}}) {
            FileTransaction transaction;
            transaction.add(a, "one");
            transaction.add(b, "two");
            const std::string result = attempt([&] { transaction.commit(); });
            QVERIFY2(QString::fromStdString(result).contains("the same file"), result.c_str());
            QVERIFY(transaction.empty());
        }
        QCOMPARE(readAll(path("existing.csv")), std::string("old"));
        // new.csv is absent, so the refusal came before a target was created.
        QCOMPARE(namesIn(folder), (QList<QByteArray>{"existing.csv", "link"}));
    }

    // A file written as it is made: the old file stays whole until the last byte is on disk,
    // then the new one, with the old one's mode, takes its place at once.
    void aStreamedFileReplacesTheOldOneOnlyWhenCommitted()
    {
        writePlain(path("designs.csv"), "last week");
        QCOMPARE(chmod(path("designs.csv").c_str(), 0640), 0);
        const ino_t before = statusOf(path("designs.csv")).st_ino;
        {
            quarnel::StreamedFile file(path("designs.csv"));
            QVERIFY(!file.inPlace());
            file.write("row,");
            file.write(std::string(300000, 'x'));
            QCOMPARE(readAll(path("designs.csv")), std::string("last week"));
            QCOMPARE(namesIn(folder).size(), 2);
            file.commit();
        }
        QCOMPARE(readAll(path("designs.csv")), "row," + std::string(300000, 'x'));
        QVERIFY(statusOf(path("designs.csv")).st_ino != before);
        QCOMPARE(statusOf(path("designs.csv")).st_mode & 07777, mode_t(0640));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"designs.csv"});
    }

    // Given up before the end (a refusal found late, a failure): nothing changes, nothing stays.
    void aStreamedFileGivenUpLeavesNothing()
    {
        writePlain(path("kept.csv"), "last week");
        {
            quarnel::StreamedFile kept(path("kept.csv"));
            kept.write("half of it");
            quarnel::StreamedFile fresh(path("fresh.csv"));
            fresh.write("half of it");
        }
        QCOMPARE(readAll(path("kept.csv")), std::string("last week"));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"kept.csv"});
        // A write that fails part-way: the old file as it was, no temporary.
        const std::string target = path("kept.csv");
        const ChildEnd end = inChild([&] {
            testsupport::limitFileSize(1000);
            return attempt([&] {
                quarnel::StreamedFile file(target);
                file.write(std::string(600, 'a'));
                file.write(std::string(600, 'b'));
                file.commit();
            });
        });
        QVERIFY(end.exited);
        const std::string tooLarge = std::strerror(EFBIG);
        QCOMPARE(end.said, "cannot write \"" + target + "\": " + tooLarge + " | " + tooLarge);
        QCOMPARE(readAll(target), std::string("last week"));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"kept.csv"});
        // A folder that takes no file: the writer cannot start, and says which file.
        QCOMPARE(attempt([&] { quarnel::StreamedFile file(path("missing/designs.csv")); }),
                 "cannot write \"" + path("missing/designs.csv") + "\": " + std::strerror(ENOENT) + " | " +
                     std::strerror(ENOENT));
    }

    // A pipe takes the bytes as they come, and is never replaced.
    void aStreamedPipeTakesTheBytesAsTheyCome()
    {
        QCOMPARE(mkfifo(path("pipe").c_str(), 0600), 0);
        QVERIFY(quarnel::writtenInPlace(path("pipe")));
        QVERIFY(!quarnel::writtenInPlace(path("absent.csv")));
        const std::string piece(100000, 'p');
        PipeReader reader(path("pipe"), 3 * piece.size());
        {
            quarnel::StreamedFile file(path("pipe"));
            QVERIFY(file.inPlace());
            for (int k = 0; k < 3; ++k)
                file.write(piece);
            file.commit();
        }
        QCOMPARE(reader.finish(), piece + piece + piece);
        QVERIFY(S_ISFIFO(statusOf(path("pipe")).st_mode));
        QCOMPARE(namesIn(folder), QList<QByteArray>{"pipe"});
    }

    void sameFileSeesThroughNames()
    {
        writePlain(path("existing.csv"), "old");
        QCOMPARE(symlink("existing.csv", path("link").c_str()), 0);
        QCOMPARE(symlink("later.csv", path("dangling").c_str()), 0);
        QCOMPARE(mkdir(path("sub").c_str(), 0755), 0);
        QVERIFY(quarnel::sameFile(path("existing.csv"), path("link")));
        QVERIFY(quarnel::sameFile(path("existing.csv"), path("sub/../existing.csv")));
        // Neither name has a file yet: the dangling link counts as the file it would create.
        QVERIFY(quarnel::sameFile(path("later.csv"), path("dangling")));
        QVERIFY(quarnel::sameFile(path("new.csv"), folder + "/./new.csv"));
        // The last component is equal but the folders differ, so comparing bare names would be
        // wrong here.
        QVERIFY(!quarnel::sameFile(path("new.csv"), path("sub/new.csv")));
        QVERIFY(!quarnel::sameFile(path("existing.csv"), path("new.csv")));
        // Names that differ just in case count as two files.
        QVERIFY(!quarnel::sameFile(path("new.csv"), path("New.csv")));
        // Relative names depend on the current directory, which belongs to the whole process. The
        // results are stored and the directory is put back before QVERIFY can return, or later
        // tests would start in a removed folder.
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(temporary->path()));
        const bool dotted = quarnel::sameFile("./x", "x");
        const bool linked = quarnel::sameFile("link", "existing.csv");
        QDir::setCurrent(saved);
        QVERIFY(dotted);
        QVERIFY(linked);
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
