// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results grid: a text grid with one fixed heading row and no fixed column, as a
// table model over the grid's texts, so that tens of thousands of rows cost nothing.
#pragma once

#include "results/grid_texts.h"

#include <QAbstractTableModel>
#include <QTableView>

// Grid row 0 is the view's header; grid rows 1 onward are the model's rows.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const quarnel::GridTexts& texts() const { return m_texts; }
    bool setRows(int rows);
    bool setText(int row, int column, const QString& text);
    // Rows firstRow onward of `source`, which has as many columns, replace and
    // resize this grid's; the rows above stay.
    void replaceRowsFrom(int firstRow, quarnel::GridTexts&& source);

  private:
    quarnel::GridTexts m_texts;
};

class ResultGrid : public QTableView {
    Q_OBJECT
  public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // The operations the sweeps, the window and the export rely on; a row count below
    // 1 or a cell outside the grid is refused.
    int Rows() const { return m_model->texts().rows(); }
    bool setRows(int rows) { return m_model->setRows(rows); }
    int Cols() const { return m_model->texts().columns; }
    QString TextMatrix(int row, int column) const;
    bool setTextMatrix(int row, int column, const QString& text)
    {
        return m_model->setText(row, column, text);
    }

    const quarnel::GridTexts& texts() const { return m_model->texts(); }
    ResultGridModel* gridModel() const { return m_model; }

    // The selected cells as tab-separated lines, as a spreadsheet takes them: the
    // rectangle around the selection, cells outside it empty.
    QString selectedText() const;
    // Puts selectedText() on the clipboard (Ctrl+C and the context menu's "Copy").
    void copySelection() const;

  private:
    ResultGridModel* m_model;
};
