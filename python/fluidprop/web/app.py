"""The web calculator: a Flask application over the command line.

Flask (Debian python3-flask) rather than the standard library's threaded
HTTP server: its query parsing (repeated fields included), its templates
that escape every echoed text, its error handlers and its test client are
maintained code that the standard library would have us write by hand.

    /            the page: the form, and for a query the table and the chart
    /api/state   a single state, the command line's JSON (format=csv: its CSV)
    /api/table   an isotherm, isobar, isochore or saturation table, the same
    /api/fluids  the fluids with their ranges
"""

import functools
import json
import math
import urllib.parse

import flask
import werkzeug.exceptions

from . import chart, cli, query

#: The fields of the JSON endpoints besides the request's own.
API_FIELDS = ("format",)
FORMATS = ("json", "csv")
MIME = {"json": "application/json", "csv": "text/csv; charset=utf-8"}

#: Columns the charts plot in the temperature-property plane of the
#: saturation dome (T upwards); any other column is plotted against the
#: varying quantity.
DOME_PLANES = ("D", "S", "H", "E")


def create_app():
    """The application; the catalogue is read from the command line at the
    first request that needs it."""
    # No static folder: the page is one document, and no request names a file.
    app = flask.Flask(__name__, static_folder=None)
    app.config.update(JSON_SORT_KEYS=False, MAX_CONTENT_LENGTH=4096)

    @app.get("/")
    def page():
        args = flask.request.args
        context = base_context(args)

        def refused(errors, status):
            # The form as typed, the errors beside it, no answer.
            context["errors"] = errors
            return flask.render_template("page.html", **context), status

        if not args:
            return flask.render_template("page.html", **context)
        try:
            context.update(answer(query.parse(args, fluid_names()), args.get("plot", "")))
        except query.BadRequest as e:
            return refused(e.errors, 400)
        except cli.Refused as e:
            return refused([(None, str(e))], 400)
        except cli.Unavailable as e:
            return refused([(None, str(e))], 503)
        return flask.render_template("page.html", **context)

    @app.get("/api/state")
    def api_state():
        return api(state=True)

    @app.get("/api/table")
    def api_table():
        return api(state=False)

    @app.get("/api/fluids")
    def api_fluids():
        units = flask.request.args.get("units", "molar")
        if units not in query.UNIT_SYSTEMS or set(flask.request.args) - {"units"}:
            return api_error([(None, "/api/fluids takes units (%s) only"
                               % ", ".join(query.UNIT_SYSTEMS))], 400)
        try:
            return flask.jsonify(catalogue(units))
        except (cli.Refused, cli.Unavailable) as e:
            return api_error([(None, str(e))], 503)

    @app.errorhandler(404)
    def not_found(e):
        return api_error([(None, "no such page: %s; the pages are /, /api/state, /api/table "
                           "and /api/fluids" % flask.request.path[:80])], 404)

    @app.errorhandler(405)
    def not_allowed(e):
        return api_error([(None, "only GET requests are answered")], 405)

    @app.errorhandler(Exception)
    def unexpected(e):
        # A fault of the server, not of the request: said in words, never
        # with a traceback.
        if isinstance(e, werkzeug.exceptions.HTTPException):
            return api_error([(None, e.description or e.name)], e.code or 400)
        app.logger.exception("unexpected fault")
        return api_error([(None, "the server could not answer this request")], 500)

    return app


def api(state):
    args = flask.request.args
    fmt = args.get("format", "json")
    errors = []
    if fmt not in FORMATS:
        errors.append(("format", 'format: "%s"; the formats are json and csv' % fmt[:40]))
    if state and args.get("kind", "state") != "state":
        errors.append(("kind", "/api/state answers a state; /api/table answers the %s"
                       % args.get("kind")[:40]))
    if not state and args.get("kind", "") in ("", "state"):
        errors.append(("kind", "/api/table needs kind: %s (a state is /api/state)"
                       % ", ".join(k for k in query.KINDS if k != "state")))
    try:
        req = query.parse(args, fluid_names(), allowed_extra=API_FIELDS)
    except query.BadRequest as e:
        errors += e.errors
    except (cli.Refused, cli.Unavailable) as e:
        return api_error([(None, str(e))], 503)
    if errors:
        return api_error(errors, 400)
    try:
        out, _ = cli.run(req.cli_args(fmt))
    except cli.Refused as e:
        return api_error([(None, str(e))], 400)
    except cli.Unavailable as e:
        return api_error([(None, str(e))], 503)
    response = flask.Response(out, mimetype=MIME[fmt].split(";")[0])
    response.headers["Content-Type"] = MIME[fmt]
    if fmt == "csv":
        response.headers["Content-Disposition"] = 'inline; filename="%s-%s.csv"' % (
            req.fluid, req.kind.name)
    return response


