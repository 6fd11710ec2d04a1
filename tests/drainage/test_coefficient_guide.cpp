// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The guide table on its own: every degree and crop, the texts that name no degree, the
// shape every range text has, and every range in mm/day.
#include "drainage/coefficient_guide.h"

#include <QRegularExpression>
#include <QtTest>

using quarnel::Crop;

// Lets a Crop be a column of test data; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(quarnel::Crop)

namespace {

// Copies by length, so the view need not end in a null character. The copy also gives QCOMPARE two
// QStrings to print when they differ.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

} // namespace

class TestGuideTable : public QObject {
    Q_OBJECT

  private slots:
    // Checked by index, because a plain search for the names would not notice a changed order.
    void listsTheDegreesInOrder()
    {
        QCOMPARE(text(quarnel::DegreeNames[0]), QString("Good surface drainage"));
        QCOMPARE(text(quarnel::DegreeNames[1]), QString("Blind inlets"));
        QCOMPARE(text(quarnel::DegreeNames[2]), QString("Surface inlets"));
        QCOMPARE(text(quarnel::GuideWarning), QString("Please pick") + QString("Degree of surface drainage"));
    }

    // Three degrees times two crops, one row each. The expected texts are compared exactly, so the
    // two blanks on either side of "to" count.
    void givesTheRangesOfEachDegreeAndCrop_data()
    {
        QTest::addColumn<QString>("degree");
        QTest::addColumn<Crop>("crop");
        QTest::addColumn<QString>("mineral");
        QTest::addColumn<QString>("organic");
        QTest::newRow("good surface drainage, field crops")
            << "Good surface drainage" << Crop::Field << "0.375  to  0.5"
            << "0.5  to  0.75";
        QTest::newRow("good surface drainage, truck crops")
            << "Good surface drainage" << Crop::Truck << "0.5  to  0.75"
            << "0.75  to  1.5";
        QTest::newRow("blind inlets, field crops (the low end is 0.5, not 1.5)")
            << "Blind inlets" << Crop::Field << "0.5  to  0.75"
            << "0.75  to  1.0";
        QTest::newRow("blind inlets, truck crops") << "Blind inlets" << Crop::Truck << "0.75  to  1.0"
                                                   << "1.5  to  2.0";
        QTest::newRow("surface inlets, field crops") << "Surface inlets" << Crop::Field << "0.5  to  1.0"
                                                     << "1.0  to  1.5";
        QTest::newRow("surface inlets, truck crops") << "Surface inlets" << Crop::Truck << "1.0  to  1.5"
                                                     << "2.0  to  4.0";
    }

    void givesTheRangesOfEachDegreeAndCrop()
    {
        QFETCH(QString, degree);
        QFETCH(Crop, crop);
        QFETCH(QString, mineral);
        QFETCH(QString, organic);
        // Held in a variable because the string_view points into its bytes; a view of a temporary
        // would dangle once the statement ended.
        const QByteArray name = degree.toUtf8();
        const auto ranges =
            quarnel::guideRanges(std::string_view(name.constData(), std::size_t(name.size())), crop);
        // Must precede the two comparisons: it leaves the test when there is no value, and reading
        // an empty optional is undefined.
        QVERIFY(ranges.has_value());
        QCOMPARE(text(ranges->mineral), mineral);
        QCOMPARE(text(ranges->organic), organic);
    }

    // Near misses that a lenient lookup would accept: one that ignored case, trimmed blanks or
    // matched prefixes would fail a row here. In the first row the quotation marks belong to the
    // text itself.
    void findsNothingForATextThatIsNotExactlyADegree_data()
    {
        QTest::addColumn<QString>("degree");
        QTest::newRow("the combo's initial text") << "\"Degree of surface drainage\"";
        QTest::newRow("empty") << "";
        QTest::newRow("other case") << "good surface drainage";
        QTest::newRow("all capitals") << "BLIND INLETS";
        QTest::newRow("trailing blank") << "Good surface drainage ";
        QTest::newRow("leading blank") << " Surface inlets";
        QTest::newRow("a prefix") << "Surface";
        QTest::newRow("longer") << "Surface inlets and more";
    }

    void findsNothingForATextThatIsNotExactlyADegree()
    {
        QFETCH(QString, degree);
        const QByteArray name = degree.toUtf8();
        const std::string_view view(name.constData(), std::size_t(name.size()));
        // Asked for both crops, so that neither can have a fallback of its own for an unknown
        // degree.
        QVERIFY(!quarnel::guideRanges(view, Crop::Field).has_value());
        QVERIFY(!quarnel::guideRanges(view, Crop::Truck).has_value());
    }

