// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundled document set as the panes find it: every address a soil selection forms
// (but the maps, which are not bundled) and every start and help page resolves through the
// panes' own lookup; the generated pages show the catalogue's values and the spacings the
// window computes for each soil; and no page needs anything outside the set.
#include "soils/catalogue.h"
#include "soils/selection.h"
#include "ui/document_pane.h"
#include "ui/document_viewer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

using namespace quarnel;

namespace {

const QString DocsDir = QDir::cleanPath(QStringLiteral(QUARNEL_DOCS_DIR));

const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

SoilSelection chosen(int index)
{
    return selectSoilByIndex(catalogue(), index, DocsDir.toStdString());
}

// The local file an address leads to, or an empty text.
QString resolvedFile(const QString& address)
{
    const ResolvedAddress resolved = resolveDocumentAddress(address);
    return resolved.found && resolved.url.isLocalFile() ? resolved.url.toLocalFile() : QString();
}

bool isInDocs(const QString& file)
{
    return QDir::cleanPath(file).startsWith(DocsDir + '/');
}

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The spacings the window shows after choosing a soil and clicking Calculate with the
// start design (drains at 4 ft; steady: water table 1 ft deep midway, 0.375 in/day;
// transient: from 1 ft to 2 ft deep in 1 day, elliptic), for each set of soil values in
// the catalogue. Worked out from the design equations apart from the program; Drummer
// (3.152 ft/day over a layer at 4.986876 ft) gives 77 and 47.
struct StartDesign {
    float impDepth;
    float hydCon;
    float drainPor;
    const char* steady;
    const char* transient;
};

constexpr StartDesign StartDesigns[] = {
    {4.986876f, 0.1019685f, 0.052f, "13", "10"},  // Clarence and 5 more
    {4.986876f, 0.1236221f, 0.0473f, "15", "11"}, // Swygert
    {4.986876f, 0.3866142f, 0.055f, "26", "19"},  // Creal and 8 more
    {4.986876f, 0.7476378f, 0.0473f, "37", "29"}, // Banlic and 14 more
    {4.986876f, 0.864567f, 0.063f, "40", "27"},   // Selma
    {4.986876f, 1.091339f, 0.09109f, "45", "25"}, // Hartsburg and 4 more
    {4.986876f, 1.228346f, 0.105f, "48", "24"},   // Andres and 47 more
    {4.986876f, 1.444488f, 0.0472f, "52", "40"},  // Harpster and 1 more
    {4.986876f, 1.570866f, 0.076f, "54", "33"},   // Canisteo and 25 more
    {4.986876f, 2.018504f, 0.125f, "61", "29"},   // Blake and 2 more
    {4.986876f, 3.152f, 0.076f, "77", "47"},      // Drummer
    {4.986876f, 4.727165f, 0.04f, "94", "79"},    // Birds and 2 more
    {4.986876f, 6.096063f, 0.1206f, "107", "52"}, // Belknap and 9 more
    {5.085302f, 0.5409449f, 0.0263f, "32", "33"}, // Bowdre and 10 more
    {5.085302f, 1.14252f, 0.0453f, "47", "37"},   // Aholt and 8 more
    {5.347769f, 1.784646f, 0.03473f, "61", "56"}, // Calamine and 10 more
    {5.347769f, 2.368898f, 0.0591f, "71", "49"},  // Atterberry and 2 more
    {5.413386f, 2.38189f, 0.03663f, "71", "63"},  // Milford
    {5.577428f, 0.02952756f, 0.0484f, "7", "5"},  // Booker and 8 more
    {6.003937f, 0.892126f, 0.065f, "46", "30"},   // Ashkum
    {6.003937f, 1.211024f, 0.127f, "54", "25"},   // Ambraw and 11 more
    {6.56168f, 4.086614f, 0.153f, "108", "45"},   // Algansee and 6 more
    {6.56168f, 8.346457f, 0.0811f, "156", "93"},  // Adrian muck and 7 more
    {6.692914f, 0.3228346f, 0.051f, "28", "20"},  // Brooklyn and 29 more
};

const StartDesign* startDesignFor(std::size_t soil)
{
    for (const StartDesign& design : StartDesigns)
        if (design.impDepth == catalogue().SoilImpDepth[soil] &&
            design.hydCon == catalogue().SoilHydCon[soil] &&
            design.drainPor == catalogue().SoilDrainPor[soil])
            return &design;
    return nullptr;
}

QString withoutTags(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&")).trimmed();
}

// The blocks of a page that describe one soil each (table rows or sections), by number,
// and within each the texts of its elements marked with data-value.
std::map<QString, std::map<QString, QString>> soilBlocks(const QString& html)
{
    std::map<QString, std::map<QString, QString>> blocks;
    const QRegularExpression block(QStringLiteral("<(tr|section) data-soil=\"(\\d+)\">(.*?)</\\1>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression value(
        QStringLiteral("<(\\w+)\\b[^>]*\\bdata-value=\"([^\"]+)\"[^>]*>(.*?)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& match : block.globalMatch(html)) {
        auto& values = blocks[match.captured(2)];
        for (const QRegularExpressionMatch& marked : value.globalMatch(match.captured(3)))
            values[marked.captured(2)] = withoutTags(marked.captured(3));
    }
    return blocks;
}

// The generated pages, by relative address, with the catalogue indices of the soils each
// must show: a group page all soils of its group, a soil's own page and a description
// page the soils that lead to it.
std::map<QString, QList<int>> generatedPages()
{
    std::map<QString, QList<int>> pages;
    for (int i = 1; i <= SoilCount; ++i) {
        const SoilSelection relative = selectSoilByIndex(catalogue(), i, "");
        const std::string& group = catalogue().SoilGroup[static_cast<std::size_t>(i)];
        pages[QString::fromStdString("\\temp\\" + group + ".htm")].append(i);
        if (relative.recommendationAddress != "\\temp\\" + group + ".htm")
            pages[QString::fromStdString(relative.recommendationAddress)].append(i);
        pages[QString::fromStdString(relative.descriptionAddress)].append(i);
    }
    return pages;
}

} // namespace

class TestDocumentSet : public QObject {
    Q_OBJECT

  private slots:
    void everySoilsDocumentsResolveButItsMap_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 1; i <= SoilCount; ++i)
            QTest::newRow(catalogue().SoilName[static_cast<std::size_t>(i)].c_str()) << i;
    }

