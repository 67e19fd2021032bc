#!/usr/bin/python3
"""Property charts of a fluid: a temperature-entropy chart with isobars and a
pressure-enthalpy chart (log P) with isotherms, each with the saturation dome
of the equation of state, lines of constant quality under it and the
critical point, written to two PNGs.

    python3 examples/chart.py [FLUID] [-o STEM] [--units mass|molar]

FLUID is any name the fluidprop module accepts ("nitrogen", "propane", a
coefficient file path); default nitrogen. Writes STEM-ts.png and STEM-ph.png
(STEM default "chart"; a trailing ".png" is dropped). Entropy and enthalpy
per kg by default, per mole with --units molar. Needs the fluidprop module
(built: PYTHONPATH=<build>/python; or installed) and matplotlib. Runs
headless.
"""

import argparse
import math
import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import fluidprop  # noqa: E402

QUALITIES = (0.2, 0.4, 0.6, 0.8)
# The caloric gas constant of the library's entropy, MPa L/(mol K).
R_CALORIC = 0.00831434


def nice(p):
    """The value of the 1-2-5 sequence nearest to p on a log scale."""
    e = math.floor(math.log10(p))
    return min((m * 10.0 ** e for m in (1, 2, 5, 10)), key=lambda v: abs(math.log(v / p)))


class Chart:
    """What both charts need of one fluid, in the chosen units: the bottom
    of the useful range, the dome and the critical point."""

    def __init__(self, fluid, units):
        self.fluid = fluid
        # Per kg: J/mol over g/mol is kJ/kg.
        self.scale = 1.0 / fluid.molar_mass if units == "mass" else 1.0
        self.s_unit = "kJ/(kg K)" if units == "mass" else "J/(mol K)"
        self.h_unit = "kJ/kg" if units == "mass" else "J/mol"
        self.crit = fluid.equation_critical_point
        # Below about a 200th of the critical pressure the dome's vapour
        # side runs off to the right and squeezes the rest.
        tp = fluid.equilibrium(T=fluid.triple_point_temperature)
        self.P_low = max(tp.P, self.crit.P / 200.0)
        self.T_low = (fluid.triple_point_temperature if self.P_low == tp.P
                      else float(fluid.equilibrium(P=self.P_low).T))
        self.T_top = min(fluid.max_temperature, 2.0 * self.crit.T)
        self.P_top = min(fluid.max_pressure, 10.0 * self.crit.P)
        u = np.linspace(0.0, 1.0, 160)
        # Denser towards the critical point, short of it by what the
        # equilibrium can resolve.
        T = self.crit.T - (self.crit.T - self.T_low) * (1.0 - u) ** 2
        T[-1] = self.crit.T * (1.0 - 1e-7)
        e = fluid.equilibrium(T=T)
        self.T_sat, self.P_sat = T, e.P
        self.liquid = self.at_density(e.D_liquid, T)
        self.vapour = self.at_density(e.D_vapour, T)
        self.critical = self.at_density(np.array([self.crit.D]), np.array([self.crit.T]))

    def at_density(self, D, T):
        """(H, S) at densities D on isotherms T, in chart units: from a dilute
        state at the same T (which the program reports as it is) along the
        isotherm with the equation's own integrals (pressure_function 4, 5).
        The library's state by (D, T) at a density of the dome's edge may
        lie a rounding inside the dome, a mixture of quality 0 or 1; the
        integrals take the density as it is."""
        D_ref = 1e-6 * np.minimum(D, 1.0)
        ref = self.fluid.state(D=D_ref, T=T)
        pf = self.fluid.pressure_function
        P = pf(D, T, 1)
        x4 = pf(D, T, 4) - pf(D_ref, T, 4)
        x5 = pf(D, T, 5) - pf(D_ref, T, 5)
        H = ref.H + 1000.0 * (T * x4 + x5 + P / D - ref.P / D_ref)
        S = ref.S + 1000.0 * x4 - 1000.0 * R_CALORIC * np.log(D / D_ref)
        return H * self.scale, S * self.scale

    def saturated(self, P=None, T=None):
        """(T, P, (H, S) liquid, (H, S) vapour) of the equation's
        equilibrium at one P or T."""
        e = self.fluid.equilibrium(P=P) if P is not None else self.fluid.equilibrium(T=T)
        T = np.array([float(e.T)])
        liquid = self.at_density(np.array([float(e.D_liquid)]), T)
        vapour = self.at_density(np.array([float(e.D_vapour)]), T)
        return float(e.T), float(e.P), liquid, vapour

    def state(self, P, T):
        """(H, S) of the states at P, T in chart units (NaN outside the
        range, a solid)."""
        s = self.fluid.state(P=P, T=T)
        return s.H * self.scale, s.S * self.scale


