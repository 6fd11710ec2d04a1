// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves a picture of the main window as the program shows it, for the README; with
// --results, of the results window after the steady tab's range with the start values:
//   quarnel-screenshot OUT.png [--tab N] [--soil NAME] [--calculate] [--results] [--wait MS]
// The window is shown at the size the program starts it at on the screen it runs on; to
// picture a given screen, run it on the offscreen platform with a screen of that size, as
// HACKING.md shows.
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QRadioButton>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quarnel-screenshot OUT.png [--tab N] [--soil NAME] [--calculate] "
                             "[--results] [--wait MS]\n");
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
            const char* button = tab == 0 ? "cmdCalculate" : tab == 1 ? "cmdTCal" : "cmdPipeCalculate";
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
        if (i + 1 >= args.size())
            break;
        if (args[i] == "--tab")
            window.findChild<QTabWidget*>("tabSpacing")->setCurrentIndex(args[i + 1].toInt());
        else if (args[i] == "--wait")
            wait = args[i + 1].toInt();
        else if (args[i] == "--soil") {
            auto* tree = window.findChild<QTreeWidget*>("tvwSoilSeries");
            const auto items = tree->findItems(args[i + 1], Qt::MatchExactly | Qt::MatchRecursive);
            if (items.isEmpty()) {
                std::fprintf(stderr, "no soil named %s\n", qPrintable(args[i + 1]));
                return 2;
            }
            QTreeWidgetItem* item = items.first();
            item->parent()->setExpanded(true);
            tree->setCurrentItem(item);
            emit tree->itemDoubleClicked(item, 0);
            // After the window's own first scroll to the last leaf.
            QTimer::singleShot(
                200, tree, [tree, item] { tree->scrollToItem(item, QAbstractItemView::PositionAtCenter); });
        }
    }
    QTimer::singleShot(wait, [&] {
        const bool saved = shown->grab().save(args[1]);
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
