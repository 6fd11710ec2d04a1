// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A farm's worth of designs for quarnel-cli batch: both commands in both modes, both
// water-table shapes, every tenth row on a catalogue soil, the other values varied row by row.
#pragma once

#include <fstream>
#include <string>

namespace benchbatch {

// Writes rows until `rows` are written or the file would pass `maxBytes`; false if it cannot.
inline bool writeFarmTable(const std::string& path, long rows, long long maxBytes = -1)
{
    std::ofstream out(path, std::ios::binary);
    out << "command,soil,drain-depth,k,dc,time,spacing,parabolic\n";
    for (long k = 0; k < rows; ++k) {
        const std::string soil = k % 10 == 0 ? "Drummer" : "";
        const std::string depth = soil.empty() ? std::to_string(3 + k % 20 * 0.1) : "";
        const std::string conductivity = soil.empty() ? std::to_string(0.5 + k % 37 * 0.1) : "";
        if (maxBytes > 0 && static_cast<long long>(out.tellp()) > maxBytes - 64)
            break;
        out << (k % 4 < 2 ? "steady," : "transient,") << soil << "," << depth << "," << conductivity << ",";
        switch (k % 4) {
        case 0:
            out << 0.25 + k % 11 * 0.05 << ",,,\n";
            break;
        case 1:
            out << ",," << 40 + k % 61 << ",\n";
            break;
        case 2:
            out << "," << 0.5 + k % 9 * 0.25 << ",," << (k % 8 == 2 ? "yes" : "") << "\n";
            break;
        default:
            out << ",," << 40 + k % 61 << "," << (k % 8 == 7 ? "yes" : "") << "\n";
        }
    }
    return static_cast<bool>(out);
}

} // namespace benchbatch
