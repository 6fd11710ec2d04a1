// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked numbers of the bundled help pages against the engine. Each example of a page
// is an element with data-example (its kind) and an id; its inputs are spans with
// data-input, its worked numbers spans with data-check. Inputs it does not give are the
// window's start values; data-start says that the inputs it gives are start values too.
// data-units="metric" gives its inputs and worked numbers in metric units (m, m/day, mm/day),
// and the start values as a switch to metric converts them.
// A number written with n decimals must lie within half a unit of its last decimal of
// the engine's value; a "shown" text must be what the window shows.
#include "common/calculation_error.h"
#include "drainage/box_sets.h"
#include "drainage/equivalent_depth.h"
#include "drainage/steady.h"
#include "drainage/transient.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

using namespace quarnel;

namespace {

// A page whose example cannot be read as written: an unknown input, or a start value that is not one.
struct PageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One marked element as the page writes it. The texts stay unparsed: typed() turns the inputs into
// box texts, and the test reads the checks as numbers or compares them as text.
struct Example {
    QString page;
    QString kind;
    QString id;
    bool start = false;
    UnitSystem units = UnitSystem::Us;
    // Lists rather than maps keep page order and repeats. Of two inputs with the same name the
    // later one wins in typed(), and everyMarkedNumberBelongsToAnExample can count each span.
    QList<QPair<QString, QString>> inputs;
    QList<QPair<QString, QString>> checks;
};

// A missing page ends the whole test program through qFatal, since the data functions call this
// while they are still building their rows and have no test to fail.
QString readPage(const QString& name)
{
    QFile file(QStringLiteral(QUARNEL_DOCS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// Gives pairs of attribute value and trimmed text, in page order: <span data-check="m">3</span>
// yields "m" and "3". The text may not contain a tag, so a span with markup inside it is not
// matched, and neither is one whose attribute is empty.
QList<QPair<QString, QString>> spans(const QString& html, const QString& attribute)
{
    const QRegularExpression span(
        QStringLiteral("<span\\b[^>]*\\b%1=\"([^\"]+)\"[^>]*>([^<]*)</span>").arg(attribute));
    QList<QPair<QString, QString>> found;
    for (const QRegularExpressionMatch& match : span.globalMatch(html))
        found.append({match.captured(1), match.captured(2).trimmed()});
    return found;
}

// An absent attribute gives a null text, which compares equal to an empty one, so callers cannot
// tell the two apart.
QString attributeOf(const QString& attributes, const QString& name)
{
    const QRegularExpression pattern(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch match = pattern.match(attributes);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Every element that carries data-example, up to its closing tag (examples hold no
// element of their own kind).
QList<Example> examplesOf(const QString& page)
{
    const QString html = readPage(page);
    // Captures the tag name, which is needed to find the matching end, and the whole attribute
    // list, so that the other attributes may stand before or after data-example.
    const QRegularExpression opening(QStringLiteral("<(\\w+)\\b([^>]*\\bdata-example=\"[^\"]*\"[^>]*)>"));
    QList<Example> examples;
    for (const QRegularExpressionMatch& match : opening.globalMatch(html)) {
        const QString tag = match.captured(1);
        // The search starts behind the opening tag and takes the first closing tag of that name,
        // so an inner element with the same tag would cut the example short.
        const qsizetype end = html.indexOf(QStringLiteral("</") + tag + '>', match.capturedEnd());
        if (end < 0)
            qFatal("%s: example without its closing tag", qPrintable(page));
        const QString inner = html.mid(match.capturedEnd(), end - match.capturedEnd());
        Example example;
        example.page = page;
        example.kind = attributeOf(match.captured(2), QStringLiteral("data-example"));
        example.id = attributeOf(match.captured(2), QStringLiteral("id"));
        // Exactly "yes" counts; any other value leaves the example free to differ from the start
        // values.
        example.start = attributeOf(match.captured(2), QStringLiteral("data-start")) == QLatin1String("yes");
        example.units =
            attributeOf(match.captured(2), QStringLiteral("data-units")) == QLatin1String("metric")
                ? UnitSystem::Metric
                : UnitSystem::Us;
        example.inputs = spans(inner, QStringLiteral("data-input"));
        example.checks = spans(inner, QStringLiteral("data-check"));
        examples.append(example);
    }
    return examples;
}

// The data functions of the tests that scan for examples loop over this list, so a new page with
// worked numbers is checked once its name is added here.
const QStringList PagesWithExamples{"steady.htm", "transient.htm", "soils.htm"};

// What the engine gives for one worked number: a value, or the text the window shows.
struct Expected {
    // Stays 0 when isText is set; the test then compares the text and does not look at the value.
    double value = 0;
    QString text;
    bool isText = false;
};
using Results = std::map<QString, Expected>;

void put(Results& results, const QString& key, double value)
{
    results[key] = {value, {}, false};
}
// Trimmed because spans() trims what the page says, so that blanks at the ends do not make the two
// differ.
void putText(Results& results, const QString& key, const std::string& text)
{
    results[key] = {0, QString::fromStdString(text).trimmed(), true};
}

// The box texts of the example: the start values in its units with the example's inputs
// typed over them.
struct Boxes {
    // The member initialisers below have already filled the boxes with the start values in US
    // units when this body runs, so it has just to convert them in place.
    explicit Boxes(UnitSystem units)
    {
        // Converts from US units whatever the example uses, because that is how the start texts
        // come. Texts that are not passed through here stay as the start functions give them.
        const auto in = [units](std::string& text, Quantity quantity) {
            text = convertBoxText(text, quantity, UnitSystem::Us, units);
        };
        for (std::string* box :
             {&steady.drainDepth, &steady.impDepth, &steady.midDepth, &steady.spacing, &transient.drainDepth,
              &transient.impDepth, &transient.initialDepth, &transient.finalDepth, &transient.spacing})
            in(*box, Quantity::Length);
        in(steady.hydCon, Quantity::Conductivity);
        in(transient.hydCon, Quantity::Conductivity);
        in(steady.dCoeff, Quantity::DrainageCoefficient);
        // The calculations get the unit system along with the texts; without this the converted
        // texts would be paired with the units the start values came with.
        steady.units = units;
        transient.units = units;
    }
    SteadyBoxes steady = steadyStartValues();
    TransientBoxes transient = transientStartValues();
    WaterTableShape shape = WaterTableShape::Elliptic;
};

// Which boxes each input names; the start value of each box is there to compare with.
Boxes typed(const Example& example)
{
    Boxes boxes(example.units);
    // An untouched second set, because boxes is overwritten input by input and could no longer
    // tell what the window starts with.
    const Boxes start(example.units);
    for (const auto& [name, text] : example.inputs) {
        const std::string value = text.toStdString();
        // Pairs of the box to write and its start text. An input that both tabs have, such as the
        // drain depth, gets two targets, so the steady and transient calculations see the same
        // value.
        std::vector<std::pair<std::string*, std::string>> targets;
        if (name == "drain-depth")
            targets = {{&boxes.steady.drainDepth, start.steady.drainDepth},
                       {&boxes.transient.drainDepth, start.transient.drainDepth}};
        else if (name == "imp-depth")
            targets = {{&boxes.steady.impDepth, start.steady.impDepth},
                       {&boxes.transient.impDepth, start.transient.impDepth}};
        else if (name == "hydcon")
            targets = {{&boxes.steady.hydCon, start.steady.hydCon},
                       {&boxes.transient.hydCon, start.transient.hydCon}};
        else if (name == "mid-depth")
            targets = {{&boxes.steady.midDepth, start.steady.midDepth}};
        else if (name == "dcoeff")
            targets = {{&boxes.steady.dCoeff, start.steady.dCoeff}};
        else if (name == "spacing")
            targets = {{&boxes.steady.spacing, start.steady.spacing},
                       {&boxes.transient.spacing, start.transient.spacing}};
        else if (name == "initial-depth")
            targets = {{&boxes.transient.initialDepth, start.transient.initialDepth}};
        else if (name == "final-depth")
            targets = {{&boxes.transient.finalDepth, start.transient.finalDepth}};
        else if (name == "drainpor")
            targets = {{&boxes.transient.drainPor, start.transient.drainPor}};
        else if (name == "time")
            targets = {{&boxes.transient.time, start.transient.time}};
        else if (name == "k-below") {
            // Naming this input is what switches the steady design to two layers; engineResults
            // then takes the two-layer equation for the steps.
            boxes.steady.twoLayers = true;
            targets = {{&boxes.steady.hydConBelow, start.steady.hydConBelow}};
        } else if (name == "radius" || name == "drain-size" || name == "envelope") {
            // A radius given on the page, typed or from the drain, on both tabs.
            for (RadiusBoxes* radius : {&boxes.steady.radius, &boxes.transient.radius}) {
                if (name == "radius") {
                    radius->choice = RadiusChoice::Typed;
                    radius->radius = value;
                } else {
                    // Either the drain size or the envelope makes this choice, so a page may give
                    // one and leave the other at its start text.
                    radius->choice = RadiusChoice::FromDrain;
                    (name == "drain-size" ? radius->drainSize : radius->envelope) = value;
                }
            }
            // Refused outright instead of compared, as the start radius is neither typed nor taken
            // from a drain.
            if (example.start)
                throw PageError("the window starts with the standard radius");
            // The radius boxes are already written and have no start text to compare with, so the
            // loop over targets is skipped.
            continue;
        } else if (name == "shape") {
            if (text != "elliptic" && text != "parabolic")
                throw PageError("the shape " + text.toStdString() + " is neither elliptic nor parabolic");
            if (example.start && text != "elliptic")
                throw PageError("the window starts with the elliptic shape");
            // The shape is not a box of either tab; engineResults hands it to the transient
            // calculation as an argument of its own.
            boxes.shape = text == "elliptic" ? WaterTableShape::Elliptic : WaterTableShape::Parabolic;
            continue;
        } else {
            // A misspelt input would otherwise leave its box at the start value, and the example
            // would be worked with numbers the page does not state.
            throw PageError("unknown input " + name.toStdString());
        }
        for (auto& [box, startText] : targets) {
            // Compares texts, not numbers, so "4.0" does not pass for "4". For an input on both
            // tabs each tab's start text is compared in turn.
            if (example.start && value != startText)
                throw PageError(name.toStdString() + " is " + value + ", but the window starts with " +
                                startText);
            *box = value;
        }
    }
    return boxes;
}

// Rounded to single precision and then widened, which gives about 3.14159274 instead of
// 3.14159265.
const double Pi = static_cast<float>(4.0 * std::atan(1.0));

// The steps of a spacing iteration, one equation at a time on the engine's equivalent
// depth, so that the pages' tables of steps can be checked; its last spacing must be the
// engine's own. The lengths are given in ft times `length` (1, or 0.3048 for metres).
void spacingSteps(Results& results, const DesignValues& w, int steps,
                  const std::function<double(float de)>& squareOf, double length)
{
    // The iteration starts at 100 ft, also for a metric example: it runs in ft throughout, and
    // lengths are converted just when they are stored.
    float spacing = 100;
    for (int k = 1; k <= steps; ++k) {
        const QString step = QString::number(k);
        EquivalentDepthTrace trace;
        // The depth for the spacing of the step before, not for the new one; the trace hands back
        // the x that belongs to it.
        const float de = effdpt2(w.DrainToImp, spacing, w.Radius, &trace);
        const double logTerm = std::log(spacing / (Pi * w.Radius));
        put(results, "x-" + step, trace.x);
        // Found backwards from the depth: de = Pi L / (8 (ln(L / (Pi r)) + F)), solved for F. With
        // L = 100, de = 1 and a logarithm of 2, F is 39.27 - 2 = 37.27.
        put(results, "F-" + step, Pi * spacing / 8.0 / de - logTerm);
        put(results, "log-" + step, logTerm);
        put(results, "de-" + step, de * length);
        // The square is rounded to single precision before the root is taken and the root is
        // rounded again; the next step goes on from that rounded spacing.
        const float next =
            static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(squareOf(de)))));
        put(results, "spacing-" + step, next * length);
        // Has to be stored before spacing is replaced, or the change would come out as zero.
        put(results, "change-" + step, std::fabs(double(next) - double(spacing)) * length);
        spacing = next;
    }
    // Ties these steps to the engine: if the start, the equation or the step count differed, the
    // last spacing would miss. The margin is one part in a million, under 0.0001 ft at 77 ft. A
    // failure here leaves this function alone, and the caller runs on.
    QCOMPARE_LE(std::fabs(double(spacing) - double(w.Spacing)), 1e-6 * double(w.Spacing));
}

// Zero when the water table has not fallen, and growing without bound as m nears 0. The ratio has
// no unit as long as the three lengths share one. For m0 = 3, m = 2 and de = 0.9 it is ln(11.4 /
// 9.6), about 0.172.
double ellipticLog(double m0, double m, double de)
{
    return std::log(m0 * (2 * de + m) / (m * (2 * de + m0)));
}
// Does not depend on the equivalent depth. For m0 = 3 and m = 2 it is ln 1.74, about 0.554; with m
// equal to m0 it is still ln 1.16, not zero.
double parabolicLog(double m0, double m)
{
    return std::log(1.16 * m0 / m);
}

// The G of the transient pages. The parabolic shape ignores de, so its G is the same at each step
// of an iteration.
double drawdownLog(const DesignValues& w, WaterTableShape shape, double de)
{
    return shape == WaterTableShape::Elliptic ? ellipticLog(w.WtHeight0, w.WtHeight, de)
                                              : parabolicLog(w.WtHeight0, w.WtHeight);
}

// Runs the calculation the example's kind names and collects under its key whatever a data-check
// may ask for. Throws PageError for an unreadable example, and lets the engine's CalculationError
// through to the test.
Results engineResults(const Example& example)
{
    // Comes before the kind is looked at, so a start-values example has its inputs compared with
    // the window although it calculates nothing.
    const Boxes boxes = typed(example);
    // A length the engine holds in ft, in the example's units.
    const double length = fromUs(Quantity::Length, example.units, 1.0);
    Results results;
    if (example.kind == "steady-spacing") {
        const SteadyResult r = steadyCalculate(SteadyMode::Spacing, boxes.steady);
        const DesignValues& w = r.values;
        put(results, "m", w.WtHeight * length);
        put(results, "d", w.DrainToImp * length);
        put(results, "q-ft", w.DCoeffFtPerDay);
        // Both forms of the coefficient are offered whatever the example's units: 0.375 in/day is
        // 0.03125 ft/day or 0.009525 m/day.
        put(results, "q-m", w.DCoeffFtPerDay * MetresPerFoot);
        put(results, "steps", r.steps);
        put(results, "r", w.Radius * length);
        putText(results, "shown", r.text);
        spacingSteps(
            results, w, r.steps,
            [&](float de) {
                const double m = w.WtHeight;
                // The lower conductivity goes with the flow through de, the upper one with the
                // flow above the drains. With both equal this becomes the single-layer equation
                // below.
                if (w.twoLayers())
                    return (8.0 * double(w.HydConBelow) * de * m + 4.0 * double(w.HydCon) * m * m) /
                           double(w.DCoeffFtPerDay);
                // With K = 3.152, m = 3, de = 0.9 and q = 0.03125 the square is 37.824 * 4.8 /
                // 0.03125, about 5810, a spacing of some 76 ft.
                return double(w.HydCon) * 4.0 * m * (2.0 * de + m) / double(w.DCoeffFtPerDay);
            },
            length);
    } else if (example.kind == "steady-coefficient") {
        const SteadyResult r = steadyCalculate(SteadyMode::DrainageCoefficient, boxes.steady);
        const DesignValues& w = r.values;
        put(results, "de", w.EqDepth * length);
        const float q = r.coefficientInPerDay;
        put(results, "q-in", q);
        // The engine reports this coefficient in inches per day, so the other units are worked out
        // from it: 0.375 / 12 = 0.03125 ft/day, and 0.375 * 25.4 = 9.525 mm/day.
        put(results, "q-ft", q / 12.0);
        put(results, "q-mm", q * MillimetresPerInch);
        put(results, "q-m", q * MillimetresPerInch / 1000.0);
        putText(results, "shown", r.text);
    } else if (example.kind == "transient-spacing") {
        const TransientResult r = transientCalculate(TransientMode::Spacing, boxes.shape, boxes.transient);
        const DesignValues& w = r.values;
        put(results, "m0", w.WtHeight0 * length);
        put(results, "m", w.WtHeight * length);
        put(results, "d", w.DrainToImp * length);
        put(results, "steps", r.steps);
        put(results, "r", w.Radius * length);
        putText(results, "shown", r.text);
        spacingSteps(
            results, w, r.steps,
            [&](float de) {
                // With K = 3.152, de = 0.9, one day, a porosity of 0.076 and G = 0.172 the square
                // is 28.368 / 0.076 / 0.172, about 2170, a spacing of some 47 ft.
                return double(w.HydCon) * 10.0 * de * double(w.DrainTime) / double(w.DrainPor) /
                       drawdownLog(w, boxes.shape, de);
            },
            length);
        for (int k = 1; k <= r.steps; ++k)
            put(results, "G-" + QString::number(k),
                drawdownLog(w, boxes.shape, results["de-" + QString::number(k)].value));
    } else if (example.kind == "transient-time") {
        const TransientResult r = transientCalculate(TransientMode::Time, boxes.shape, boxes.transient);
        const DesignValues& w = r.values;
        put(results, "m0", w.WtHeight0 * length);
        put(results, "m", w.WtHeight * length);
        put(results, "d", w.DrainToImp * length);
        put(results, "de", w.EqDepth * length);
        put(results, "G", drawdownLog(w, boxes.shape, w.EqDepth));
        // Days in both unit systems, hence no conversion.
        put(results, "time", w.DrainTime);
        putText(results, "shown", r.text);
    } else if (example.kind == "design") {
        // One set of inputs feeds both tabs, and just the two shown texts can be checked; a page
        // that wants the steps needs an example of a spacing kind.
        putText(results, "steady-shown", steadyCalculate(SteadyMode::Spacing, boxes.steady).text);
        putText(results, "transient-shown",
                transientCalculate(TransientMode::Spacing, boxes.shape, boxes.transient).text);
    } else if (example.kind != "start-values") {
        // A start-values example passes by here and returns no results, its whole check having
        // been done in typed().
        throw PageError("unknown kind of example " + example.kind.toStdString());
    }
    return results;
}

// Half a unit of the last decimal written.
double tolerance(const QString& text)
{
    // "0.375" has three decimals and allows 0.0005 either way; "77" has none and allows 0.5. The
    // tiny extra factor keeps a value exactly on the border from failing by rounding in the
    // subtraction.
    const qsizetype point = text.indexOf('.');
    const int decimals = point < 0 ? 0 : int(text.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
}

} // namespace

// Lets an Example travel through a test data column. The macro has to stand outside every
// namespace, hence its place between the helpers and the class.
Q_DECLARE_METATYPE(Example)

class TestWorkedExamples : public QObject {
    Q_OBJECT

  private slots:
    void eachWorkedNumberIsWhatTheEngineComputes_data()
    {
        QTest::addColumn<Example>("example");
        for (const QString& page : PagesWithExamples)
            for (const Example& example : examplesOf(page))
                QTest::newRow(qPrintable(page + " " + example.id)) << example;
    }

    void eachWorkedNumberIsWhatTheEngineComputes()
    {
        QFETCH(Example, example);
        // Without data-start typed() would compare nothing and the example would pass unchecked.
        // Worked numbers are ruled out because engineResults has none to give for this kind.
        if (example.kind == "start-values") {
            QVERIFY2(example.start, "an example of the start values must say so with data-start");
            QVERIFY(example.checks.isEmpty());
        } else {
            QVERIFY2(!example.checks.isEmpty(), "an example without a worked number");
        }
        Results results;
        try {
            results = engineResults(example);
        } catch (const CalculationError& error) {
            QFAIL(qPrintable(QStringLiteral("the engine refuses the example's inputs: ") + error.what()));
        } catch (const PageError& error) {
            QFAIL(error.what());
        }
        // A failed comparison inside spacingSteps returns from there and not from this test, so it
        // has to be asked for before the numbers are compared.
        if (QTest::currentTestFailed())
            return;
        for (const auto& [key, written] : example.checks) {
            const auto found = results.find(key);
            // Catches a misspelt key, and also a table row too many: "de-6" does not exist when
            // the engine needed five steps.
            QVERIFY2(found != results.end(), qPrintable("no such worked number: " + key));
            const Expected& expected = found->second;
            if (expected.isText) {
                QVERIFY2(written == expected.text, qPrintable(key + ": the page says " + written +
                                                              ", the window shows " + expected.text));
                continue;
            }
            bool isNumber = false;
            const double value = written.toDouble(&isNumber);
            QVERIFY2(isNumber, qPrintable(key + ": not a number: " + written));
            // Written so that a result that is not a number fails too, since a comparison with NaN
            // is false.
            QVERIFY2(std::fabs(value - expected.value) <= tolerance(written),
                     qPrintable(QStringLiteral("%1: the page says %2, the engine gives %3")
                                    .arg(key, written, QString::number(expected.value, 'g', 9))));
        }
    }

    // A worked number outside an example would go unchecked.
    void everyMarkedNumberBelongsToAnExample_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& page : PagesWithExamples)
            QTest::newRow(qPrintable(page)) << page;
    }

    void everyMarkedNumberBelongsToAnExample()
    {
        QFETCH(QString, page);
        const QString html = readPage(page);
        qsizetype inExamples = 0;
        for (const Example& example : examplesOf(page))
            inExamples += example.inputs.size() + example.checks.size();
        // Counts the same kind of span over the whole page and inside the examples. A span outside
        // makes the left side larger; an example nested in another would be counted twice on the
        // right.
        QCOMPARE(spans(html, "data-input").size() + spans(html, "data-check").size(), inExamples);
    }

    void theHelpPagesWorkEachCalculation_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shape");
        // The empty shape of the steady rows matches an example that has no shape input.
        QTest::newRow("steady spacing") << "steady.htm"
                                        << "steady-spacing"
                                        << "";
        QTest::newRow("steady coefficient") << "steady.htm"
                                            << "steady-coefficient"
                                            << "";
        QTest::newRow("elliptic spacing") << "transient.htm"
                                          << "transient-spacing"
                                          << "elliptic";
        QTest::newRow("parabolic spacing") << "transient.htm"
                                           << "transient-spacing"
                                           << "parabolic";
        QTest::newRow("elliptic time") << "transient.htm"
                                       << "transient-time"
                                       << "elliptic";
        QTest::newRow("parabolic time") << "transient.htm"
                                        << "transient-time"
                                        << "parabolic";
    }

    // A worked example of each, with the whole table of steps of a spacing iteration.
    void theHelpPagesWorkEachCalculation()
    {
        QFETCH(QString, page);
        QFETCH(QString, kind);
        QFETCH(QString, shape);
        bool seen = false;
        for (const Example& example : examplesOf(page)) {
            const auto shapeInput = std::find_if(example.inputs.begin(), example.inputs.end(),
                                                 [](const auto& input) { return input.first == "shape"; });
            // Taken from the page's own input, not from the default in Boxes: a transient example
            // that leaves the shape out is worked as elliptic but does not count for the elliptic
            // row.
            const QString exampleShape = shapeInput == example.inputs.end() ? QString() : shapeInput->second;
            if (example.kind != kind || exampleShape != shape)
                continue;
            seen = true;
            std::set<QString> keys;
            for (const auto& check : example.checks)
                keys.insert(check.first);
            QVERIFY2(keys.count("shown"), qPrintable(example.id));
            // The coefficient and time calculations have no table of steps to be complete.
            if (!kind.endsWith("-spacing"))
                continue;
            Results results;
            try {
                // The page cannot say how many rows its table should have, so the engine is run
                // again for its step count.
                results = engineResults(example);
            } catch (const std::exception& error) {
                QFAIL(error.what()); // the example itself fails in eachWorkedNumberIsWhatTheEngineComputes
            }
            // Three steps call for nine keys, "de-1" to "change-3". The x, F, log and G columns
            // may be left out; where a page has them, the first test checks their values.
            for (int k = 1; k <= int(results.at("steps").value); ++k)
                for (const char* column : {"de-", "spacing-", "change-"})
                    QVERIFY2(keys.count(QString(column) + QString::number(k)),
                             qPrintable(example.id + ": step " + QString::number(k) + " lacks " + column));
        }
        // Fails when the page has no example of this kind and shape, in which case the loop has
        // checked nothing.
        QVERIFY(seen);
    }
};

// No application object is created; the tests read files, match texts and calculate, and need no
// event loop.
QTEST_APPLESS_MAIN(TestWorkedExamples)
#include "test_worked_examples.moc"