    void everySoilsDocumentsResolveButItsMap()
    {
        QFETCH(int, index);
        const SoilSelection soil = chosen(index);
        for (const std::string& address : {soil.recommendationAddress, soil.descriptionAddress}) {
            const QString file = resolvedFile(QString::fromStdString(address));
            QVERIFY2(!file.isEmpty(), address.c_str());
            QVERIFY2(isInDocs(file), qPrintable(file));
        }
        // No county map is bundled: the map pane shows its own message.
        QVERIFY2(!resolveDocumentAddress(QString::fromStdString(soil.mapAddress)).found,
                 soil.mapAddress.c_str());
    }

    void theStartAndHelpPagesResolve_data()
    {
        QTest::addColumn<QString>("address");
        for (const char* name : {"general.htm", "soilreg.jpg", "steady.htm", "transient.htm"})
            QTest::newRow(name) << DocsDir + '\\' + name;
        if (QByteArray(SoilsRolePageAddress).isEmpty())
            QTest::newRow("soils page") << soilsRolePage();
    }

    void theStartAndHelpPagesResolve()
    {
        QFETCH(QString, address);
        const QString file = resolvedFile(address);
        QVERIFY2(!file.isEmpty(), qPrintable(address));
        QVERIFY2(isInDocs(file), qPrintable(file));
        if (file.endsWith(".jpg")) {
            QImageReader picture(file);
            QCOMPARE(picture.format(), QByteArray("jpeg"));
            QVERIFY(picture.canRead());
            QVERIFY(picture.size().width() >= 200 && picture.size().height() >= 100);
        } else {
            QVERIFY(readFile(file).contains("<h1"));
        }
    }

    // Not the document root's: a full document set holds no soils page.
    void theSoilsPageIsTheBundledOne()
    {
        if (!QByteArray(SoilsRolePageAddress).isEmpty())
            QSKIP("the build names its own soils page");
        QCOMPARE(soilsRolePage(), DocsDir + "/soils.htm");
    }

