// Every input the calculations must refuse, through the engine: each gives its message
// (a CalculationError naming the cause), and the next valid design still works.
#include "common/calculation_error.h"
#include "drainage/start_values.h"
#include "results/sweep_result.h"
#include "support/limits.h"

#include <QtTest>

using namespace quarnel;
using testsupport::Limit;

Q_DECLARE_METATYPE(Limit)

namespace {

// Runs the limit's calculation on w from the window's start values with its boxes changed,
// and returns the texts it shows: the result box, or every cell of a sweep's grid.
std::vector<std::string> calculate(WorkingVariables& w, const Limit& limit)
{
    SteadyBoxes steady = steadyStartValues();
    TransientBoxes transient = transientStartValues();
    const SteadyRangeStart steadyRange;
    const TransientRangeStart transientRange;
    SteadyRangeBoxes steadySweepBoxes{steady.impDepth,  steadyRange.midDepth, steady.hydCon,
                                      steadyRange.from, steadyRange.to,       steadyRange.step};
    TransientRangeBoxes transientSweepBoxes{
        transient.impDepth, transientRange.initialDepth, transientRange.finalDepth, transient.hydCon,
        transient.drainPor, transientRange.from,         transientRange.to,         transientRange.step};
    const std::map<QString, std::string*> boxes{
        {"txtDrainDepth", &steady.drainDepth},
        {"txtImpDepth", &steady.impDepth},
        {"txtMidDepth", &steady.midDepth},
        {"txtHydCon", &steady.hydCon},
        {"txtDCoeff", &steady.dCoeff},
        {"txtSpacing", &steady.spacing},
        {"txtTDrainDepth", &transient.drainDepth},
        {"txtTImpDepth", &transient.impDepth},
        {"txtTIMidDepth", &transient.initialDepth},
        {"txtTFMidDepth", &transient.finalDepth},
        {"txtTHydCon", &transient.hydCon},
        {"txtTDrainPor", &transient.drainPor},
        {"txtTime", &transient.time},
        {"txtTSpacing", &transient.spacing},
        {"txtMidDepth2", &steadySweepBoxes.midDepth},
        {"txtDCLow", &steadySweepBoxes.from},
        {"txtDCHigh", &steadySweepBoxes.to},
        {"txtDCInc", &steadySweepBoxes.step},
        {"txtDStart", &transientSweepBoxes.startDepth},
        {"txtDEnd", &transientSweepBoxes.endDepth},
        {"txtStartTime", &transientSweepBoxes.from},
        {"txtEndTime", &transientSweepBoxes.to},
        {"txtIncTime", &transientSweepBoxes.step},
    };
    for (const auto& [name, text] : limit.boxes) {
        const auto box = boxes.find(name);
        if (box == boxes.end())
            qFatal("no box %s", qPrintable(name));
        *box->second = text.toStdString();
    }
    // The sweeps read the same soil boxes as the single designs.
    steadySweepBoxes.impDepth = steady.impDepth;
    steadySweepBoxes.hydCon = steady.hydCon;
    transientSweepBoxes.impDepth = transient.impDepth;
    transientSweepBoxes.hydCon = transient.hydCon;
    transientSweepBoxes.drainPor = transient.drainPor;

    const WaterTableShape shape = limit.parabolic() ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
    const QString kind = limit.kind();
    if (kind == "steady-spacing")
        return {steadyCalculate(w, SteadyMode::Spacing, steady).text};
    if (kind == "steady-dc")
        return {steadyCalculate(w, SteadyMode::DrainageCoefficient, steady).text};
    if (kind == "transient-spacing")
        return {transientCalculate(w, TransientMode::Spacing, shape, transient).text};
    if (kind == "transient-time")
        return {transientCalculate(w, TransientMode::Time, shape, transient).text};
    if (kind == "steady-sweep")
        return steadySweep(w, steadySweepBoxes).grid.cells;
    if (kind == "transient-sweep")
        return transientSweep(w, shape, transientSweepBoxes).grid.cells;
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
        WorkingVariables w;
        try {
            calculate(w, limit);
            QFAIL("the calculation was not refused");
        } catch (const CalculationError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(limit.message), qPrintable(message));
            QVERIFY2(!message.contains("nan") && !message.contains("inf"), qPrintable(message));
        }
        // The same calculation from the start values goes through on the variables the
        // refusal left, and shows what it shows on untouched ones.
        Limit valid = limit;
        valid.boxes.clear();
        WorkingVariables untouched;
        QCOMPARE(calculate(w, valid), calculate(untouched, valid));
    }
};

QTEST_APPLESS_MAIN(TestLimitsEngine)
#include "test_limits_engine.moc"
