// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the program: the main window, centred, with the application's event loop; a
// design file named on the command line ("quarnel FILE.quarnel") is opened in it.
#include "common/atomic_file.h"
#include "ui/about_box.h"
#include "ui/design_files.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt aborts with a long message; say in one line what to do.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARNEL_VERSION));
}

// What a Qt program takes: --help, --help-all (with Qt's own options), --version, and
// a design file to open.
void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Quarnel, a design aid for subsurface (tile) drainage of farm fields."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A design file (.quarnel) to open."),
                                 QStringLiteral("[FILE]"));
}

// Without a display only --help and --version can be answered; anything else gets the
// one line on what to do.
int answerWithoutDisplay(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    nameTheApplication();
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    std::fprintf(stderr,
                 "quarnel: no display to show the window on; start it on a virtual one with: "
                 "xvfb-run -a %s\n",
                 argv[0]);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable())
        return answerWithoutDisplay(argc, argv);
    // A file-size limit, or a pipe saved into whose reader went away, fails a save with its
    // error rather than ending the program.
    quarnel::ignoreFileSizeSignal();
    quarnel::ignoreBrokenPipeSignal();
    QApplication app(argc, argv);
    nameTheApplication();
    QCommandLineParser commandLine;
    describeCommandLine(commandLine);
    commandLine.process(app);
    // Desktops match the window to the installed desktop file and its icon; the icon is the
    // windows' own too, for a desktop that reads it from them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnel.quarnel"));
    QApplication::setWindowIcon(programIcon());

    MainWindow window;
    QObject::connect(&window, &MainWindow::exitRequested, &app, [] { QCoreApplication::exit(0); });
    // Large fonts or a high scale factor must not push the window off the screen.
    showAtStartSize(&window);
    // The arguments Qt did not take itself; a desktop passes the file it was asked to open.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty() && !arguments.first().startsWith(QLatin1Char('-')))
        window.designFiles()->open(arguments.first());
    return app.exec();
}
