// The yardstick for the program's start: a bare Qt Widgets window that builds two web views
// before it shows itself, as a window whose panes start the web engine at once would.
#include <QApplication>
#include <QHBoxLayout>
#include <QWebEngineView>
#include <QWidget>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Two web views"));
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QWebEngineView);
    layout->addWidget(new QWebEngineView);
    window.resize(900, 640);
    window.show();
    return app.exec();
}
