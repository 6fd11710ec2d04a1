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
