// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/window_test.h"
#include "ui/document_pane.h"

#include <QDir>
#include <QTemporaryDir>

namespace guitest {

// Brackets each window test between init() and cleanup(). The message box guard exists before the
// window is made and is read only after the window is deleted, so a box that opens while the
// window is built or closed also fails the test. The free functions serve the same tests: one
// polls for a pane's view, one sets up the environment, and two read the last designs and abort
// the run when there is none.
QWidget* WindowTest::createWindow()
{
    return new MainWindow;
}

void WindowTest::init()
{
    m_guard = std::make_unique<UnexpectedModalGuard>();
    m_window = createWindow();
    window = qobject_cast<MainWindow*>(m_window.data());
    // A failed QVERIFY returns from init() at once, so prepare() can count on a window that is
    // shown and active.
    QVERIFY(showActive(m_window));
    prepare();
}

void WindowTest::cleanup()
{
    dropping();
    // The QPointer is null if the test already deleted the window, and deleting null does nothing.
    delete m_window;
    window = nullptr;
    dropped();
    const QString unexpected = m_guard->takeSeen();
    m_guard.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected message box: ") + unexpected));
}

QWidget* viewOnceMade(const DocumentPane& pane, int timeoutMs)
{
    return QTest::qWaitFor([&] { return pane.view() != nullptr; }, timeoutMs) ? pane.view() : nullptr;
}

std::unique_ptr<QTemporaryDir> isolateEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<QTemporaryDir>();
    if (!home->isValid())
        qFatal("no temporary home for the test");
    const QDir root(home->path());
    for (const char* folder : {"config", "cache", "data", "runtime"})
        root.mkpath(QString::fromLatin1(folder));
    // Qt WebEngine wants its runtime folder private.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath(QStringLiteral("runtime"))));
    // The folder is removed when this object is destroyed, so the caller holds it until the
    // application is gone.
    return home;
}

const quarnel::DesignValues& steadyValues(MainWindow& window)
{
    const auto& last = window.session().lastSteady();
    if (!last)
        qFatal("no steady design was calculated");
    return last->design.result.values;
}

const quarnel::DesignValues& transientValues(MainWindow& window)
{
    const auto& last = window.session().lastTransient();
    if (!last)
        qFatal("no transient design was calculated");
    return last->design.result.values;
}

} // namespace guitest