def pressures(chart, n=6):
    """n isobars from the bottom of the range to well above the critical
    pressure, on the 1-2-5 sequence where that keeps them apart."""
    raw = np.geomspace(2.0 * chart.P_low, min(chart.fluid.max_pressure, 3.0 * chart.crit.P), n)
    rounded = sorted({nice(p) for p in raw})
    if len(rounded) == n and rounded[-1] <= chart.fluid.max_pressure:
        return rounded
    return [float("%.2g" % p) for p in raw]


def temperatures(chart, n=6):
    """n isotherms from above the bottom of the range to the top, on round
    numbers."""
    raw = np.linspace(chart.T_low + 0.15 * (chart.crit.T - chart.T_low), chart.T_top, n)
    step = 10.0 if chart.crit.T > 100.0 else 5.0
    return sorted({step * round(t / step) for t in raw})


def splice(x, y, y_sat, ends, keep_below, keep_above):
    """A line with its two saturated ends inserted at y_sat, the states
    within 0.1 % of it left out (the program's solver may put those on the
    other side of the dome)."""
    below = keep_below(y) & (np.abs(y - y_sat) > 1e-3 * y_sat)
    above = keep_above(y) & (np.abs(y - y_sat) > 1e-3 * y_sat)
    return (np.concatenate([x[below], ends, x[above]]),
            np.concatenate([y[below], [y_sat, y_sat], y[above]]))


def isobar(chart, P, n=300):
    """(S, T) along the isobar at P, with its saturated liquid and vapour."""
    T = np.linspace(chart.T_low, chart.T_top, n)
    S = chart.state(P, T)[1]
    if P >= chart.crit.P:
        return S, T
    Ts, _, (_, s_l), (_, s_v) = chart.saturated(P=P)
    return splice(S, T, Ts, [s_l[0], s_v[0]], lambda t: t < Ts, lambda t: t > Ts)


def isotherm(chart, T, n=300):
    """(H, P) along the isotherm at T, with its saturated vapour and liquid."""
    P = np.geomspace(chart.P_low, chart.P_top, n)
    H = chart.state(P, T)[0]
    if T >= chart.crit.T:
        return H, P
    _, Ps, (h_l, _), (h_v, _) = chart.saturated(T=T)
    return splice(H, P, Ps, [h_v[0], h_l[0]], lambda p: p < Ps, lambda p: p > Ps)


def place_label(ax, text, x, y, colour, placed, candidates, upright=False):
    """The label at the first of the candidate indices of the line (x, y)
    where it overlaps no box placed before (else the last tried); upright:
    standing on the point, read from below."""
    renderer = ax.figure.canvas.get_renderer()
    label = None
    for i in candidates:
        if not (np.isfinite(x[i]) and np.isfinite(y[i])):
            continue
        if label is not None:
            label.remove()
        label = ax.annotate(text, (x[i], y[i]), xytext=(0, 3) if upright else (3, 3),
                            textcoords="offset points", fontsize=8, color=colour,
                            ha="center" if upright else "left", va="bottom",
                            rotation=90 if upright else 0,
                            bbox=dict(boxstyle="square,pad=0.1", fc="white", ec="none",
                                      alpha=0.8))
        box = label.get_window_extent(renderer).padded(5)
        if not any(box.overlaps(b) for b in placed):
            placed.append(box)
            return
    if label is not None:
        placed.append(label.get_window_extent(renderer))


def draw_dome(ax, x_l, x_v, y, x_c, y_c):
    """The dome from liquid over the critical point to vapour, the quality
    lines inside it, labelled at their lower ends, the critical point and
    the legend of the three. Returns the boxes of the legend and the
    critical point's label, for the labels drawn later to keep clear of."""
    ax.plot(np.concatenate([x_l, x_c, x_v[::-1]]), np.concatenate([y, y_c, y[::-1]]),
            color="black", linewidth=1.8, label="saturation", zorder=3)
    for k, q in enumerate(QUALITIES):
        xq = x_l + q * (x_v - x_l)
        ax.plot(xq, y, color="0.45", linestyle="--", linewidth=0.8,
                label="quality 0.2, 0.4, ..." if k == 0 else None, zorder=2)
        ax.annotate("%g" % q, (xq[0], y[0]), xytext=(0, -3), textcoords="offset points",
                    fontsize=7, color="0.3", ha="center", va="top")
    ax.plot(x_c, y_c, "o", color="red", markersize=5, label="critical point", zorder=4)
    label = ax.annotate("critical point", (x_c[0], y_c[0]), xytext=(-8, 8),
                        textcoords="offset points", fontsize=8, ha="right", va="bottom",
                        color="red")
    legend = ax.legend(loc="upper left", fontsize=8, framealpha=0.9)
    ax.figure.canvas.draw()
    renderer = ax.figure.canvas.get_renderer()
    return [legend.get_window_extent(renderer), label.get_window_extent(renderer)]


