// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The report's bytes at their lowest level, for report_bytes.cpp alone: fixed-width
// little-endian integers, a double or a float as its bit pattern, texts and points with their
// counts, and the reader that refuses what is cut short or out of range.
#pragma once

#include "drainage/water_table.h"
#include "results/report_bytes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::reportbytes {

// Converts values to and from a flat run of bytes. Writer appends to one growing string and Reader
// walks over a view of such a string, its methods undoing the Writer methods of the same name. The
// reading calls must come in the order of the writing calls, because the bytes carry no types or
// names. Numbers wider than a byte pass through little() on both sides, and reads advance through
// take(), the one place that moves the position.
class Writer {
  public:
    std::string bytes;

    void unsigned8(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void unsigned32(std::uint32_t value) { little(value, 4); }
    void unsigned64(std::uint64_t value) { little(value, 8); }
    void integer32(std::int32_t value) { unsigned32(static_cast<std::uint32_t>(value)); }
    // The bit pattern is kept, so a value comes back exactly, negative zero included.
    void real(double value) { unsigned64(std::bit_cast<std::uint64_t>(value)); }
    void single(float value) { unsigned32(std::bit_cast<std::uint32_t>(value)); }
    void text(const std::string& value)
    {
        // The length comes first and no terminator follows, so a text may hold zero bytes; "ab"
        // takes 8 + 2 = 10 bytes.
        unsigned64(value.size());
        bytes += value;
    }
    void texts(const std::vector<std::string>& values)
    {
        unsigned64(values.size());
        for (const std::string& value : values)
            text(value);
    }
    void points(const std::vector<WaterTablePoint>& values)
    {
        unsigned64(values.size());
        for (const WaterTablePoint& point : values) {
            real(point.x);
            real(point.y);
        }
    }
    void shape(WaterTableShape value) { unsigned8(value == WaterTableShape::Parabolic ? 1 : 0); }
    void units(UnitSystem value) { unsigned8(value == UnitSystem::Metric ? 1 : 0); }

  private:
    void little(std::uint64_t value, int size)
    {
        // Lowest byte first by shifting, whatever the byte order of the machine: 258 in four bytes
        // is 02 01 00 00.
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
};

class Reader {
  public:
    // Only a view is kept, so the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::uint8_t unsigned8() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint32_t unsigned32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t unsigned64() { return little(8); }
    std::int32_t integer32() { return static_cast<std::int32_t>(unsigned32()); }
    double real() { return std::bit_cast<double>(unsigned64()); }
    float single() { return std::bit_cast<float>(unsigned32()); }
    bool flag()
    {
        const std::uint8_t value = unsigned8();
        if (value > 1)
            throw ReportBytesError("a yes-or-no byte holds " + std::to_string(value));
        return value == 1;
    }
    WaterTableShape shape() { return flag() ? WaterTableShape::Parabolic : WaterTableShape::Elliptic; }
    UnitSystem units()
    {
        const std::uint8_t value = unsigned8();
        if (value > 1)
            throw ReportBytesError("a unit system of " + std::to_string(value));
        return value == 1 ? UnitSystem::Metric : UnitSystem::Us;
    }

    // A count of elements that take at least `leastSize` bytes each: never more than the
    // bytes left could hold, so a corrupt count cannot ask for a huge allocation.
    std::size_t count(std::size_t leastSize)
    {
        const std::uint64_t value = unsigned64();
        // Dividing the bytes left avoids the overflow that value * leastSize could have: with 100
        // bytes left and 16 for each element, 6 passes and 7 throws. leastSize must not be 0.
        if (value > left() / leastSize)
            throw ReportBytesError("a count of " + std::to_string(value) + " exceeds the bytes left");
        return static_cast<std::size_t>(value);
    }
    std::string text()
    {
        const std::size_t size = count(1);
        return std::string(take(size));
    }
    std::vector<std::string> texts()
    {
        // Even an empty text takes the 8 bytes of its length.
        std::vector<std::string> values(count(8));
        for (std::string& value : values)
            value = text();
        return values;
    }
    std::vector<WaterTablePoint> points()
    {
        std::vector<WaterTablePoint> values(count(16));
        for (WaterTablePoint& point : values) {
            point.x = real();
            point.y = real();
        }
        return values;
    }

    std::size_t left() const { return m_bytes.size() - m_at; }

  private:
    std::string_view take(std::size_t size)
    {
        // Tested before the position moves, so a failed read leaves m_at where it was.
        if (size > left())
            throw ReportBytesError("the report's bytes end early");
        const std::string_view part = m_bytes.substr(m_at, size);
        m_at += size;
        return part;
    }
    std::uint64_t little(int size)
    {
        const std::string_view part = take(std::size_t(size));
        std::uint64_t value = 0;
        // The step through unsigned char keeps a byte such as 0xFF from being sign-extended where
        // char is signed, and widening to 64 bits comes before the shift, which reaches 56.
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(static_cast<unsigned char>(part[std::size_t(i)])) << (8 * i);
        return value;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

} // namespace quarnel::reportbytes
