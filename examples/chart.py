#!/usr/bin/python3
"""Temperature-entropy chart of a fluid: the saturation dome from the triple
point to the critical point and six labelled isobars, written to a PNG.

    python3 examples/chart.py [FLUID] [-o chart.png]

FLUID is any name the fluidprop module accepts ("nitrogen", "propane", a
coefficient file path); default nitrogen. Needs the fluidprop module (built:
PYTHONPATH=<build>/python; or installed) and matplotlib. Runs headless.
"""

import argparse
import math
import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import fluidprop  # noqa: E402


def nice(p):
    """The value of the 1-2-5 sequence nearest to p on a log scale."""
    e = math.floor(math.log10(p))
    return min((m * 10.0 ** e for m in (1, 2, 5, 10)), key=lambda v: abs(math.log(v / p)))


def isobar_pressures(fluid, n=6):
    """n pressures from well below to well above the critical pressure,
    rounded to the 1-2-5 sequence where that keeps them apart."""
    low = max(2.0 * fluid.triple_point_pressure, fluid.critical_pressure / 50.0)
    high = min(fluid.max_pressure, 3.0 * fluid.critical_pressure)
    raw = np.geomspace(low, high, n)
    rounded = sorted({nice(p) for p in raw})
    if len(rounded) == n and rounded[-1] <= fluid.max_pressure:
        return rounded
    return [float("%.3g" % p) for p in raw]


def dome(fluid, n=200):
    """Saturation dome: (S, T) from the triple-point liquid over the critical
    point to the triple-point vapour, denser towards the critical point."""
    u = np.linspace(0.0, 1.0, n)
    T = fluid.critical_temperature - (fluid.critical_temperature
                                      - fluid.triple_point_temperature) * (1.0 - u) ** 2
    sat = fluid.saturation(T=T)
    S = np.concatenate([sat.liquid.S, sat.vapour.S[::-1]])
    return S, np.concatenate([T, T[::-1]])


def isobar(fluid, P, T_top, n=300):
    """(S, T) along the isobar at P, with its saturated liquid and vapour at
    the saturation temperature below the critical pressure; states outside
    the range (a solid) are NaN and leave a gap."""
    T = np.linspace(fluid.min_temperature, T_top, n)
    s = fluid.state(P=P, T=T)
    S = s.S
    if P < fluid.critical_pressure:
        sat = fluid.saturation(P=P)
        Ts = sat.vapour.T
        # A state within 0.1 K of saturation may lie on the other branch.
        below, above = T < Ts - 0.1, T > Ts + 0.1
        T = np.concatenate([T[below], [Ts, Ts], T[above]])
        S = np.concatenate([S[below], [sat.liquid.S, sat.vapour.S], S[above]])
    return S, T


def chart(fluid, out):
    T_top = min(fluid.max_temperature, 2.0 * fluid.critical_temperature)
    fig, ax = plt.subplots(figsize=(8, 6))
    S_dome, T_dome = dome(fluid)
    ax.plot(S_dome, T_dome, color="black", linewidth=1.8, label="saturation")
    crit = fluid.saturation(T=fluid.critical_temperature).vapour
    ax.plot([crit.S], [crit.T], "o", color="black", markersize=4)
    colours = plt.cm.viridis(np.linspace(0.0, 0.85, 6))
    for P, colour in zip(isobar_pressures(fluid), colours):
        S, T = isobar(fluid, P, T_top)
        ax.plot(S, T, color=colour, linewidth=1.2)
        last = np.flatnonzero(np.isfinite(S))[-1]
        ax.annotate("%g MPa" % P, (S[last], T[last]), xytext=(0, 4),
                    textcoords="offset points", fontsize=8, color=colour, rotation=60,
                    ha="left", va="bottom", rotation_mode="anchor")
    ax.set_xlabel("S, J/(mol K)")
    ax.set_ylabel("T, K")
    ax.set_title("%s: temperature-entropy chart" % fluid.name)
    ax.grid(True, linewidth=0.3)
    ax.margins(x=0.08, y=0.16)
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(out, dpi=120)
    plt.close(fig)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("fluid", nargs="?", default="nitrogen")
    parser.add_argument("-o", "--output", default="chart.png", help="PNG file to write")
    args = parser.parse_args(argv)
    try:
        fluid = fluidprop.Fluid(args.fluid)
    except (ValueError, OSError) as e:
        print("chart.py: %s" % e, file=sys.stderr)
        return 1
    chart(fluid, args.output)
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
