"""The page's chart: an SVG drawn here, as text, so the page needs no script
library and no network resource. Series are lists of (x, y); a value that is
not finite breaks the line there."""

import math
from xml.sax.saxutils import escape

WIDTH, HEIGHT = 640, 420
LEFT, RIGHT, TOP, BOTTOM = 78, 18, 40, 56

#: Colours of the series, told apart also by their markers.
COLOURS = ("#1f5fa8", "#c0392b", "#2e8b57", "#8e44ad")
MARKERS = ("circle", "square", "diamond", "triangle")


class Series:
    def __init__(self, label, points, line=True, marker_size=2.6):
        self.label, self.points = label, points
        self.line, self.marker_size = line, marker_size


def nice_ticks(lo, hi, count=6):
    """Round tick values covering [lo, hi]: steps of 1, 2 or 5 times a power
    of ten, about count of them."""
    if not (math.isfinite(lo) and math.isfinite(hi)):
        return [0.0, 1.0]
    if hi <= lo:
        pad = abs(lo) * 0.05 or 1.0
        lo, hi = lo - pad, hi + pad
    raw = (hi - lo) / max(count - 1, 1)
    power = 10 ** math.floor(math.log10(raw))
    step = next(m * power for m in (1, 2, 5, 10) if m * power >= raw)
    first = math.floor(lo / step) * step
    ticks = []
    t = first
    while t <= hi + step * 0.5 and len(ticks) < 50:
        ticks.append(round(t, 12))
        t += step
    if ticks[-1] < hi:
        ticks.append(round(t, 12))
    return ticks


def tick_text(v):
    if v == 0:
        return "0"
    if abs(v) >= 1e5 or abs(v) < 1e-3:
        return "%.3g" % v
    return ("%.6f" % v).rstrip("0").rstrip(".")


def _marker(kind, x, y, r, colour):
    if kind == "square":
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (
            x - r, y - r, 2 * r, 2 * r, colour)
    if kind == "diamond":
        return '<path d="M%.1f %.1fl%.1f %.1fl%.1f %.1fl%.1f %.1fz" fill="%s"/>' % (
            x, y - r * 1.3, r * 1.3, r * 1.3, -r * 1.3, r * 1.3, -r * 1.3, -r * 1.3, colour)
    if kind == "triangle":
        return '<path d="M%.1f %.1fl%.1f %.1fh%.1fz" fill="%s"/>' % (
            x, y - r * 1.3, r * 1.2, r * 2.2, -r * 2.4, colour)
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, r, colour)


def svg(series, x_label, y_label, title, highlight=None):
    """The chart as an SVG element: series against round axes, a legend for
    more than one series, ``highlight`` one (label, x, y) point drawn large."""
    finite = [(x, y) for s in series for x, y in s.points
              if math.isfinite(x) and math.isfinite(y)]
    if highlight and math.isfinite(highlight[1]) and math.isfinite(highlight[2]):
        finite.append(highlight[1:])
    if not finite:
        return None
    xs, ys = [p[0] for p in finite], [p[1] for p in finite]
    xt, yt = nice_ticks(min(xs), max(xs)), nice_ticks(min(ys), max(ys))
    x0, x1, y0, y1 = xt[0], xt[-1], yt[0], yt[-1]
    pw, ph = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def px(x):
        return LEFT + (x - x0) / (x1 - x0) * pw

    def py(y):
        return TOP + ph - (y - y0) / (y1 - y0) * ph

    out = ['<svg id="chart" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" '
           'role="img" aria-labelledby="chart-title" preserveAspectRatio="xMidYMid meet">'
           % (WIDTH, HEIGHT),
           '<title id="chart-title">%s</title>' % escape(title),
           '<rect x="%d" y="%d" width="%d" height="%d" class="plot-area"/>' % (LEFT, TOP, pw, ph)]
    for t in xt:
        out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" class="grid"/>' % (
            px(t), TOP, px(t), TOP + ph))
        out.append('<text x="%.1f" y="%d" class="tick" text-anchor="middle">%s</text>' % (
            px(t), TOP + ph + 18, tick_text(t)))
    for t in yt:
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" class="grid"/>' % (
            LEFT, py(t), LEFT + pw, py(t)))
        out.append('<text x="%d" y="%.1f" class="tick" text-anchor="end">%s</text>' % (
            LEFT - 6, py(t) + 4, tick_text(t)))
    out.append('<text x="%.1f" y="%d" class="axis-label" text-anchor="middle">%s</text>' % (
        LEFT + pw / 2, HEIGHT - 12, escape(x_label)))
    out.append('<text x="16" y="%.1f" class="axis-label" text-anchor="middle" '
               'transform="rotate(-90 16 %.1f)">%s</text>' % (
                   TOP + ph / 2, TOP + ph / 2, escape(y_label)))
    for i, s in enumerate(series):
        colour, marker = COLOURS[i % len(COLOURS)], MARKERS[i % len(MARKERS)]
        out.append('<g class="series" data-label="%s">' % escape(s.label))
        if s.line:
            for run in _runs(s.points):
                if len(run) > 1:
                    out.append('<polyline fill="none" stroke="%s" stroke-width="2" points="%s"/>'
                               % (colour, " ".join("%.1f,%.1f" % (px(x), py(y))
                                                   for x, y in run)))
        if s.marker_size and len(s.points) <= 200:
            for x, y in s.points:
                if math.isfinite(x) and math.isfinite(y):
                    out.append(_marker(marker, px(x), py(y), s.marker_size, colour))
        out.append('</g>')
    if highlight and math.isfinite(highlight[1]) and math.isfinite(highlight[2]):
        hx, hy = px(highlight[1]), py(highlight[2])
        out.append('<g class="point"><circle cx="%.1f" cy="%.1f" r="6" fill="#111"/>'
                   '<circle cx="%.1f" cy="%.1f" r="3" fill="#ffd400"/>' % (hx, hy, hx, hy))
        anchor = "end" if hx > LEFT + pw * 0.7 else "start"
        dx = -10 if anchor == "end" else 10
        out.append('<text x="%.1f" y="%.1f" class="point-label" text-anchor="%s">%s</text></g>'
                   % (hx + dx, hy - 8, anchor, escape(highlight[0])))
    if len(series) > 1 or highlight:
        out.extend(_legend(series, LEFT, 8))
    out.append('</svg>')
    return "\n".join(out)


def _runs(points):
    """The points split where a value is not finite."""
    run = []
    for x, y in points:
        if math.isfinite(x) and math.isfinite(y):
            run.append((x, y))
        elif run:
            yield run
            run = []
    if run:
        yield run


def _legend(series, x, y):
    """The series side by side in the margin above the plot."""
    out = ['<g class="legend">']
    for i, s in enumerate(series):
        colour, marker = COLOURS[i % len(COLOURS)], MARKERS[i % len(MARKERS)]
        cy = y + 12
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (
            x, cy, x + 20, cy, colour))
        out.append(_marker(marker, x + 10, cy, 3, colour))
        out.append('<text x="%d" y="%d" class="legend-text">%s</text>' % (
            x + 26, cy + 4, escape(s.label)))
        x += 26 + 9 * len(s.label) + 24
    out.append('</g>')
    return out
