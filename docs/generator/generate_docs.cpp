// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the soils' pages and the catalogue picture of the bundled document set from the
// engine's catalogue and equations, so that the pages cannot disagree with the program:
//   quarnel-docs-generator OUTDIR
// It writes OUTDIR/temp/ (a page per drainage group and per soil with a page of its own),
// OUTDIR/soil series/ (a page per description stem) and OUTDIR/soilreg.jpg, replacing
// whatever those two folders held before.
#include "common/calculation_error.h"
#include "drainage/box_sets.h"
#include "soils/catalogue.h"
#include "soils/selection.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel;

namespace {

// The shortest decimal that reads back to the single-precision value: "0.076", "4.986876".
std::string decimal(float value)
{
    // to_chars does not end its text with a null, so the string is built from the range it
    // reports. The shortest form of any float fits into 32 characters.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The double quote is replaced as well, so the result can stand inside a double-quoted attribute
// as well as between tags. Escaping twice would show: "&" would become "&amp;amp;", so a text must
// pass through here once only.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Removes blanks only, no tabs or line feeds. A text of nothing but blanks returns early, since
// substr would throw on the npos position. startDesign needs this because isWholeNumber refuses a
// leading blank.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Splits at backslashes and drops empty parts, so the leading backslash of an address adds
// nothing: "\soil series\DRUMMER.html" gives "soil series" and "DRUMMER.html". A forward slash
// counts as an ordinary character.
std::vector<std::string> addressParts(std::string_view relative)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : relative) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// A relative document address of the program ("\soil series\DRUMMER.html") as a file under root.
fs::path fileUnder(const fs::path& root, std::string_view relative)
{
    // Joined part by part, so that the backslashes of an address become folders on systems that
    // use another separator.
    fs::path path = root;
    for (const std::string& part : addressParts(relative))
        path /= part;
    return path;
}

// The same address as a link from a page one folder below the root.
std::string linkFromSubfolder(std::string_view relative)
{
    // Right only for pages directly inside a folder of the root, as those in temp and soil series
    // are: "\soil series\DRUMMER.html" becomes "../soil%20series/DRUMMER.html".
    std::string link = "..";
    for (const std::string& part : addressParts(relative)) {
        link += '/';
        for (const char c : part) {
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                               c == '.' || c == '_' || c == '-';
            if (plain) {
                link += c;
            } else {
                // Holds the percent sign, two hex digits and the closing null. The cast to
                // unsigned char keeps a byte of 0x80 or more from being widened to a negative
                // number, which would print more than two digits.
                char code[4];
                std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
                link += code;
            }
        }
    }
    return link;
}

// A soil's group page: the page of a name that has no page of its own.
std::string groupPage(std::string_view group)
{
    // This address is also the measure for an own page: a soil whose recommendation address
    // differs from it is treated as having one.
    return recommendationPage({}, group);
}

// The spacing of the window's start design with this soil's values, as the window shows
// it (without the leading blank), or the message the window would give instead.
struct Designed {
    // Each text is either a trimmed spacing or an error message; nothing marks which, and
    // isWholeNumber tells them apart when a cell is written.
    std::string steady;
    std::string transient;
};

// Takes the start values of both designs and replaces only the boxes that depend on the soil, so
// the spacings of different soils can be compared with each other.
Designed startDesign(const SoilSelection& soil)
{
    Designed designed;
    SteadyBoxes steady = steadyStartValues();
    steady.impDepth = soil.boxes.steadyImpDepth;
    steady.hydCon = soil.boxes.steadyHydCon;
    // Each calculation has a try of its own: when the steady one fails, its message takes the
    // place of the spacing and the transient one is still computed.
    try {
        designed.steady = trimmed(steadyCalculate(SteadyMode::Spacing, steady).text);
    } catch (const CalculationError& error) {
        designed.steady = error.what();
    }
    TransientBoxes transient = transientStartValues();
    transient.impDepth = soil.boxes.transientImpDepth;
    transient.hydCon = soil.boxes.transientHydCon;
    // Only the transient boxes are given the drainable porosity; the steady design above takes
    // just depth and conductivity from the soil.
    transient.drainPor = soil.boxes.transientDrainPor;
    try {
        designed.transient =
            trimmed(transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, transient).text);
    } catch (const CalculationError& error) {
        designed.transient = error.what();
    }
    return designed;
}

