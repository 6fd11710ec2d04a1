// Starts the program: the main window, centred, with the application's event loop; a
// design file named on the command line ("quarnel FILE.quarnel") is opened in it.
#include "common/atomic_file.h"
#include "ui/design_files.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QApplication>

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

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "quarnel: no display to show the window on; start it on a virtual one with: "
                     "xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    // A file-size limit fails a save with its error rather than ending the program.
    quarnel::ignoreFileSizeSignal();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(QStringLiteral(QUARNEL_VERSION));
    // Desktops match the window to the installed desktop file and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnel.quarnel"));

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
