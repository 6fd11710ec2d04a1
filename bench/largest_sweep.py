# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The largest sweeps computed in plain Python, standard library only, for bench_sweep_python.

    python3 largest_sweep.py steady|transient OUT.csv

steady:    quarnel-cli sweep steady --imp-depth 9 --from 0.01 --to 10 --step 0.01
           (the start values otherwise: water table 1 ft, K 3 ft/day), 1,000 coefficients
           over 31 drain depths;
transient: quarnel-cli sweep transient --imp-depth 10 --from 0.01 --to 10 --step 0.01
           (water table from 1 to 2 ft, K 3 ft/day, porosity 0.03, elliptic), 1,000 times
           over 31 drain depths.

The same equations as the program, each stored value rounded to a 32-bit float where the
program stores a Single, and the same results file, byte for byte: the grid's texts with
the spacings in whole feet, CR LF line ends.
"""

import math
import struct
import sys

_float32 = struct.Struct("f")


def single(x):
    """x rounded to the nearest 32-bit float."""
    return _float32.unpack(_float32.pack(x))[0]


PI = single(4.0 * math.atan(1.0))
DRAIN_RADIUS = single(2.0 / 30.0)


def equivalent_depth(d, L, r):
    x = single(2.0 * PI * d / L)
    if x < single(1e-6):
        return d
    if x <= 0.5:
        F = single(PI * PI / (4.0 * x) + math.log(x / (2.0 * PI)))
    else:
        F = 0.0
        term = 1.0
        n = 1
        while term > single(1e-5):
            e = math.exp(-2.0 * n * x)
            term = single(4.0 * e / (n * (1.0 - e)))
            F = single(F + term)
            n += 2
    return single(PI * L / 8.0 / (F + math.log(L / (PI * r))))


def steady_spacing(K, m, d, q):
    spacing = 100.0
    change = 20.0
    while change > 1.0:
        de = equivalent_depth(d, spacing, DRAIN_RADIUS)
        square = single(K * 4.0 * m * (2.0 * de + m) / q)
        new = single(math.sqrt(square))
        change = single(abs(new - spacing))
        spacing = new
    return spacing


def transient_spacing(K, f, m0, m, d, t):
    spacing = 100.0
    change = 20.0
    while change > 1.0:
        de = equivalent_depth(d, spacing, DRAIN_RADIUS)
        G = math.log(m0 * (2.0 * de + m) / (m * (2.0 * de + m0)))
        square = single(K * 10.0 * de * t / f / G)
        new = single(math.sqrt(square))
        change = single(abs(new - spacing))
        spacing = new
    return spacing


def number_text(value):
    """A Single as the program shows it: a blank or minus, 7 significant digits."""
    if value == 0.0:
        return " 0"
    sign = "-" if value < 0 else " "
    mantissa, exponent = ("%.6e" % abs(value)).split("e")
    exponent = int(exponent)
    digits = mantissa[0] + mantissa[2:]
    if exponent < -4 or exponent >= 7:
        fraction = digits[1:].rstrip("0")
        text = digits[0] + ("." + fraction if fraction else "")
        return sign + text + ("E-" if exponent < 0 else "E+") + "%02d" % abs(exponent)
    if exponent >= 0:
        whole, fraction = digits[: exponent + 1], digits[exponent + 1 :]
    else:
        whole, fraction = "", "0" * (-exponent - 1) + digits
    fraction = fraction.rstrip("0")
    return sign + whole + ("." + fraction if fraction else "")


def whole_feet(text):
    """A spacing cell rounded up to the next whole foot, as the grid shows it."""
    spacing = float(text)
    whole = spacing if spacing == math.floor(spacing) else spacing + 0.5
    return str(round(whole))


def sweep(kind):
    start, end, step = single(0.01), single(10.0), single(0.01)
    if kind == "steady":
        imp_depth, water_table, K = single(9.0), single(1.0), single(3.0)
        heading = "D. Coeff.(in)"
    else:
        imp_depth, initial, water_table = single(10.0), single(1.0), single(2.0)
        K, f = single(3.0), single(0.03)
        heading = "Time(day)"
    num_y = round((end - start) / step + 1.0)
    num_x = round((imp_depth - water_table - 0.5) / 0.25 + 1.0)
    imp_depth = single((num_x - 1) * 0.25 + water_table + 0.5)
    depths = [single(water_table + 0.25 * (j + 1)) for j in range(num_x)]

    lines = ["", " Select a Soil Series", heading + ",Depth(ft),Spacing(ft)"]
    for k in range(num_y):
        v = single(start + k * step)
        v_text = number_text(v)
        if kind == "steady":
            q = single(v / 12.0)
        else:
            t = single(float(v_text))  # the time reaches the design as its text
        for depth in depths:
            m = single(depth - water_table)
            d = single(imp_depth - depth)
            if kind == "steady":
                spacing = steady_spacing(K, m, d, q)
            else:
                m0 = single(depth - initial)
                spacing = transient_spacing(K, f, m0, m, d, t)
            lines.append(v_text + "," + number_text(depth) + "," + whole_feet(number_text(spacing)))
    return "\r\n".join(lines) + "\r\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("steady", "transient"):
        sys.exit("usage: largest_sweep.py steady|transient OUT.csv")
    with open(sys.argv[2], "w", newline="") as out:
        out.write(sweep(sys.argv[1]))


if __name__ == "__main__":
    main()