std::string startDesignText()
{
    // Read from the same functions as in startDesign, so the sentence follows when the start
    // values change. The values are the box texts themselves and are joined in without formatting.
    const SteadyBoxes steady = steadyStartValues();
    const TransientBoxes transient = transientStartValues();
    return "The spacings are those of the window's start design with the soil's own values: steady state "
           "with drains at " +
           steady.drainDepth + " ft, the mid-drain water table at " + steady.midDepth +
           " ft and a drainage coefficient of " + steady.dCoeff + " in/day; transient with drains at " +
           transient.drainDepth + " ft and the mid-drain water table falling from " + transient.initialDepth +
           " ft to " + transient.finalDepth + " ft in " + transient.time + " day" +
           (transient.time == "1" ? "" : "s") + ". Change the design on the tabs for other spacings.";
}

// One catalogue entry reduced to what the pages and the picture show. The page builders receive
// pointers to these objects, so the vector that holds them must neither grow nor move while pages
// are being written.
struct Soil {
    int index = 0;
    std::string name;
    std::string number;
    std::string group;
    float hydCon = 0;
    float drainPor = 0;
    float impDepth = 0;
    std::string recommendation; // relative address of its recommendation page
    std::string description;    // relative address of its description page
    Designed designed;
};

std::vector<Soil> catalogueSoils(const SoilCatalogue& catalogue)
{
    std::vector<Soil> soils;
    // Soils are numbered from 1 to SoilCount inclusive, and the catalogue's arrays are read with
    // that same number, so element 0 is not used here.
    for (int i = 1; i <= SoilCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // An empty document root leaves the relative addresses that the window appends to its root.
        const SoilSelection selection = selectSoilByIndex(catalogue, i, "");
        // The values are matched to the fields of Soil by position. Swapping two fields of the
        // same type, such as hydCon and drainPor, would still compile and put the wrong numbers on
        // the pages.
        soils.push_back({i, selection.name, selection.numberText, catalogue.SoilGroup[at],
                         catalogue.SoilHydCon[at], catalogue.SoilDrainPor[at], catalogue.SoilImpDepth[at],
                         selection.recommendationAddress, selection.descriptionAddress,
                         startDesign(selection)});
    }
    return soils;
}

// Escapes the title itself but inserts the body as it is, so callers pass a plain title and a body
// whose texts are already escaped. The stylesheet link expects the page to lie one folder below
// the root.
std::string page(std::string_view title, std::string_view body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"../quarnel.css\">\n</head>\n<body>\n" +
           std::string(body) + "</body>\n</html>\n";
}

