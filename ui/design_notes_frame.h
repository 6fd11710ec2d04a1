// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "Design" frame of the General Information tab: the field or site, the designer and a
// note, which the reports print in their header and the design file keeps.
#pragma once

#include "results/report_types.h"

#include <QGroupBox>
#include <QList>

class QLineEdit;

class DesignNotesFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit DesignNotesFrame(QWidget* parent = nullptr);

    quarnel::DesignNotes notes() const;
    // Writes the three boxes; `changed` follows as for typing.
    void setNotes(const quarnel::DesignNotes& notes);

    QList<QWidget*> tabOrder() const;

  signals:
    // A box's text changed; the notes as they stand now.
    void changed(const quarnel::DesignNotes& notes);

  private:
    QLineEdit* txtField = nullptr;
    QLineEdit* txtDesigner = nullptr;
    QLineEdit* txtNote = nullptr;
};
