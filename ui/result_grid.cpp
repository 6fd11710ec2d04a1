/*
 * Holds the texts of a results table and shows them in a read-only view whose selection can be
 * copied. The texts include the heading row, while the model leaves it out, so model row r is grid
 * row r + 1 and each method that crosses between the two shifts by one. Changes go through the
 * model's setRows, setText and replaceRowsFrom, which tell the view what changed; reading by grid
 * position goes straight to the texts.
 */
#include "ui/result_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

const QColor cellBackground(224, 224, 224);

} // namespace

ResultGridModel::ResultGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // One row of empty cells, so the heading row exists from the start and rowCount() begins at 0.
    m_texts.columns = 3;
    m_texts.cells.resize(std::size_t(m_texts.columns));
}

int ResultGridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows. The heading row is not
    // counted.
    return parent.isValid() ? 0 : m_texts.rows() - 1;
}

int ResultGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_texts.columns;
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_texts.at(index.row() + 1, index.column()));
    case Qt::BackgroundRole:
        return cellBackground;
    case Qt::ForegroundRole:
        return QColor(Qt::blue);
    case Qt::TextAlignmentRole:
        // Numbers line up on their last digit.
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_texts.columns)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(m_texts.at(0, section));
}

bool ResultGridModel::setRows(int rows)
{
    // The limits count the heading row: 1 leaves the headings alone, and 32767 gives 32766 model
    // rows.
    if (rows < 1 || rows > 32767)
        return false;
    const int before = m_texts.rows();
    // The ranges are model rows, inclusive, and must be announced before the cells change. Growing
    // from 5 grid rows to 8 inserts model rows 4 to 6; shrinking from 8 to 5 removes the same 4 to
    // 6. An equal count announces nothing.
    if (rows > before)
        beginInsertRows({}, before - 1, rows - 2);
    else if (rows < before)
        beginRemoveRows({}, rows - 1, before - 2);
    // Cells lie row after row, so resizing at the end keeps the texts of the remaining rows in
    // place and adds empty ones.
    m_texts.cells.resize(std::size_t(rows) * std::size_t(m_texts.columns));
    if (rows > before)
        endInsertRows();
    else if (rows < before)
        endRemoveRows();
    return true;
}

bool ResultGridModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_texts.rows() || column < 0 || column >= m_texts.columns)
        return false;
    m_texts.at(row, column) = text.toStdString();
    // Headings are reported through their own signal, because row 0 has no model index; grid row 1
    // is reported as model row 0.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex cell = index(row - 1, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
    return true;
}

void ResultGridModel::replaceRowsFrom(int firstRow, quarnel::GridTexts&& source)
{
    // A refused source changes nothing and is not moved from. firstRow is at least 1, so the
    // headings cannot be replaced; a source with exactly firstRow rows just cuts the grid down to
    // the rows kept.
    if (source.columns != m_texts.columns || source.rows() < firstRow || firstRow < 1)
        return;
    // A reset covers a change of row count and texts in one step, but it also clears the view's
    // selection.
    beginResetModel();
    // With firstRow 1 and 3 columns, the first 3 strings stay and the source's strings from
    // position 3 onward are moved in behind them.
    const std::size_t kept = std::size_t(firstRow) * std::size_t(m_texts.columns);
    m_texts.cells.resize(kept);
    m_texts.cells.insert(m_texts.cells.end(),
                         std::make_move_iterator(source.cells.begin() + std::ptrdiff_t(kept)),
                         std::make_move_iterator(source.cells.end()));
    endResetModel();
}

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent), m_model(new ResultGridModel(this))
{
    setModel(m_model);
    verticalHeader()->hide();
    // Fixed row heights keep a view of tens of thousands of rows from measuring each one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAccessibleName(tr("Results"));

    auto* copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the grid itself has the focus, so other widgets in the window
    // keep their own Ctrl+C.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ResultGrid::copySelection);
    addAction(copy);
    // The context menu is built from the widget's actions, so the one action added above serves
    // both the menu and the shortcut.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString ResultGrid::selectedText() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // The selection comes in no promised order, so the bounds are searched for over all its cells.
    int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // Selecting cells (2, 0) and (4, 1) gives 3 lines of 2 fields; the four cells not selected
    // stay empty but keep their tabs, so the columns line up when pasted.
    QVector<QStringList> rows(bottom - top + 1, QStringList(right - left + 1, QString()));
    for (const QModelIndex& index : selected)
        rows[index.row() - top][index.column() - left] = index.data().toString();
    QString text;
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void ResultGrid::copySelection() const
{
    const QString text = selectedText();
    // Without a selection the clipboard keeps what it had. A single selected empty cell still
    // yields a line break and is copied.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Takes grid rows, so row 0 reads a heading. A position outside the grid gives an empty string.
QString ResultGrid::TextMatrix(int row, int column) const
{
    const quarnel::GridTexts& texts = m_model->texts();
    if (row < 0 || row >= texts.rows() || column < 0 || column >= texts.columns)
        return {};
    return QString::fromStdString(texts.at(row, column));
}