void writeFile(const fs::path& path, std::string_view text)
{
    // Binary mode keeps the line feeds as they are on every system. The folder must exist already,
    // as opening a file does not create it; run sees to that.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closed before the test, because the last buffered bytes may be written only now; a failed
    // open, write or close all show in the stream's state.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Gives "A", "A and B" or "A, B and C". The names are joined unescaped, so the caller escapes the
// result where it goes into markup.
std::string joinedNames(const std::vector<const Soil*>& soils)
{
    std::string text;
    for (std::size_t i = 0; i < soils.size(); ++i) {
        if (i > 0)
            text += i + 1 == soils.size() ? " and " : ", ";
        text += soils[i]->name;
    }
    return text;
}

// True for "120"; false for an empty text, for "12.5" and for any message, since one character
// other than a digit is enough to refuse.
bool isWholeNumber(const std::string& shown)
{
    return !shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos;
}

// A spacing in a table column headed with its unit, or the message that stands instead.
std::string designCell(const char* key, const std::string& shown)
{
    // The key goes into the attribute unescaped and must therefore be plain text, like the
    // literals passed in here. The shown text may be an error message, so it is escaped.
    return std::string("<td class=\"") + (isWholeNumber(shown) ? "num" : "message") + "\" data-value=\"" +
           key + "\">" + escaped(shown) + "</td>";
}

std::string designCellWithUnit(const char* key, const std::string& shown)
{
    // A message gets a cell without a unit, so that " ft" never follows a sentence. Past this
    // point the text consists of digits and needs no escaping.
    if (!isWholeNumber(shown))
        return designCell(key, shown);
    return std::string("<td><span data-value=\"") + key + "\">" + shown + "</span> ft</td>";
}

// One row per soil: name (linked to its description), number, optionally its group, its
// values and the spacings of the start design.
std::string soilTable(const std::vector<const Soil*>& soils, bool withGroup)
{
    // The heading row and the rows below must test withGroup alike, or the columns no longer line
    // up.
    std::string table = "<table class=\"soils\">\n<tr><th>Soil</th><th class=\"num\">No.</th>";
    if (withGroup)
        table += "<th>Group</th>";
    table += "<th class=\"num\">K ft/day</th><th class=\"num\">f</th><th class=\"num\">Layer ft</th>"
             "<th class=\"num\">Steady ft</th><th class=\"num\">Transient ft</th></tr>\n";
    for (const Soil* soil : soils) {
        table += "<tr data-soil=\"" + soil->number + "\"><td><a data-value=\"name\" href=\"" +
                 linkFromSubfolder(soil->description) + "\">" + escaped(soil->name) + "</a>";
        // Offered only in the table of a group page. The table with the group column stands on the
        // own page itself, where this link would lead back to the same page.
        if (!withGroup && soil->recommendation != groupPage(soil->group))
            table +=
                " <a class=\"own\" href=\"" + linkFromSubfolder(soil->recommendation) + "\">(own page)</a>";
        table += "</td><td class=\"num\" data-value=\"number\">" + soil->number + "</td>";
        // Links to the group's page, which run writes for each group that has a soil, so the
        // target exists.
        if (withGroup)
            table += "<td data-value=\"group\"><a href=\"" + linkFromSubfolder(groupPage(soil->group)) +
                     "\">" + soil->group + "</a></td>";
        table += "<td class=\"num\" data-value=\"hydcon\">" + decimal(soil->hydCon) +
                 "</td><td class=\"num\" "
                 "data-value=\"drainpor\">" +
                 decimal(soil->drainPor) +
                 "</td><td class=\"num\" "
                 "data-value=\"impdepth\">" +
                 decimal(soil->impDepth) + "</td>" + designCell("steady", soil->designed.steady) +
                 designCell("transient", soil->designed.transient) + "</tr>\n";
    }
    return table + "</table>\n";
}

// Explains the short headings of soilTable and so belongs beside it; the description pages spell
// the names out instead. It is finished markup and must not pass through escaped.
const char* const ColumnLegend =
    "<p class=\"legend\">K: saturated hydraulic conductivity. f: drainable porosity. Layer: depth from the "
    "surface to the impermeable layer. Steady, Transient: the drain spacing of the start design.</p>\n";

std::string groupPageText(std::string_view group, const std::vector<const Soil*>& soils)
{
    std::string body = "<h1>Drainage group " + std::string(group) + "</h1>\n";
    body += "<p class=\"note\">This page is built from the program's own soil catalogue. The drainage "
            "recommendation for group " +
            std::string(group) +
            " comes with a full document set: choose one with \"Specify Data Path\".</p>\n";
    // Only the verb changes with the count, since "series" is the same in singular and plural: "1
    // soil series ... belongs", "2 soil series ... belong".
    body += "<p>" + std::to_string(soils.size()) + " soil series of the catalogue " +
            (soils.size() == 1 ? "belongs" : "belong") + " to group " + std::string(group) +
            ". Choose a name for the soil's page.</p>\n";
    body += ColumnLegend + soilTable(soils, false);
    body += "<p class=\"legend\">" + escaped(startDesignText()) + "</p>\n";
    return page("Drainage group " + std::string(group), body);
}

std::string ownPageText(const std::vector<const Soil*>& soils)
{
    // Kept unescaped because it is used in two ways: the body escapes it where it is inserted,
    // while page escapes the title itself.
    const std::string names = joinedNames(soils);
    // Several soils may share one recommendation address, and then one page speaks of them all in
    // the plural.
    const bool one = soils.size() == 1;
    std::string body = "<h1>Own recommendation: " + escaped(names) + "</h1>\n";
    body +=
        "<p class=\"note\">" + escaped(names) + (one ? " has its" : " have their") +
        " own drainage recommendation in the full document set, in place of the recommendation of " +
        (one ? "its" : "their") +
        " drainage group. This page is built from the program's own soil catalogue; choose a full document "
        "set with \"Specify Data Path\" to read the recommendation.</p>\n";
    // Shows the group column, as nothing else on this page says which group a soil belongs to.
    body += ColumnLegend + soilTable(soils, true);
    body += "<p class=\"legend\">" + escaped(startDesignText()) + "</p>\n";
    return page("Own recommendation: " + names, body);
}

// Describes one soil as a table of values. The heading is needed only where several soils share a
// page; for a single soil the page's title already names it.
std::string soilSection(const Soil& soil, bool withHeading)
{
    std::string text = "<section data-soil=\"" + soil.number + "\">\n";
    if (withHeading)
        text += "<h2>" + escaped(soil.name) + "</h2>\n";
    text += "<table class=\"values\">\n";
    text += "<tr><th>Soil number</th><td data-value=\"number\">" + soil.number + "</td></tr>\n";
    text += "<tr><th>Drainage group</th><td data-value=\"group\"><a href=\"" +
            linkFromSubfolder(groupPage(soil.group)) + "\">" + soil.group + "</a></td></tr>\n";
    // A soil without a page of its own gets no such row, because the group link just above already
    // leads to its recommendation.
    if (soil.recommendation != groupPage(soil.group))
        text += "<tr><th>Drainage recommendation</th><td><a href=\"" +
                linkFromSubfolder(soil.recommendation) + "\">a page of its own</a></td></tr>\n";
    text += "<tr><th>Saturated hydraulic conductivity</th><td><span data-value=\"hydcon\">" +
            decimal(soil.hydCon) + "</span> ft/day</td></tr>\n";
    text += "<tr><th>Drainable porosity</th><td data-value=\"drainpor\">" + decimal(soil.drainPor) +
            "</td></tr>\n";
    text += "<tr><th>Depth to the impermeable layer</th><td><span data-value=\"impdepth\">" +
            decimal(soil.impDepth) + "</span> ft below the surface</td></tr>\n";
    text +=
        "<tr><th>Steady-state spacing</th>" + designCellWithUnit("steady", soil.designed.steady) + "</tr>\n";
    text += "<tr><th>Transient spacing</th>" + designCellWithUnit("transient", soil.designed.transient) +
            "</tr>\n";
    return text + "</table>\n</section>\n";
}

// The list must hold at least one soil, as front is read without a test; run creates each list by
// adding a soil to it.
std::string descriptionPageText(const std::vector<const Soil*>& soils)
{
    // Soils that share one description (Houghton muck and peat, the two Selmas) share the
    // map stem too, which names the series without its muck, peat or substratum.
    const std::string title = soils.size() == 1 ? soils.front()->name : mapStem(soils.front()->name);
    std::string body = "<h1>" + escaped(title) + "</h1>\n";
    body += "<p class=\"note\">This page is built from the program's own soil catalogue. The official series "
            "description comes with a full document set: choose one with \"Specify Data Path\".</p>\n";
    for (const Soil* soil : soils)
        body += soilSection(*soil, soils.size() > 1);
    body += "<p class=\"legend\">" + escaped(startDesignText()) + "</p>\n";
    return page(title, body);
}

// The catalogue's values by drainage group: conductivity on a logarithmic scale above,
// drainable porosity below, one dot per combination of values, larger for more soils.
QImage cataloguePicture(const std::vector<Soil>& soils)
{
    // The key by which equal soils are counted together. The order is by conductivity, then
    // porosity, and two soils share a dot only when both floats are exactly equal.
    struct Values {
        float hydCon;
        float drainPor;
        bool operator<(const Values& other) const
        {
            return hydCon != other.hydCon ? hydCon < other.hydCon : drainPor < other.drainPor;
        }
    };
    // The map keeps the groups sorted by name, which fixes their order from left to right. A
    // combination not met before starts at 0, so the increment counts its first soil as 1.
    std::map<std::string, std::map<Values, int>> byGroup;
    for (const Soil& soil : soils)
        ++byGroup[soil.group][Values{soil.hydCon, soil.drainPor}];

    const int width = 660;
    const int height = 330;
    // Lends only its left edge and width to the two panels; its zero height is never drawn.
    const QRectF plot(58, 0, 590, 0);
    const QRectF upper(plot.left(), 44, plot.width(), 104);
    const QRectF lower(plot.left(), 178, plot.width(), 86);
    // The panel covers three powers of ten. Nothing clips or limits the dots, so a conductivity
    // outside these bounds would be drawn outside the panel, and the logarithm needs a value above
    // zero.
    const double kLow = 0.01;
    const double kHigh = 10.0;
    const double fHigh = 0.16;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(14);

    const QColor ink(0x22, 0x2b, 0x36);
    const QColor grid(0xd8, 0xdd, 0xe3);
    // Chosen by the first character of the group's name, '1' to '4', in this order.
    const QColor classColours[4] = {QColor(0x2e, 0x7d, 0x32), QColor(0x15, 0x65, 0xc0),
                                    QColor(0xef, 0x8f, 0x00), QColor(0xc6, 0x28, 0x28)};

    painter.setPen(ink);
    painter.setFont(bold);
    painter.drawText(QRectF(0, 6, width, 20), Qt::AlignHCenter,
                     QStringLiteral("The soil catalogue by drainage group"));

    // Picture coordinates grow downwards, so the height is taken off the bottom edge. A
    // conductivity of 1 lies two of three powers of ten up: 2/3 of 104 is about 69, which gives
    // 148 - 69 = 79.
    const auto kY = [&](double k) {
        return upper.bottom() -
               (std::log10(k) - std::log10(kLow)) / (std::log10(kHigh) - std::log10(kLow)) * upper.height();
    };
    // Linear from zero: a porosity of 0.08 is half of fHigh and lies 43 above the bottom at 264,
    // at 221.
    const auto fY = [&](double f) { return lower.bottom() - f / fHigh * lower.height(); };
    const double column = plot.width() / static_cast<double>(byGroup.size());
    // The half moves the position to the middle of a column. With 10 groups a column is 59 wide,
    // and the first centre lies at 58 + 29.5 = 87.5.
    const auto groupX = [&](std::size_t i) { return plot.left() + column * (static_cast<double>(i) + 0.5); };

    painter.setFont(font);
    // Draws one grid line and its label. The label's box is 14 high and centred on the line, and
    // it ends 6 short of the panel, so the text sits left of the plot.
    const auto axisLine = [&](const QRectF& panel, double y, const QString& label) {
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(panel.left(), y), QPointF(panel.right(), y));
        painter.setPen(ink);
        painter.drawText(QRectF(0, y - 7, panel.left() - 6, 14), Qt::AlignRight | Qt::AlignVCenter, label);
    };
    for (const double k : {0.01, 0.1, 1.0, 10.0})
        axisLine(upper, kY(k), QString::number(k));
    for (const double f : {0.0, 0.05, 0.10, 0.15})
        axisLine(lower, fY(f), QString::number(f, 'f', 2));
    painter.setPen(ink);
    painter.drawText(QRectF(upper.left(), upper.top() - 16, upper.width(), 14), Qt::AlignLeft,
                     QStringLiteral("Saturated hydraulic conductivity (ft/day, logarithmic scale)"));
    painter.drawText(QRectF(lower.left(), lower.top() - 16, lower.width(), 14), Qt::AlignLeft,
                     QStringLiteral("Drainable porosity"));

    // A light band behind the groups of each leading digit.
    std::size_t i = 0;
    // A separate pass for the bands, so that they all lie beneath the dots: a large dot may reach
    // into the next column, whose band would otherwise be painted over it.
    for (const auto& [group, values] : byGroup) {
        // '1' gives 0 and '4' gives 3; other characters are held to the nearest end, so the index
        // always fits the four colours. The group's name must not be empty.
        const int digit = std::clamp(group.front() - '1', 0, 3);
        QColor band = classColours[digit];
        band.setAlpha(22);
        const double x = groupX(i++);
        for (const QRectF& panel : {upper, lower})
            painter.fillRect(QRectF(x - column / 2, panel.top(), column, panel.height()), band);
    }

    QFont small = font;
    small.setPixelSize(10);
    // Counted afresh, because the second pass walks the same sorted map and has to meet the same
    // columns.
    i = 0;
    for (const auto& [group, values] : byGroup) {
        const double x = groupX(i++);
        const QColor colour = classColours[std::clamp(group.front() - '1', 0, 3)];
        painter.setPen(QPen(grid, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, upper.top()), QPointF(x, upper.bottom()));
        painter.drawLine(QPointF(x, lower.top()), QPointF(x, lower.bottom()));
        for (const auto& [value, count] : values) {
            // Grows with the square root of the count, so that a frequent combination does not
            // swamp the panel: 1 soil gives 3.8, 4 soils 5.1 and 16 soils 7.7.
            const double radius = 2.5 + 1.3 * std::sqrt(static_cast<double>(count));
            // The darker outline and the partly transparent fill keep dots that overlap in one
            // column distinguishable.
            painter.setPen(QPen(colour.darker(140), 1));
            QColor fill = colour;
            fill.setAlpha(170);
            painter.setBrush(fill);
            // One combination is drawn twice, at the same x and size, once in each panel, so the
            // eye can match conductivity above with porosity below.
            painter.drawEllipse(QPointF(x, kY(value.hydCon)), radius, radius);
            painter.drawEllipse(QPointF(x, fY(value.drainPor)), radius, radius);
        }
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        painter.setFont(small);
        painter.drawText(QRectF(x - column / 2, lower.bottom() + 4, column, 14), Qt::AlignHCenter,
                         QString::fromStdString(group));
        painter.setFont(font);
    }
    painter.setPen(ink);
    painter.drawText(
        QRectF(0, lower.bottom() + 24, width, 14), Qt::AlignHCenter,
        QStringLiteral("Each dot is one combination of values in a group; a larger dot stands for more "
                       "soils."));
    // Ended by hand, so that the painter is no longer active on the image when it is returned.
    painter.end();
    return image;
}