    // Each text reads "low  to  high", two blanks either side of "to".
    void everyRangeRunsUpwardsInTheSameForm()
    {
        // Anchored at both ends, so stray blanks fail. Each number needs digits on both sides of
        // the point, but how many decimals is left open, as the table holds both 0.375 and 0.5.
        const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d+)  to  (\\d+\\.\\d+)$"));
        // Walks the table's own names, so a degree added there is covered without a new row here.
        for (std::string_view degree : quarnel::DegreeNames) {
            for (Crop crop : {Crop::Field, Crop::Truck}) {
                const auto ranges = quarnel::guideRanges(degree, crop);
                QVERIFY(ranges.has_value());
                for (std::string_view range : {ranges->mineral, ranges->organic}) {
                    const auto match = form.match(text(range));
                    QVERIFY2(match.hasMatch(), qPrintable(text(range)));
                    // Compared as numbers and strictly, so a range whose ends are equal or swapped
                    // fails.
                    QVERIFY2(match.captured(1).toDouble() < match.captured(2).toDouble(),
                             qPrintable(text(degree) + ": " + text(range)));
                }
            }
        }
    }

    // Each end times 25.4 mm/in, to the tenth: 0.375 in is 9.525 mm, shown 9.5; 0.75 in is
    // 19.05 mm, a half rounded up to 19.1.
    void givesEveryRangeInMillimetres_data()
    {
        // One row for each distinct range among those expected above; the twelve entries there use
        // eight different texts. The largest is 4.0 in, which gives 101.6 mm.
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("metric");
        QTest::newRow("0.375 to 0.5") << "0.375  to  0.5"
                                      << "9.5  to  12.7";
        QTest::newRow("0.5 to 0.75") << "0.5  to  0.75"
                                     << "12.7  to  19.1";
        QTest::newRow("0.75 to 1.5") << "0.75  to  1.5"
                                     << "19.1  to  38.1";
        QTest::newRow("0.75 to 1.0") << "0.75  to  1.0"
                                     << "19.1  to  25.4";
        QTest::newRow("1.5 to 2.0") << "1.5  to  2.0"
                                    << "38.1  to  50.8";
        QTest::newRow("0.5 to 1.0") << "0.5  to  1.0"
                                    << "12.7  to  25.4";
        QTest::newRow("1.0 to 1.5") << "1.0  to  1.5"
                                    << "25.4  to  38.1";
        QTest::newRow("2.0 to 4.0") << "2.0  to  4.0"
                                    << "50.8  to  101.6";
    }
    void givesEveryRangeInMillimetres()
    {
        QFETCH(QString, us);
        QFETCH(QString, metric);
        // Named so that the characters outlive all three calls below, whichever of them takes a
        // view.
        const std::string range = us.toStdString();
        QCOMPARE(text(quarnel::metricRange(range)), metric);
        // The chosen unit leads and the other follows in brackets. For US units "0.5  to  0.75"
        // becomes "0.5  to  0.75 in/day (12.7  to  19.1 mm/day)"; for metric the two halves change
        // places.
        QCOMPARE(QString::fromStdString(quarnel::rangeInBothUnits(range, quarnel::UnitSystem::Us)),
                 us + " in/day (" + metric + " mm/day)");
        QCOMPARE(QString::fromStdString(quarnel::rangeInBothUnits(range, quarnel::UnitSystem::Metric)),
                 metric + " mm/day (" + us + " in/day)");
    }

    // No range of the table is left without its metric text.
    void everyRangeOfTheTableHasItsMetricText()
    {
        // Exactly one digit after each point, where the form for the inch ranges allows more;
        // "0.375  to  0.5" left unconverted would not match.
        const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d)  to  (\\d+\\.\\d)$"));
        for (std::string_view degree : quarnel::DegreeNames)
            for (Crop crop : {Crop::Field, Crop::Truck}) {
                const auto ranges = quarnel::guideRanges(degree, crop);
                for (std::string_view range : {ranges->mineral, ranges->organic}) {
                    const QString metric = text(quarnel::metricRange(range));
                    QVERIFY2(form.match(metric).hasMatch(), qPrintable(text(range) + " gives " + metric));
                }
            }
        // A text that is no range comes back unchanged, neither empty nor as an error.
        QCOMPARE(text(quarnel::metricRange("not a range")), QString("not a range"));
    }

    // Ties two columns of the table together: for blind inlets both read "0.75  to  1.0". Changing
    // one of the pair without the other fails here, even if its row above is changed to suit.
    void truckCropsOnMineralSoilMatchFieldCropsOnOrganicSoil()
    {
        for (std::string_view degree : quarnel::DegreeNames) {
            const auto field = quarnel::guideRanges(degree, Crop::Field);
            const auto truck = quarnel::guideRanges(degree, Crop::Truck);
            // Both lookups must succeed before either is read.
            QVERIFY(field && truck);
            QCOMPARE(text(truck->mineral), text(field->organic));
        }
    }
};

// Runs without an application object, as the tests only handle strings and a table.
QTEST_APPLESS_MAIN(TestGuideTable)
#include "test_coefficient_guide.moc"
