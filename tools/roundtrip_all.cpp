// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks every finite float: NumberText(x) is the text made from printf's seven correctly
// rounded digits of x, read back with ReadNumber and stored as a float it is the float
// nearest the 7-significant-digit decimal of x, NumberText of that gives the same text
// again, and the text has the display form. Run by hand (minutes):
//   quarnel-roundtrip-all [THREADS]
#include "common/numbers.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Walks all 2^32 float bit patterns on several threads and checks the text NumberText gives for
// each finite one. main hands out chunks through a shared counter; check turns each pattern into a
// float and gives it with its text to fault, which compares the text with expectedText and with
// what ReadNumber makes of it. The threads share two atomic totals, and reportLock is held around
// each mismatch line. The totals decide the exit status, so main reads them only after joining the
// workers.
std::mutex reportLock;
std::atomic<std::uint64_t> mismatches{0};
std::atomic<std::uint64_t> checked{0};

// The display text of x made independently from printf's correctly rounded digits ("%.6e").
std::string expectedText(float x, const char* exact)
{
    // Negative zero compares equal to 0 as well, so it is expected without a minus.
    if (x == 0)
        return " 0";
    const std::string scientific = exact[0] == '-' ? exact + 1 : exact;
    const std::size_t e = scientific.find('e');
    // Drops the point: 1.234500e+03 gives the digits 1234500 and the exponent 3.
    const std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string text = x < 0 ? "-" : " ";
    const auto trimmedFraction = [](std::string fraction) {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        // An empty fraction takes its point with it: 5 is expected as " 5", not " 5.".
        return fraction.empty() ? fraction : "." + fraction;
    };
    if (exponent < -4 || exponent >= 7) {
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        return text + digits.substr(0, 1) + trimmedFraction(digits.substr(1)) + tail;
    }
    // With digits 1234500 and exponent 3 this gives " 1234.5".
    if (exponent >= 0)
        return text + digits.substr(0, std::size_t(exponent) + 1) +
               trimmedFraction(digits.substr(std::size_t(exponent) + 1));
    // With the same digits and exponent -3, two zeros go in front: " .0012345", with no zero
    // before the point.
    return text + trimmedFraction(std::string(std::size_t(-exponent - 1), '0') + digits);
}

// What is wrong with the text of x, or nullptr.
const char* fault(float x, const std::string& text)
{
    char exact[32];
    std::snprintf(exact, sizeof exact, "%.6e", static_cast<double>(x));
    if (text != expectedText(x, exact))
        return "not the seven digits printf rounds the exact value to";
    // The value read back is held against the rounded decimal, not against x, since seven digits
    // cannot tell all floats apart: 16777218 prints as 1.677722e+07, which is the float 16777220.
    const float nearest = std::strtof(exact, nullptr);
    const float back = static_cast<float>(quarnel::ReadNumber(text));
    // Written as a negated equality so that a NaN read back counts as a fault too.
    if (!(back == nearest))
        return "reads back to another float";
    if (quarnel::NumberText(back) != text)
        return "the text of the value read back differs";
    if (text.size() < 2 || (text[0] != ' ' && text[0] != '-') || (x < 0) != (text[0] == '-'))
        return "sign or leading blank";
    if (x == 0)
        return text == " 0" ? nullptr : "zero";
    if (text[1] == '0')
        return "a zero before the point";
    const int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    const std::size_t e = text.find('E');
    const bool exponentForm = exponent < -4 || exponent >= 7;
    if (exponentForm != (e != std::string::npos))
        return "exponent form where it is not chosen, or missing";
    const std::string mantissa = text.substr(1, e == std::string::npos ? std::string::npos : e - 1);
    // Zeros at the end are a fault only after a point; a whole number such as 100 needs them.
    if (mantissa.find('.') != std::string::npos && (mantissa.back() == '0' || mantissa.back() == '.'))
        return "trailing zeros";
    if (exponentForm) {
        const std::string tail = text.substr(e + 1);
        if (tail.size() < 3 || (tail[0] != '+' && tail[0] != '-') || std::atoi(tail.c_str()) != exponent)
            return "exponent text";
    }
    return nullptr;
}

// The bounds are 64 bits wide because the last chunk ends at 2^32, which a 32-bit counter could
// not reach.
void check(std::uint64_t first, std::uint64_t last)
{
    std::uint64_t local = 0;
    for (std::uint64_t bits = first; bits < last; ++bits) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Infinities and NaNs have no exponent in printf's text, which fault and expectedText rely
        // on finding.
        if (!std::isfinite(x))
            continue;
        ++local;
        const std::string text = quarnel::NumberText(x);
        if (const char* what = fault(x, text)) {
            // The old count is taken atomically, so at most 20 lines are printed by all threads
            // together; later mismatches are still counted.
            if (mismatches++ < 20) {
                const std::lock_guard<std::mutex> lock(reportLock);
                std::printf("%08x %.9g '%s': %s\n", static_cast<unsigned>(bits), double(x), text.c_str(),
                            what);
            }
        }
    }
    checked += local;
}

} // namespace

int main(int argc, char* argv[])
{
    const unsigned threads =
        argc > 1 ? unsigned(std::atoi(argv[1])) : std::max(1u, std::thread::hardware_concurrency());
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t total = std::uint64_t(1) << 32;
    // 2^20 divides 2^32 into exactly 4096 chunks, so none runs past the last pattern.
    const std::uint64_t chunk = 1 << 20;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // fetch_add returns the value before the addition, so no two workers get the same
            // chunk.
            for (std::uint64_t first; (first = next.fetch_add(chunk)) < total;)
                check(first, first + chunk);
        });
    for (auto& worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu finite floats checked, %llu mismatches, %.0f s on %u threads\n",
                static_cast<unsigned long long>(checked.load()),
                static_cast<unsigned long long>(mismatches.load()), seconds, threads);
    return mismatches ? 1 : 0;
}
