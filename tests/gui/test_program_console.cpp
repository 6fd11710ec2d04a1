// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program writes to its error output as a user starts and quits it: nothing a user
// would take for a failure, neither the web engine's dump of its settings nor the GPU errors
// of its pages. Offscreen, and on an X server of its own (Xvfb), where Ctrl+Q is typed into
// the window, so that the program and its engine end as they do for a user.
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>
#include <memory>

// After Qt's: Xlib's macros (None, True, Status...) would change what Qt's headers say.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The lines of `errors` that read as failures: the settings dump (its heading and its lines),
// the engine's warning of a GL context it could not use, and any error the engine's processes
// log.
QStringList failureLines(const QByteArray& errors)
{
    static const char* const patterns[] = {
        "qt.webenginecontext", "Init Parameters", "GL Type:",       "QSG RHI Backend",
        "kTransientFailure",   ":ERROR:",         "creation failed"};
    QStringList found;
    for (const QByteArray& line : errors.split('\n'))
        for (const char* pattern : patterns)
            if (line.contains(pattern)) {
                found << QString::fromLocal8Bit(line);
                break;
            }
    return found;
}

// The program's environment: a home of its own and the platform given.
QProcessEnvironment programEnvironment(const QTemporaryDir& home, const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_LOGGING_RULES", "QTWEBENGINE_CHROMIUM_FLAGS"})
        environment.remove(name);
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    environment.insert("QT_QPA_PLATFORM", platform);
    return environment;
}

bool makeHome(const QTemporaryDir& home)
{
    for (const char* folder : {"config", "cache", "data", "runtime"})
        if (!QDir(home.path()).mkpath(QString::fromLatin1(folder)))
            return false;
    return QFile::setPermissions(home.filePath("runtime"),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The shown top-level window of process `pid` (by _NET_WM_PID), or 0.
Window shownWindowOf(Display* x, qint64 pid)
{
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int k = 0; k < count && !found; ++k) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(x, children[k], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &left, &value) == Success &&
            value && items == 1 && format == 32) {
            XWindowAttributes attributes;
            if (*reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(x, children[k], &attributes) && attributes.map_state == IsViewable)
                found = children[k];
        }
        if (value)
            XFree(value);
    }
    if (children)
        XFree(children);
    return found;
}

// Ctrl+Q typed into `window` as a user types it (no window manager activates it first: the
// test gives it the keyboard).
void typeQuit(Display* x, Window window)
{
    XSetInputFocus(x, window, RevertToPointerRoot, CurrentTime);
    XSync(x, False);
    QTest::qWait(300);
    const unsigned int control = XKeysymToKeycode(x, XK_Control_L);
    const unsigned int q = XKeysymToKeycode(x, XK_q);
    XTestFakeKeyEvent(x, control, True, 0);
    XTestFakeKeyEvent(x, q, True, 0);
    XTestFakeKeyEvent(x, q, False, 0);
    XTestFakeKeyEvent(x, control, False, 0);
    XSync(x, False);
}

// Whatever a test's outcome, none of the processes it started outlives it.
class Ending {
  public:
    explicit Ending(std::initializer_list<QProcess*> processes) : m_processes(processes) {}
    ~Ending()
    {
        for (QProcess* process : m_processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

  private:
    QList<QProcess*> m_processes;
};

} // namespace

class TestProgramConsole : public QObject {
    Q_OBJECT

    // Time for the window to show and the web engine to start and show the start documents.
    static constexpr int EngineStartMs = 5000;

  private slots:
    void anOffscreenStartPrintsNothingLikeAFailure()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid() && makeHome(home));
        QProcess program;
        const Ending ending{&program};
        program.setProcessEnvironment(programEnvironment(home, "offscreen"));
        program.start(QStringLiteral(QUARNEL_PROGRAM), {});
        QVERIFY(program.waitForStarted(10000));
        QByteArray errors;
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < EngineStartMs && program.state() == QProcess::Running) {
            program.waitForReadyRead(100);
            errors += program.readAllStandardError();
        }
        QVERIFY2(program.state() == QProcess::Running, errors.constData());
        program.kill();
        program.waitForFinished(5000);
        const QStringList failures = failureLines(errors);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

    void onADisplayAStartAndQuitSayNothingLikeAFailure()
    {
        const QString server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty())
            QSKIP("Xvfb is not installed");
        QTemporaryDir home;
        QVERIFY(home.isValid() && makeHome(home));
        // An X server of the test's own, on the first free display, which it names.
        QProcess xvfb;
        QProcess program;
        // The program first, while its X server is still there.
        const Ending ending{&program, &xvfb};
        xvfb.start(server, {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        QVERIFY(xvfb.waitForStarted(10000));
        QByteArray number;
        QVERIFY(QTest::qWaitFor(
            [&] {
                xvfb.waitForReadyRead(100);
                number += xvfb.readAllStandardOutput();
                return number.contains('\n') || xvfb.state() != QProcess::Running;
            },
            10000));
        const QByteArray display = ':' + number.trimmed();
        Display* x = XOpenDisplay(display.constData());
        QVERIFY2(x, display.constData());
        const std::unique_ptr<Display, int (*)(Display*)> connection(x, XCloseDisplay);
        // A window that goes while it is looked at is not the test's failure.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

        QProcessEnvironment environment = programEnvironment(home, "xcb");
        environment.insert("DISPLAY", QString::fromLatin1(display));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUARNEL_PROGRAM), {});
        QVERIFY(program.waitForStarted(10000));
        QByteArray errors;
        Window shown = 0;
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 20000 && program.state() == QProcess::Running) {
            program.waitForReadyRead(100);
            errors += program.readAllStandardError();
            if (!shown)
                shown = shownWindowOf(x, program.processId());
            else if (running.elapsed() > EngineStartMs)
                break;
        }
        QVERIFY2(shown, errors.constData());
        // The window is made again once it holds a web view: the one shown now.
        shown = shownWindowOf(x, program.processId());
        QVERIFY2(shown, errors.constData());
        typeQuit(x, shown);
        const bool ended = program.waitForFinished(20000);
        errors += program.readAllStandardError();
        QVERIFY2(ended, errors.constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QStringList failures = failureLines(errors);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestProgramConsole)
#include "test_program_console.moc"
