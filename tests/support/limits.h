// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of every input that the designs and sweeps must refuse (tests/data/limits.tsv),
// shared by the engine, window and command-line tests: each row names the calculation,
// the boxes changed from the window's start values, and what the message must say.
#pragma once

#include "support/cases.h"

#include <QList>
#include <QPair>
#include <QString>

namespace testsupport {

struct Limit {
    QString name;
    QString calculation;                  // steady-spacing, steady-dc, transient-spacing[-parabolic],
                                          // transient-time[-parabolic], steady-sweep, transient-sweep
    QList<QPair<QString, QString>> boxes; // box name, text
    QString message;

    bool parabolic() const { return calculation.endsWith("-parabolic"); }
    QString kind() const { return parabolic() ? calculation.chopped(10) : calculation; }
};

inline QList<Limit> readLimits()
{
    QList<Limit> limits;
    for (const CaseRow& row : readCasesFrom(std::string(QUARNEL_TEST_DATA_DIR) + "/limits.tsv")) {
        Limit limit{QString::fromStdString(row["name"]),
                    QString::fromStdString(row["calculation"]),
                    {},
                    QString::fromStdString(row["message"])};
        for (const QString& pair : QString::fromStdString(row["inputs"]).split(';', Qt::SkipEmptyParts)) {
            const qsizetype equals = pair.indexOf('=');
            limit.boxes.append({pair.left(equals), pair.mid(equals + 1)});
        }
        limits.append(limit);
    }
    return limits;
}

} // namespace testsupport