def api_error(errors, status):
    body = {"error": "; ".join(text for _, text in errors),
            "errors": [{"field": f, "message": text} for f, text in errors]}
    return flask.jsonify(body), status


@functools.lru_cache(maxsize=None)
def _catalogue(units_cli):
    return tuple(cli.fluids(units_cli))


def catalogue(units):
    return list(_catalogue(query.UNIT_SYSTEMS[units].cli))


def fluid_names():
    return [f["name"] for f in catalogue("molar")]


def base_context(args):
    """What every page shows: the form with the fields as typed."""
    units = args.get("units", "molar")
    if units not in query.UNIT_SYSTEMS:
        units = "molar"
    try:
        fluids = catalogue(units)
        unavailable = None
    except (cli.Unavailable, cli.Refused) as e:
        fluids, unavailable = [], str(e)
    typed = {f: args.get(f, "") for f in query.FIELDS + query.DISPLAY_FIELDS}
    current = [f for f in fluids if f["name"] == typed["fluid"]] or fluids[:1]
    typed["kind"] = typed["kind"] or "state"
    typed["units"] = typed["units"] or "molar"
    typed["by"] = typed["by"] or "T"
    state_fields = [f for f in query.VALUE_FIELDS if any(f in p for p in query.PAIRS)]
    kinds_js = {k.name: {"fixed": k.fixed, "varying": k.varying,
                         "fields": state_fields if k.name == "state" else [],
                         "values": list(query.VALUE_FIELDS)}
                for k in query.KINDS.values()}
    units_js = {u.name: u.units for u in query.UNIT_SYSTEMS.values()}
    return dict(kinds_js=json.dumps(kinds_js), units_js=json.dumps(units_js),
                fluids=fluids, range_text=range_text, short_range=short_range,
                current_range=range_text(current[0]) if current else "", kinds=query.KINDS,
                unit_systems=query.UNIT_SYSTEMS, units=query.UNIT_SYSTEMS[units], typed=typed, value_fields=query.VALUE_FIELDS,
                quantity=query.QUANTITY, max_rows=query.MAX_ROWS, errors=[],
                unavailable=unavailable, result=None,
                errors_of=lambda field, errors: [t for f, t in errors if f == field])


def short_range(f):
    """A fluid's temperatures and highest pressure, for the list of fluids."""
    u = f["units"]
    return "%.6g to %.6g %s, to %.6g %s" % (f["Tmin"], f["Tmax"], u["Tmin"], f["Pmax"],
                                            u["Pmax"])


def range_text(f):
    """A fluid's range as the form shows it beside the fluid."""
    u = f["units"]
    f = {k: ("%.6g" % v if isinstance(v, float) else v) for k, v in f.items()}
    return ("%s to %s %s, pressures to %s %s; triple point %s %s; critical point %s %s, "
            "%s %s, %s %s" % (f["Tmin"], f["Tmax"], u["Tmin"], f["Pmax"], u["Pmax"],
                              f["Ttriple"], u["Ttriple"], f["Tc"], u["Tc"], f["Pc"], u["Pc"],
                              f["Dc"], u["Dc"]))


def answer(req, plot):
    """The table, the chart and the links of a checked request."""
    out, err = cli.run(req.cli_args("csv"))
    header, rows = cli.read_csv(out)
    names = [h.split(" [")[0] for h in header]
    api_path = "/api/state" if req.kind.name == "state" else "/api/table"
    q = req.query()
    scale = scales(names, rows)
    result = dict(
        header=header, names=names, rows=[display_row(names, r, scale) for r in rows],
        notes=cli.notes(err), request=req, title=title_of(req),
        csv=api_path + "?" + urllib.parse.urlencode(q + [("format", "csv")]),
        json=api_path + "?" + urllib.parse.urlencode(q))
    result.update(chart_of(req, names, header, rows, plot))
    return dict(result=result)


def title_of(req):
    v, u = req.values, req.units.units
    if req.kind.name == "state":
        return "%s at %s" % (req.fluid, ", ".join("%s = %s %s" % (f, v[f], u[f]) for f in
                                                  req.pair))
    span = "%s from %s to %s by %s %s" % (req.varying, v["start"], v["end"], v["step"],
                                         u[req.varying])
    if req.kind.name == "saturation":
        return "%s: saturation, %s" % (req.fluid, span)
    return "%s: %s at %s = %s %s, %s" % (req.fluid, req.kind.name, req.kind.fixed,
                                         v[req.kind.fixed], u[req.kind.fixed], span)