// Loads and computes everything first, then clears the folders and writes the pages, and saves the
// picture last. An exception while the soils are being prepared thus leaves the earlier pages in
// place, while one during writing leaves the folders incomplete. Failures are passed on to main.
int run(const fs::path& root)
{
    SoilCatalogue catalogue;
    LoadSoilData(catalogue);
    // The maps below hold pointers into this vector; it is const and outlives them, so the
    // pointers stay valid.
    const std::vector<Soil> soils = catalogueSoils(catalogue);

    // Keyed by group name, while the next two are keyed by page address, so soils with the same
    // address end up together on one page instead of overwriting each other's file.
    std::map<std::string, std::vector<const Soil*>> groups;
    std::map<std::string, std::vector<const Soil*>> ownPages;
    std::map<std::string, std::vector<const Soil*>> descriptions;
    for (const Soil& soil : soils) {
        groups[soil.group].push_back(&soil);
        if (soil.recommendation != groupPage(soil.group))
            ownPages[soil.recommendation].push_back(&soil);
        descriptions[soil.description].push_back(&soil);
    }

    // The two folders are the generator's alone: start them afresh, so no page outlives its soil.
    for (const std::string_view folder : {"\\temp", "\\soil series"}) {
        // A missing folder is no error for remove_all, so the first run works as well, and
        // create_directories also makes the root if it does not exist yet.
        fs::remove_all(fileUnder(root, folder));
        fs::create_directories(fileUnder(root, folder));
    }
    for (const auto& [group, members] : groups)
        writeFile(fileUnder(root, groupPage(group)), groupPageText(group, members));
    for (const auto& [address, members] : ownPages)
        writeFile(fileUnder(root, address), ownPageText(members));
    for (const auto& [address, members] : descriptions)
        writeFile(fileUnder(root, address), descriptionPageText(members));

    const fs::path picture = root / "soilreg.jpg";
    // save reports failure through its result and does not throw, so the failure is turned into an
    // exception like that of writeFile.
    if (!cataloguePicture(soils).save(QString::fromStdString(picture.string()), "JPEG", 90))
        throw std::runtime_error("cannot write " + picture.string());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Painting text needs a font database, and so an application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the platform variable while it is constructed, so the variable must be set before. It
    // also takes the options it knows out of argv and lowers argc, which is why the arguments are
    // counted only afterwards.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarnel-docs-generator OUTDIR\n");
        // The exit status tells a wrong call, 2, from a failed run, 1.
        return 2;
    }
    try {
        return run(fs::path(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quarnel-docs-generator: %s\n", error.what());
        return 1;
    }
}
