// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/soil_finder.h"

#include <QTreeWidget>

namespace {

// Filters a tree in place: items are hidden, never removed. The text stored on a leaf under
// FindRole is what narrowTree compares, while a group is shown or hidden by what its children
// report. firstShownLeaf reads the same hidden flags, so its answer follows the last narrowing.
constexpr int FindRole = Qt::UserRole + 1;

// Shows the leaves below `item` that match, and `item` when it is one or holds one.
bool narrow(QTreeWidgetItem* item, const QString& part)
{
    if (item->childCount() == 0) {
        const bool shown = item->data(0, FindRole).toString().contains(part, Qt::CaseInsensitive);
        item->setHidden(!shown);
        return shown;
    }
    bool any = false;
    // The recursive call stands before `|| any`, so short-circuiting cannot skip it: children
    // after the first match still get their own hidden flag.
    for (int k = 0; k < item->childCount(); ++k)
        any = narrow(item->child(k), part) || any;
    item->setHidden(!any);
    if (any)
        item->setExpanded(true);
    return any;
}

void showAll(QTreeWidgetItem* item, bool aboveLast)
{
    item->setHidden(false);
    if (item->childCount() == 0)
        return;
    item->setExpanded(aboveLast);
    // Only the last child of an open group stays on the open path. Of three top-level groups, the
    // first two close and the third opens down to its last leaf.
    for (int k = 0; k < item->childCount(); ++k)
        showAll(item->child(k), aboveLast && k == item->childCount() - 1);
}

QTreeWidgetItem* firstShown(QTreeWidgetItem* item)
{
    if (item->isHidden())
        return nullptr;
    if (item->childCount() == 0)
        return item;
    for (int k = 0; k < item->childCount(); ++k)
        if (QTreeWidgetItem* found = firstShown(item->child(k)))
            return found;
    return nullptr;
}

} // namespace

void setFindText(QTreeWidgetItem* leaf, const QString& text)
{
    leaf->setData(0, FindRole, text);
}

void narrowTree(QTreeWidget* tree, const QString& part)
{
    const QString wanted = part.trimmed();
    const int count = tree->topLevelItemCount();
    for (int k = 0; k < count; ++k) {
        if (wanted.isEmpty())
            showAll(tree->topLevelItem(k), k == count - 1);
        else
            narrow(tree->topLevelItem(k), wanted);
    }
}

QTreeWidgetItem* firstShownLeaf(QTreeWidget* tree)
{
    for (int k = 0; k < tree->topLevelItemCount(); ++k)
        if (QTreeWidgetItem* found = firstShown(tree->topLevelItem(k)))
            return found;
    return nullptr;
}