def number(text):
    try:
        return float(text)
    except ValueError:
        return math.nan


TEXT_COLUMNS = ("phase", "notice", "status")


def scales(names, rows):
    """The largest magnitude of each numeric column."""
    return {n: max((abs(number(r[i])) for r in rows if i < len(r) and
                    math.isfinite(number(r[i]))), default=0.0)
            for i, n in enumerate(names) if n not in TEXT_COLUMNS}


def display_row(names, row, scale):
    """A row's cells: (exact text of the command line, shown text, css
    class). Numbers are shown to six significant digits, the exact value
    kept in the cell's data-value; a value a trillion times smaller than
    its column's largest (0 F reached as -1.1e-13 through kelvins) is shown
    as 0."""
    cells = []
    for name, text in zip(names, row):
        if name in TEXT_COLUMNS or not text:
            cells.append((text, text, "text" if name != "notice" else "notice"))
            continue
        v = number(text)
        if math.isfinite(v) and abs(v) < 1e-12 * scale.get(name, 0.0):
            v = 0.0
        shown = "%.6g" % v if math.isfinite(v) else "undefined"
        cells.append((text, shown, "num" if math.isfinite(v) else "num undefined"))
    return dict(cells=cells, phase=row[0] if row else "",
                notice=row[names.index("notice")] if "notice" in names else "")


def chart_of(req, names, header, rows, plot):
    """The chart and the choice of what it plots."""
    unit = {n: h[len(n) + 2:-1] if h.endswith("]") else "" for n, h in zip(names, header)}
    numeric = [n for n in names if n not in TEXT_COLUMNS and
               any(math.isfinite(number(r[names.index(n)])) for r in rows if r)]
    if req.kind.name == "state":
        choices = [n for n in DOME_PLANES if n in numeric]
    elif req.kind.name == "saturation":
        choices = [n for n in numeric if n != "T"]
    else:
        choices = [n for n in numeric if n != req.varying]
    default = {"state": "D", "saturation": "D", "isotherm": "D", "isobar": "D",
               "isochore": "P"}[req.kind.name]
    plot = plot if plot in choices else (default if default in choices else
                                         (choices[0] if choices else ""))
    if not plot or not rows:
        return dict(chart=None, plots=choices, plot=plot)

    def column(rs, n):
        return [number(r[names.index(n)]) for r in rs]

    def label(n):
        return "%s [%s]" % (n, unit[n]) if unit.get(n) else n

    def by_phase(rs, x, y, marker=2.6):
        liquid = [r for r in rs if r[0] == "saturated liquid"]
        vapour = [r for r in rs if r[0] == "saturated vapour"]
        return [chart.Series(name, list(zip(column(part, x), column(part, y))),
                             marker_size=marker)
                for name, part in (("saturated liquid", liquid), ("saturated vapour", vapour))
                if part]

    highlight = None
    if req.kind.name in ("state", "saturation") and plot in DOME_PLANES:
        x, y = plot, "T"
        if req.kind.name == "state":
            series = by_phase(dome_rows(req), x, y, marker=0)
            r = rows[0]
            highlight = ("%s, %s" % (req.fluid, r[0]), number(r[names.index(x)]),
                         number(r[names.index(y)]))
        else:
            series = by_phase(rows, x, y)
        title = "%s: T against %s, the saturation dome" % (req.fluid, plot)
    else:
        x, y = req.varying, plot
        if req.kind.name == "saturation":
            series = by_phase(rows, x, y)
        else:
            series = [chart.Series(req.kind.name, list(zip(column(rows, x), column(rows, y))))]
        title = "%s: %s against %s" % (req.fluid, plot, x)
    return dict(chart=chart.svg(series, label(x), label(y), title, highlight), plots=choices,
                plot=plot, chart_title=title)


DOME_ROWS = 80


@functools.lru_cache(maxsize=64)
def _dome(fluid, units):
    info = next(f for f in catalogue(units) if f["name"] == fluid)
    lo, hi = info["Ttriple"], info["Tc"]
    step = (hi - lo) / (DOME_ROWS - 1)
    out, _ = cli.run(["sattable", fluid, "--T=%r:%r:%r" % (lo, hi, step), "--units",
                      query.UNIT_SYSTEMS[units].cli, "--format", "csv"])
    return tuple(tuple(r) for r in cli.read_csv(out)[1])


def dome_rows(req):
    """The saturated states of the fluid from the triple point to the
    critical point, the background of a single state's chart."""
    try:
        return [list(r) for r in _dome(req.fluid, req.units.name)]
    except (cli.Refused, cli.Unavailable):
        return []
