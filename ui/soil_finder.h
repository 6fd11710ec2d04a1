// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the "Find soil" box does to a soil tree: each leaf carries the texts it is found by
// (a soil's name and number), and a part of one typed in the box narrows the tree to the
// leaves that hold it, with their groups opened.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The texts `leaf` is found by, e.g. "Drummer 152".
void setFindText(QTreeWidgetItem* leaf, const QString& text);

// Shows only the leaves whose find text holds `part` (case ignored, blanks at either end
// dropped) and the groups above them, opened. An empty part shows every node again, the
// groups closed as a new tree has them but those above the last leaf.
void narrowTree(QTreeWidget* tree, const QString& part);

// The first leaf the tree shows, in its order; nullptr when it shows none.
QTreeWidgetItem* firstShownLeaf(QTreeWidget* tree);