    void eachGeneratedPageShowsItsSoils_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QList<int>>("soils");
        for (const auto& [address, soils] : generatedPages())
            QTest::newRow(qPrintable(address)) << address << soils;
    }

    void eachGeneratedPageShowsItsSoils()
    {
        QFETCH(QString, address);
        QFETCH(QList<int>, soils);
        const QString html = readFile(resolvedFile(DocsDir + address));
        QVERIFY2(!html.isEmpty(), qPrintable(address));
        QVERIFY(html.contains("program's own soil catalogue"));
        QVERIFY(html.contains("\"Specify Data Path\""));

        const auto blocks = soilBlocks(html);
        std::set<QString> expectedNumbers;
        for (const int index : soils) {
            const auto at = static_cast<std::size_t>(index);
            const QString number = QString::number(catalogue().SoilNumber[at]);
            expectedNumbers.insert(number);
            const QString name = QString::fromStdString(catalogue().SoilName[at]);
            QVERIFY2(html.contains(name.toHtmlEscaped()), qPrintable(name));
            const auto block = blocks.find(number);
            QVERIFY2(block != blocks.end(), qPrintable(name + " is not on the page"));
            const auto& values = block->second;
            const auto value = [&](const char* key) {
                const auto found = values.find(key);
                return found == values.end() ? QString() : found->second;
            };
            QCOMPARE(value("number"), number);
            if (values.count("name"))
                QCOMPARE(value("name"), name);
            if (values.count("group"))
                QCOMPARE(value("group"), QString::fromStdString(catalogue().SoilGroup[at]));
            // The texts are the shortest decimals of the catalogue's singles: they read back exactly.
            const auto same = [&](const char* key, float stored) {
                bool isNumber = false;
                const float shown = value(key).toFloat(&isNumber);
                return isNumber && shown == stored;
            };
            QVERIFY2(same("hydcon", catalogue().SoilHydCon[at]), qPrintable(value("hydcon")));
            QVERIFY2(same("drainpor", catalogue().SoilDrainPor[at]), qPrintable(value("drainpor")));
            QVERIFY2(same("impdepth", catalogue().SoilImpDepth[at]), qPrintable(value("impdepth")));
            const StartDesign* design = startDesignFor(at);
            QVERIFY2(design, qPrintable(name + ": its soil values have no start design worked out"));
            QCOMPARE(value("steady"), QString(design->steady));
            QCOMPARE(value("transient"), QString(design->transient));
        }
        std::set<QString> shownNumbers;
        for (const auto& [number, values] : blocks)
            shownNumbers.insert(number);
        QVERIFY2(shownNumbers == expectedNumbers, "the page shows soils that do not lead to it");
    }

    void everyPageStandsOnItsOwn_data()
    {
        QTest::addColumn<QString>("file");
        QDirIterator pages(DocsDir, {"*.htm", "*.html"}, QDir::Files, QDirIterator::Subdirectories);
        while (pages.hasNext()) {
            const QString file = pages.next();
            QTest::newRow(qPrintable(QDir(DocsDir).relativeFilePath(file))) << file;
        }
    }

    // No scripts, nothing from the web, and every link and picture within the set; the
    // shared stylesheet on every page.
    void everyPageStandsOnItsOwn()
    {
        QFETCH(QString, file);
        const QString html = readFile(file);
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(!html.contains("<script", Qt::CaseInsensitive));
        QVERIFY(!html.contains("style=", Qt::CaseInsensitive));
        const QRegularExpression reference(QStringLiteral("\\b(href|src)=\"([^\"]*)\""));
        bool styled = false;
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            const QUrl url(match.captured(2));
            QVERIFY2(url.isRelative() && !match.captured(2).startsWith("//"), qPrintable(match.captured(2)));
            const QString target = QDir::cleanPath(
                QFileInfo(file).dir().filePath(QUrl::fromPercentEncoding(url.path().toUtf8())));
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(match.captured(2) + " leads nowhere"));
            QVERIFY2(isInDocs(target), qPrintable(target));
            styled = styled || target == DocsDir + "/quarnel.css";
        }
        QVERIFY2(styled, "the page does not use the shared stylesheet");
    }
};

QTEST_GUILESS_MAIN(TestDocumentSet)
#include "test_document_set.moc"
