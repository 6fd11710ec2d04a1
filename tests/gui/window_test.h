// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixture the window tests share: each test starts with a new main window (or another
// window a test class makes) shown and active, and fails rather than hangs when a message
// box appears that no test answered. QUARNEL_WINDOW_TEST_MAIN runs a test class on the
// offscreen platform (unless another is named) with a private home and settings.
#pragma once

#include "gui/guitest.h"
#include "ui/main_window.h"

#include <QObject>
#include <QPointer>

#include <memory>

class DocumentPane;
class QTemporaryDir;

namespace guitest {

class WindowTest : public QObject {
    Q_OBJECT
  protected:
    // The window a test starts with: a new main window unless a test class makes another.
    virtual QWidget* createWindow();
    // A test class's own steps after the window is shown (they may fail the test).
    virtual void prepare() {}
    // Just before the window is dropped, and after (checks of what went with it).
    virtual void dropping() {}
    virtual void dropped() {}

    QWidget* shownWindow() const { return m_window; }
    // The main window, when that is what the test started with.
    MainWindow* window = nullptr;

  private slots:
    void init();
    void cleanup();

  private:
    QPointer<QWidget> m_window;
    std::unique_ptr<UnexpectedModalGuard> m_guard;
};

// The values the window's last steady and transient designs computed (fails when there is
// none).
const quarnel::DesignValues& steadyValues(MainWindow& window);
const quarnel::DesignValues& transientValues(MainWindow& window);

// The view of a pane whose window is shown, once the pane has made it; nullptr when it does
// not come within the time.
QWidget* viewOnceMade(const DocumentPane& pane, int timeoutMs = 10000);

// A home, configuration, cache and runtime folder of the test's own, made before the
// application, and the offscreen platform unless the environment names one.
std::unique_ptr<QTemporaryDir> isolateEnvironment();

} // namespace guitest

#define QUARNEL_WINDOW_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        const auto home = guitest::isolateEnvironment();                                                     \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