def finish(ax, fig, out):
    ax.grid(True, linewidth=0.3)
    fig.savefig(out, dpi=120)
    plt.close(fig)


def ts_chart(chart, out):
    fig, ax = plt.subplots(figsize=(8, 6))
    (_, s_l), (_, s_v), (_, s_c) = chart.liquid, chart.vapour, chart.critical
    T = chart.T_sat
    lines = [(P, isobar(chart, P)) for P in pressures(chart)]
    s_max = max(np.nanmax(S) for _, (S, _) in lines)
    s_min = np.nanmin(s_l)
    ax.set_xlim(s_min - 0.05 * (s_max - s_min), s_max + 0.05 * (s_max - s_min))
    # Room above for the labels standing on the isobars' upper ends.
    ax.set_ylim(chart.T_low - 0.06 * (chart.T_top - chart.T_low),
                chart.T_top + 0.17 * (chart.T_top - chart.T_low))
    ax.set_xlabel("S, %s" % chart.s_unit)
    ax.set_ylabel("T, K")
    ax.set_title("%s: temperature-entropy chart" % chart.fluid.name)
    fig.tight_layout()
    placed = draw_dome(ax, s_l, s_v, T, s_c, [chart.crit.T])
    colours = plt.cm.viridis(np.linspace(0.0, 0.85, len(lines)))
    for (P, (S, Tline)), colour in zip(lines, colours):
        ax.plot(S, Tline, color=colour, linewidth=1.2)
        # Labels on the upper ends, else further down the vapour side.
        candidates = [i for i in range(len(Tline) - 1, 0, -12) if Tline[i] > chart.crit.T]
        place_label(ax, "%g MPa" % P, S, Tline, colour, placed, candidates, upright=True)
    finish(ax, fig, out)


def ph_chart(chart, out):
    fig, ax = plt.subplots(figsize=(8, 6))
    (h_l, _), (h_v, _), (h_c, _) = chart.liquid, chart.vapour, chart.critical
    lines = [(T, isotherm(chart, T)) for T in temperatures(chart)]
    h_min = np.nanmin(h_l)
    h_max = max(np.nanmax(H) for _, (H, _) in lines)
    ax.set_yscale("log")
    ax.set_xlim(h_min - 0.05 * (h_max - h_min), h_max + 0.05 * (h_max - h_min))
    ax.set_ylim(chart.P_low * 0.6, chart.P_top * 1.6)
    ax.set_xlabel("H, %s" % chart.h_unit)
    ax.set_ylabel("P, MPa")
    ax.set_title("%s: pressure-enthalpy chart" % chart.fluid.name)
    fig.tight_layout()
    placed = draw_dome(ax, h_l, h_v, chart.P_sat, h_c, [chart.crit.P])
    colours = plt.cm.plasma(np.linspace(0.0, 0.8, len(lines)))
    for (T, (H, P)), colour in zip(lines, colours):
        ax.plot(H, P, color=colour, linewidth=1.2)
        # Labels on the upper part, where the isotherms stand apart.
        candidates = [i for i in range(len(P) - 1, 0, -10) if P[i] > chart.crit.P * 0.3]
        place_label(ax, "%g K" % T, H, P, colour, placed, candidates)
    finish(ax, fig, out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("fluid", nargs="?", default="nitrogen")
    parser.add_argument("-o", "--output", default="chart",
                        help="writes OUTPUT-ts.png and OUTPUT-ph.png")
    parser.add_argument("--units", choices=("mass", "molar"), default="mass",
                        help="entropy and enthalpy per kg (the default) or per mole")
    args = parser.parse_args(argv)
    try:
        fluid = fluidprop.Fluid(args.fluid)
    except (ValueError, OSError) as e:
        print("chart.py: %s" % e, file=sys.stderr)
        return 1
    stem = args.output[:-4] if args.output.lower().endswith(".png") else args.output
    chart = Chart(fluid, args.units)
    for name, draw in (("ts", ts_chart), ("ph", ph_chart)):
        out = "%s-%s.png" % (stem, name)
        draw(chart, out)
        print("wrote %s" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
