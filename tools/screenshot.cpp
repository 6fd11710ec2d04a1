// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves a picture of the program's main window as it starts, for the README and the user's
// guide; with --results, of the results window after the steady tab's range:
//   quarnel-screenshot OUT.png [--screen WxH] [--scale F] [--soil NAME] [--tab N]
//                      [--calculate] [--group NAME] [--results] [--units metric] [--wait MS]
// With --screen the picture is taken on Qt's offscreen platform with one screen of that
// size in logical pixels (at --scale, as QT_SCALE_FACTOR would give it), so that it shows
// what a user of that screen sees and needs no display. tools/make-screenshots makes the
// pictures of the README with it.
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Usage =
    "usage: quarnel-screenshot OUT.png [--screen WxH] [--scale F] [--soil NAME] [--tab N] "
    "[--calculate] [--group NAME] [--results] [--units metric] [--wait MS]\n";

// The value after `option` among the arguments, or empty.
std::string valueOf(int argc, char* argv[], const char* option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == option)
            return argv[i + 1];
    return {};
}

// An offscreen platform with one screen of `size` (WxH) logical pixels at `scale`: the file of
// its configuration, to be removed once the application has read it; empty when the size is
// no such text or the configuration cannot be written.
std::string useOffscreenScreen(const std::string& size, double scale)
{
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        return {};
    char name[] = "/tmp/quarnel-screen-XXXXXX.json";
    const int fd = mkstemps(name, 5);
    if (fd < 0)
        return {};
    // The offscreen platform's screens are given in device pixels.
    const std::string config =
        "{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":" + std::to_string(int(width * scale)) +
        ",\"height\":" + std::to_string(int(height * scale)) +
        ",\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}";
    const bool written = write(fd, config.data(), config.size()) == ssize_t(config.size());
    close(fd);
    if (!written) {
        unlink(name);
        return {};
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + std::string(name)).c_str(), 1);
    if (scale != 1.0)
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    return name;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string screen = valueOf(argc, argv, "--screen");
    const std::string scaleText = valueOf(argc, argv, "--scale");
    const double scale = scaleText.empty() ? 1.0 : std::atof(scaleText.c_str());
    std::string config;
    if (!screen.empty() && (!(scale > 0) || (config = useOffscreenScreen(screen, scale)).empty())) {
        std::fprintf(stderr, "quarnel-screenshot: --screen takes WxH and --scale a factor above 0\n%s",
                     Usage);
        return 2;
    }
    QApplication app(argc, argv);
    if (!config.empty())
        unlink(config.c_str());
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    MainWindow window;
    showAtStartSize(&window);
    int wait = 1500;
    QWidget* shown = &window;
    for (int i = 2; i < args.size(); i += 2) {
        if (args[i] == "--calculate") {
            // The Calculate of the tab shown.
            const int tab = window.findChild<QTabWidget*>("tabSpacing")->currentIndex();
            const char* button = tab == 0   ? "cmdCalculate"
                                 : tab == 1 ? "cmdTCal"
                                 : tab == 4 ? "cmdLayoutCalculate"
                                            : "cmdPipeCalculate";
            if (auto* calculate = window.findChild<QPushButton*>(button))
                calculate->click();
            --i;
            continue;
        }
        if (args[i] == "--results") {
            window.findChild<QRadioButton*>("optSRange")->setChecked(true);
            window.findChild<QPushButton*>("cmdCalculateRange")->click();
            shown = window.resultsWindow();
            --i;
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "%s", Usage);
            return 2;
        }
        if (args[i] == "--tab") {
            window.findChild<QTabWidget*>("tabSpacing")->setCurrentIndex(args[i + 1].toInt());
        } else if (args[i] == "--wait") {
            wait = args[i + 1].toInt();
        } else if (args[i] == "--group") {
            // A group of the tab shown (a page of a tab widget within it), by its name.
            if (auto* page = window.findChild<QWidget*>(args[i + 1]))
                if (auto* groups = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
                    groups->setCurrentWidget(page);
        } else if (args[i] == "--units") {
            if (args[i + 1] == QLatin1String("metric"))
                window.findChild<QAction*>("actMetricUnits")->trigger();
        } else if (args[i] == "--soil") {
            auto* tree = window.findChild<QTreeWidget*>("tvwSoilSeries");
            const auto items = tree->findItems(args[i + 1], Qt::MatchExactly | Qt::MatchRecursive);
            if (items.isEmpty()) {
                std::fprintf(stderr, "quarnel-screenshot: no soil named %s\n", qPrintable(args[i + 1]));
                return 2;
            }
            QTreeWidgetItem* item = items.first();
            item->parent()->setExpanded(true);
            tree->setCurrentItem(item);
            emit tree->itemDoubleClicked(item, 0);
            // After the window's own first scroll to the last leaf.
            QTimer::singleShot(
                200, tree, [tree, item] { tree->scrollToItem(item, QAbstractItemView::PositionAtCenter); });
        } else if (args[i] != "--screen" && args[i] != "--scale") {
            std::fprintf(stderr, "quarnel-screenshot: unknown option %s\n%s", qPrintable(args[i]), Usage);
            return 2;
        }
    }
    QTimer::singleShot(wait, [&] {
        const bool saved = shown && shown->grab().save(args[1]);
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return QApplication::exec();
}
