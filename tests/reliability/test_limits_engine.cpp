// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every input the calculations must refuse, through the engine: each gives its message
// (a CalculationError naming the cause), and the next valid design still works.
#include "common/calculation_error.h"
#include "drainage/box_sets.h"
#include "drainage/input_table.h"
#include "results/design_model.h"
#include "results/sweep_result.h"
#include "support/limits.h"

#include <QtTest>

using namespace quarnel;
using testsupport::Limit;

Q_DECLARE_METATYPE(Limit)

namespace {

// Runs the limit's calculation from the window's start design with its boxes changed, by
// name, and returns the texts it shows: the result box, or every cell of a sweep's grid.
std::vector<std::string> calculate(const Limit& limit)
{
    Design design = newDesign();
    for (const auto& [name, text] : limit.boxes) {
        if (!findInput(name.toStdString()))
            qFatal("no box %s", qPrintable(name));
        design.boxes[name.toStdString()] = text.toStdString();
    }
    const WaterTableShape shape = limit.parabolic() ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
    const QString kind = limit.kind();
    if (kind == "steady-spacing")
        return {steadyCalculate(SteadyMode::Spacing, steadyBoxes(design)).text};
    if (kind == "steady-dc")
        return {steadyCalculate(SteadyMode::DrainageCoefficient, steadyBoxes(design)).text};
    if (kind == "transient-spacing")
        return {transientCalculate(TransientMode::Spacing, shape, transientBoxes(design)).text};
    if (kind == "transient-time")
        return {transientCalculate(TransientMode::Time, shape, transientBoxes(design)).text};
    if (kind == "steady-sweep")
        return steadySweep(steadyRangeBoxes(design)).grid.cells;
    if (kind == "transient-sweep")
        return transientSweep(shape, transientRangeBoxes(design)).grid.cells;
    qFatal("unknown calculation %s", qPrintable(limit.calculation));
}

} // namespace

class TestLimitsEngine : public QObject {
    Q_OBJECT

  private slots:
    void everyLimitIsRefusedWithItsCause_data()
    {
        QTest::addColumn<Limit>("limit");
        for (const Limit& limit : testsupport::readLimits())
            QTest::newRow(qPrintable(limit.name)) << limit;
    }
    void everyLimitIsRefusedWithItsCause()
    {
        QFETCH(Limit, limit);
        Limit valid = limit;
        valid.boxes.clear();
        const std::vector<std::string> before = calculate(valid);
        try {
            calculate(limit);
            QFAIL("the calculation was not refused");
        } catch (const CalculationError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(limit.message), qPrintable(message));
            QVERIFY2(!message.contains("nan") && !message.contains("inf"), qPrintable(message));
        }
        // A refusal leaves nothing behind: the start design shows what it showed before.
        QCOMPARE(calculate(valid), before);
    }
};

QTEST_APPLESS_MAIN(TestLimitsEngine)
#include "test_limits_engine.moc"
