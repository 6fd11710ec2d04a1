// Reads the tab-separated case tables in tests/data/cases: one header line, TAB between
// fields, fields never trimmed (a leading blank is part of a box text).
#pragma once

#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <locale.h>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct CaseRow {
    int line = 0;
    std::map<std::string, std::string> field;
    const std::string& operator[](const std::string& name) const { return field.at(name); }
};

inline std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

inline std::string caseFilePath(const std::string& name)
{
    return std::string(QUARNEL_TEST_DATA_DIR) + "/cases/" + name;
}

inline std::vector<CaseRow> readCasesFrom(const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        qFatal("cannot open case file %s", path.c_str());
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = splitTabs(line);
    std::vector<CaseRow> rows;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        const std::vector<std::string> parts = splitTabs(line);
        if (parts.size() != header.size())
            qFatal("%s line %d: %zu fields, header has %zu", name.c_str(), number, parts.size(),
                   header.size());
        CaseRow row;
        row.line = number;
        for (std::size_t i = 0; i < header.size(); ++i)
            row.field[header[i]] = parts[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::vector<CaseRow> readCases(const std::string& name)
{
    return readCasesFrom(caseFilePath(name));
}

// A float written as the shortest decimal that reads back to it.
// strtof rather than from_chars: it rounds a subnormal correctly instead of refusing it.
inline float caseFloat(const std::string& text)
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const float value = strtof_l(text.c_str(), &end, cLocale);
    if (text.empty() || end != text.c_str() + text.size())
        qFatal("not a float in a case file: '%s'", text.c_str());
    return value;
}

inline double caseDouble(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        qFatal("not a number in a case file: '%s'", text.c_str());
    return value;
}

inline QByteArray rowName(const std::string& file, const CaseRow& row)
{
    return QByteArray::fromStdString(file + ":" + std::to_string(row.line));
}

// The rows of the case tables that the program refuses (tests/data/case_refusals.tsv), by
// "file:line": the row's inputs joined by '|', to catch a table that has moved, and a part of
// the message that names the cause.
struct CaseRefusal {
    std::string inputs;
    std::string message;
};

inline const std::map<std::string, CaseRefusal>& caseRefusals()
{
    static const std::map<std::string, CaseRefusal> refusals = [] {
        std::map<std::string, CaseRefusal> read;
        for (const CaseRow& row : readCasesFrom(std::string(QUARNEL_TEST_DATA_DIR) + "/case_refusals.tsv"))
            read[row["file"] + ":" + row["line"]] = CaseRefusal{row["inputs"], row["message"]};
        return read;
    }();
    return refusals;
}

// The message part a case row must be refused with, or empty when the row is computed.
// An ERROR row must have its refusal listed.
inline std::string refusalOf(const std::string& file, const CaseRow& row,
                             const std::vector<std::string>& inputColumns)
{
    const std::string key = file + ":" + std::to_string(row.line);
    const auto found = caseRefusals().find(key);
    const auto shown = row.field.find("shown_text");
    if (found == caseRefusals().end()) {
        if (shown != row.field.end() && shown->second == "ERROR")
            qFatal("%s is an ERROR row without its message in case_refusals.tsv", key.c_str());
        return {};
    }
    std::string inputs;
    for (std::size_t i = 0; i < inputColumns.size(); ++i)
        inputs += (i == 0 ? "" : "|") + row[inputColumns[i]];
    if (inputs != found->second.inputs)
        qFatal("case_refusals.tsv names %s with the inputs %s, the row has %s", key.c_str(),
               found->second.inputs.c_str(), inputs.c_str());
    return found->second.message;
}

// Whether a case row is listed as refused (its inputs are checked where refusalOf runs).
inline bool listedAsRefused(const std::string& file, const CaseRow& row)
{
    return caseRefusals().count(file + ":" + std::to_string(row.line)) != 0;
}

// The listed refusals of a case table that name no row of it.
inline std::vector<std::string> strayRefusals(const std::string& file)
{
    std::map<int, bool> lines;
    for (const CaseRow& row : readCases(file))
        lines[row.line] = true;
    std::vector<std::string> stray;
    for (const auto& [key, refusal] : caseRefusals())
        if (key.rfind(file + ":", 0) == 0 && !lines.count(std::stoi(key.substr(file.size() + 1))))
            stray.push_back(key);
    return stray;
}

} // namespace testsupport

// QCOMPARE on floating values is fuzzy; the engine's numbers must agree to the bit.
#define QCOMPARE_EXACT(actual, expected)                                                                     \
    do {                                                                                                     \
        const double actual_ = (actual);                                                                     \
        const double expected_ = (expected);                                                                 \
        if (!(actual_ == expected_ || (std::isnan(actual_) && std::isnan(expected_))))                       \
            QFAIL(qPrintable(QString("%1 is %2, expected %3")                                                \
                                 .arg(#actual)                                                               \
                                 .arg(actual_, 0, 'g', 17)                                                   \
                                 .arg(expected_, 0, 'g', 17)));                                              \
    } while (false)
