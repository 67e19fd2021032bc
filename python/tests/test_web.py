"""The web calculator without a browser: its JSON endpoints against the
library, its CSV and JSON against the command line, bad and garbage input
answered 400 in words, many requests at once, the start of the server."""

import concurrent.futures
import json
import math
import os
import random
import urllib.parse

import numpy as np
import pytest

import fluidprop
from web_server import FIRST_LINE, cli, get, start, stop
from web_server import server  # noqa: F401 (the fixture of a running server)

COLUMNS = fluidprop.COLUMNS


def strict_json(text):
    def no_constant(name):
        raise ValueError("not JSON: " + name)
    return json.loads(text, parse_constant=no_constant)


def api(server, path, **q):
    status, ctype, body = get(server + path + "?" + urllib.parse.urlencode(q))
    return status, ctype, body


def temperatures(start, end, step, slack=0.01):
    """The rows of a table as the command line steps them: sums of the step
    while they pass the end by no more than the slack, the last no further
    than the end."""
    out, t = [], start
    while True:
        out.append(min(t, end))
        t += step
        if t > end + slack:
            return out


def pressures(start, end, step):
    return temperatures(start, end, step, slack=step * 1e-6)


def assert_rows_match(rows, expected, rtol):
    """JSON rows against the library's State (arrays); the absent columns of
    a fluid are NaN in the library and missing in the JSON."""
    assert len(rows) == len(expected.P)
    for i, row in enumerate(rows):
        assert row["phase"] == str(expected.phase_name[i])
        for c in COLUMNS:
            want = float(expected[c][i])
            if math.isnan(want):
                assert row.get(c) is None, (i, c, row.get(c))
            elif rtol == 0:
                assert row[c] == want, (i, c)
            else:
                assert row[c] == pytest.approx(want, rel=rtol, abs=rtol * 10), (i, c)


# Each endpoint's answer against the library for the same request: a state
# and saturation are the library's own numbers to the last bit; an isobar
# is walked along the isotherms as the dialogue's table walks it, within
# its solver's tolerance of the (P, T) state.
LIBRARY_CASES = [
    ("state PT", "/api/state", dict(fluid="argon", P="1", T="300"),
     lambda f: f.state(P=np.array([1.0]), T=np.array([300.0])), 0),
    ("state DT two-phase", "/api/state", dict(fluid="nitrogen", D="10", T="100"),
     lambda f: f.state(D=np.array([10.0]), T=np.array([100.0])), 0),
    ("state PD", "/api/state", dict(fluid="propane", P="5", D="10"),
     lambda f: f.state(P=np.array([5.0]), D=np.array([10.0])), 0),
    ("isobar", "/api/table", dict(fluid="methane", kind="isobar", P="5", start="100",
                                  end="400", step="10"),
     lambda f: f.state(P=5.0, T=np.array(temperatures(100, 400, 10))), 2e-6),
    ("isotherm", "/api/table", dict(fluid="argon", kind="isotherm", T="150", start="0.5",
                                    end="60", step="0.5"),
     lambda f: f.state(P=np.array(pressures(0.5, 60, 0.5)), T=150.0), 0),
    ("isotherm by tenths", "/api/table", dict(fluid="ethane", kind="isotherm", T="250",
                                              start="0.1", end="3", step="0.1"),
     lambda f: f.state(P=np.array(pressures(0.1, 3, 0.1)), T=250.0), 0),
    ("isochore", "/api/table", dict(fluid="nitrogen", kind="isochore", D="10", start="130",
                                    end="600", step="10"),
     lambda f: f.state(D=10.0, T=np.array(temperatures(130, 600, 10))), 0),
    ("isochore through the dome", "/api/table", dict(fluid="methane", kind="isochore", D="3",
                                                     start="120", end="300", step="5"),
     lambda f: f.state(D=3.0, T=np.array(temperatures(120, 300, 5))), 0),
    ("state PH two-phase", "/api/state", dict(fluid="nitrogen", P="0.1", H="2000"),
     lambda f: f.state(P=np.array([0.1]), H=np.array([2000.0])), 0),
    ("state PS", "/api/state", dict(fluid="methane", P="10", S="100"),
     lambda f: f.state(P=np.array([10.0]), S=np.array([100.0])), 0),
    ("state TQ", "/api/state", dict(fluid="propane", T="250", Q="0.3"),
     lambda f: f.state(T=np.array([250.0]), Q=np.array([0.3])), 0),
    ("isobar across the vapour pressure", "/api/table",
     dict(fluid="para-hydrogen", kind="isobar", P="0.5", start="14", end="60", step="0.5"),
     lambda f: f.state(P=0.5, T=np.array(temperatures(14, 60, 0.5))), 2e-6),
]


@pytest.mark.parametrize("path, q, expected, rtol",
                         [c[1:] for c in LIBRARY_CASES], ids=[c[0] for c in LIBRARY_CASES])
def test_endpoints_against_the_library(server, path, q, expected, rtol):
    status, ctype, body = api(server, path, **q)
    assert status == 200, body
    assert ctype.startswith("application/json")
    rows = strict_json(body)
    assert_rows_match(rows, expected(fluidprop.Fluid(q["fluid"])), rtol)
    assert all(r["fluid"] == fluidprop.Fluid(q["fluid"]).name for r in rows)


@pytest.mark.parametrize("fluid, by, start, end, step", [
    ("oxygen", "T", 60, 150, 5),
    ("propane", "P", 0.1, 4.2, 0.1),
    ("para-hydrogen", "P", 0.01, 1.28, 0.01),
])
def test_saturation_tables_against_the_library(server, fluid, by, start, end, step):
    # By pressure each row is the library's saturation at that pressure; by
    # temperature the rows are the dialogue's saturation table, whose vapour
    # density is solved to its own tolerance.
    status, _, body = api(server, "/api/table", fluid=fluid, kind="saturation", by=by,
                          start=str(start), end=str(end), step=str(step))
    assert status == 200, body
    rows = strict_json(body)
    at = temperatures(start, end, step) if by == "T" else pressures(start, end, step)
    s = fluidprop.Fluid(fluid).saturation(**{by: np.array(at)})
    rtol = 2e-6 if by == "T" else 0
    assert_rows_match(rows[0::2], s.liquid, rtol)
    assert_rows_match(rows[1::2], s.vapour, rtol)


# Unit definitions, independent of the program's factors: the engineering
# answer is the molar one converted.
LB, FT, INCH, G0 = 0.45359237, 0.3048, 0.0254, 9.80665
BTU_PER_LB_PER_F = 4.184  # thermochemical: J/(g K)
ENGINEERING = {
    "P": lambda v, M: v * 1e6 / (LB * G0 / INCH ** 2),
    "T": lambda v, M: v * 1.8 - 459.67,
    "D": lambda v, M: v * M / (LB / FT ** 3),
    "E": lambda v, M: v / M / (BTU_PER_LB_PER_F / 1.8),
    "H": lambda v, M: v / M / (BTU_PER_LB_PER_F / 1.8),
    "S": lambda v, M: v / M / BTU_PER_LB_PER_F,
    "CV": lambda v, M: v / M / BTU_PER_LB_PER_F,
    "CP": lambda v, M: v / M / BTU_PER_LB_PER_F,
    "SOUND": lambda v, M: v / FT,
    "VISC": lambda v, M: v * 1e-6 / (LB / FT) * 1e5,
    "COND": lambda v, M: v / (BTU_PER_LB_PER_F * 1000 * LB / 1.8 / (FT * 3600) * 1.8),
}


def test_engineering_units_are_the_molar_answer_converted(server):
    q = dict(fluid="ethane", P="300", T="100")  # psia, F
    status, _, body = api(server, "/api/state", units="engineering", **q)
    assert status == 200, body
    (row,) = strict_json(body)
    ethane = fluidprop.Fluid("ethane")
    P = 300 * LB * G0 / INCH ** 2 / 1e6
    T = (100 + 459.67) / 1.8
    s = ethane.state(P=P, T=T)
    assert {"P", "T", "D", "H", "S", "SOUND"} <= set(row)
    for c, convert in ENGINEERING.items():
        if math.isnan(s[c]):
            assert c not in row
            continue
        assert row[c] == pytest.approx(convert(s[c], ethane.molar_mass), rel=2e-6), c
    assert row["units"]["P"] == "psia" and row["units"]["D"] == "lb/ft3"


# The CSV and JSON of a request are what the command line prints for the
# arguments written out here by hand.
CLI_CASES = [
    (dict(fluid="argon", P="10", T="120"), ["state", "argon", "--P", "10", "--T", "120"]),
    (dict(fluid="argon", P="10", T="120", units="engineering"),
     ["state", "argon", "--P", "10", "--T", "120", "--units", "engineering"]),
    (dict(fluid="nitrogen", kind="isobar", P="0.101325", start="64", end="300", step="4"),
     ["table", "nitrogen", "--P", "0.101325", "--T", "64:300:4"]),
    (dict(fluid="argon", kind="saturation", start="84", end="150", step="2"),
     ["sattable", "argon", "--T", "84:150:2"]),
    (dict(fluid="ethylene", kind="isobar", P="1", start="110", end="300", step="0.2"),
     ["table", "ethylene", "--P", "1", "--T", "110:300:0.2", "--max-rows", "1000"]),
    (dict(fluid="argon", kind="isotherm", T="-200", start="10", end="1000", step="10",
          units="engineering"),
     ["table", "argon", "--T", "-200", "--P", "10:1000:10", "--units", "engineering"]),
    (dict(fluid="isobutane", kind="isochore", D="8", start="200", end="440", step="20"),
     ["table", "isobutane", "--D", "8", "--T", "200:440:20"]),
    (dict(fluid="argon", P="1", H="5", units="mass"),
     ["state", "argon", "--P", "1", "--H", "5", "--units", "mass"]),
    (dict(fluid="nitrogen", kind="isobar", P="101325", start="70", end="90", step="1",
          units="si"),
     ["table", "nitrogen", "--P", "101325", "--T", "70:90:1", "--units", "si"]),
    (dict(fluid="normal butane", kind="saturation", by="P", start="0.01", end="3.5",
          step="0.05"),
     ["sattable", "normal butane", "--P", "0.01:3.5:0.05"]),
]


@pytest.mark.parametrize("q, args", CLI_CASES)
@pytest.mark.parametrize("fmt", ["csv", "json"])
def test_csv_and_json_are_the_command_lines(server, q, args, fmt):
    path = "/api/state" if q.get("kind", "state") == "state" else "/api/table"
    status, ctype, body = api(server, path, format=fmt, **q)
    assert status == 200, body
    assert ctype.startswith("text/csv" if fmt == "csv" else "application/json")
    assert body == cli(*args, "--format", fmt)


# Bad input: 400 and words that name the value and the limit.
BAD = [
    ("unknown fluid", "/api/state", dict(fluid="water", P="1", T="300"),
     ['unknown fluid "water"', "argon", "normal butane"]),
    ("a file for a fluid", "/api/state", dict(fluid="/etc/passwd", P="1", T="300"),
     ['unknown fluid "/etc/passwd"']),
    ("a coefficient file by name", "/api/state", dict(fluid="ARGON.COF", P="1", T="300"),
     ['unknown fluid "ARGON.COF"']),
    ("a menu number", "/api/state", dict(fluid="4", P="1", T="300"), ['unknown fluid "4"']),
    ("one value", "/api/state", dict(fluid="argon", T="300"),
     ["two values", "given T"]),
    ("three values", "/api/state", dict(fluid="argon", P="1", T="300", D="3"),
     ["two values", "given P, T and D"]),
    ("a pair without a solver", "/api/state", dict(fluid="argon", D="1", Q="0.5"),
     ["by D and Q is not available", "P and T"]),
    ("a pair no state has", "/api/state", dict(fluid="argon", H="1", S="3"),
     ["entropy 3 J/(mol K) is outside what the states of argon reach at enthalpy 1 J/mol"]),
    ("text for a number", "/api/state", dict(fluid="argon", P="ten", T="300"),
     ['P: "ten" is not a number']),
    ("nan", "/api/state", dict(fluid="argon", P="nan", T="300"), ['"nan" is not a number']),
    ("beyond a double", "/api/state", dict(fluid="argon", P="1e999", T="300"),
     ["beyond the range of a double"]),
    ("temperature out of range", "/api/state", dict(fluid="argon", P="1", T="50"),
     ["temperature 50 K is below the lower limit 83.8 K of argon"]),
    ("pressure out of range", "/api/state", dict(fluid="argon", P="1000", T="300"),
     ["pressure 1000 MPa is above the upper limit 100 MPa of argon"]),
    ("density not positive", "/api/state", dict(fluid="argon", D="-1", T="300"),
     ["density must be positive, not -1"]),
    ("quality beyond 1", "/api/state", dict(fluid="argon", Q="1.5", T="100"),
     ["quality is from 0 to 1, not 1.5"]),
    ("a field twice", "/api/state", [("fluid", "argon"), ("P", "1"), ("P", "2"), ("T", "300")],
     ["P is given 2 times"]),
    ("an unknown field", "/api/state", dict(fluid="argon", P="1", T="300", X="1"),
     ['unknown field "X"', "fluid, kind, units"]),
    ("a long value", "/api/state", dict(fluid="argon", P="1" * 41, T="300"),
     ["41 characters; at most 40"]),
    ("unknown units", "/api/state", dict(fluid="argon", P="1", T="300", units="imperial"),
     ['unknown unit system "imperial"', "molar", "engineering"]),
    ("unknown format", "/api/state", dict(fluid="argon", P="1", T="300", format="xml"),
     ['format: "xml"', "json and csv"]),
    ("a table kind at /api/state", "/api/state",
     dict(fluid="argon", kind="isobar", P="1", start="100", end="200", step="10"),
     ["/api/state answers a state"]),
    ("no kind at /api/table", "/api/table", dict(fluid="argon", P="1"),
     ["/api/table needs kind", "isobar"]),
    ("unknown kind", "/api/table", dict(fluid="argon", kind="isentrope"),
     ['unknown kind "isentrope"', "isotherm, isobar, isochore, saturation"]),
    ("a missing end", "/api/table", dict(fluid="argon", kind="isobar", P="1", start="100",
                                         step="10"), ["the isobar needs end"]),
    ("a missing fixed value", "/api/table", dict(fluid="argon", kind="isobar", start="100",
                                                 end="200", step="10"),
     ["the isobar needs P (pressure, MPa)"]),
    ("an extra value", "/api/table", dict(fluid="argon", kind="isobar", P="1", T="100",
                                          start="100", end="200", step="10"),
     ["the isobar takes P, start, end and step; leave T empty"]),
    ("a step of zero", "/api/table", dict(fluid="argon", kind="isobar", P="1", start="100",
                                          end="200", step="0"), ["step: must be positive"]),
    ("end below start", "/api/table", dict(fluid="argon", kind="isobar", P="1", start="200",
                                           end="100", step="10"),
     ["end 100 is below start 200"]),
    ("more than 1,000 rows", "/api/table",
     dict(fluid="argon", kind="isobar", P="1", start="100", end="400", step="0.1"),
     ["3,001 rows", "at most 1,000 rows", "at least 0.3"]),
    ("a billion rows", "/api/table",
     dict(fluid="argon", kind="isobar", P="1", start="0", end="1e9", step="1"),
     ["at most 1,000 rows"]),
    ("saturation by volume", "/api/table", dict(fluid="argon", kind="saturation", by="V",
                                                start="90", end="100", step="1"),
     ['by: "V"; saturation is by T or by P']),
    ("saturation above the critical point", "/api/table",
     dict(fluid="argon", kind="saturation", start="90", end="200", step="10"),
     ["row 8 of the table, at 160 K, is outside the range",
      "above the equation's critical temperature 150.95"]),
    ("an isobar leaving the range", "/api/table",
     dict(fluid="argon", kind="isobar", P="1", start="300", end="500", step="10"),
     ["row 12 of the table, at 410 K, is outside the range", "the upper limit 400 K"]),
    ("an isotherm leaving the range", "/api/table",
     dict(fluid="argon", kind="isotherm", T="300", start="10", end="200", step="10"),
     ["row 11 of the table, at 110 MPa, is outside the range", "the upper limit 100 MPa"]),
    ("saturation by pressure above the critical", "/api/table",
     dict(fluid="propane", kind="saturation", by="P", start="1", end="5", step="1"),
     ["row 5 of the table, at 5 MPa, is outside the range",
      "up to the equation's critical pressure 4.2476"]),
    ("an isochore without its density", "/api/table",
     dict(fluid="argon", kind="isochore", start="100", end="200", step="10"),
     ["the isochore needs D (density, mol/L)"]),
    ("an isotherm with a pressure", "/api/table",
     dict(fluid="argon", kind="isotherm", T="100", P="1", start="1", end="2", step="1"),
     ["the isotherm takes T, start, end and step; leave P empty"]),
    ("by for an isobar", "/api/table",
     dict(fluid="argon", kind="isobar", by="T", P="1", start="100", end="200", step="10"),
     ["by is for saturation only"]),
    ("an isotherm of 1,001 rows", "/api/table",
     dict(fluid="argon", kind="isotherm", T="300", start="0.1", end="100.1", step="0.1"),
     ["1,001 rows", "at most 1,000 rows"]),
]


@pytest.mark.parametrize("path, q, words", [b[1:] for b in BAD], ids=[b[0] for b in BAD])
def test_bad_input_is_a_400_in_words(server, path, q, words):
    status, ctype, body = get(server + path + "?" + urllib.parse.urlencode(q))
    assert status == 400, body
    assert ctype.startswith("application/json")
    answer = strict_json(body)
    for w in words:
        assert w in answer["error"], (w, answer["error"])
    assert all(e["message"] for e in answer["errors"])
    assert "Traceback" not in body


# Garbage of every sort: the answer is a 400 (or 404 for a path that is no
# page) with a message, never a 500 and never a traceback.
def garbage_queries(seed=20, count=120):
    rng = random.Random(seed)
    alphabet = ["", "1", "-", "e", "E", ".", "%00", "%FF", "%C3%A9", "\\", "/", "..", "%20",
                "+", "%", "%%", "%2", "%0A", "'", "\"", "<script>", ":", ";", "=", "&", "1e308", "nan", "inf",
                "%E2%80%AE", "0x10", "1_0", "argon", "kind", "P", "T"]
    fields = ["fluid", "kind", "units", "P", "T", "D", "H", "S", "E", "Q", "start", "end",
              "step", "by", "format", "plot", "", "fluid[]", "%00", "x" * 300]
    out = []
    for _ in range(count):
        parts = []
        for _ in range(rng.randint(0, 8)):
            value = "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 6)))
            parts.append(rng.choice(fields) + rng.choice(["=", "", "=="]) + value)
        out.append("&".join(parts))
    return out


@pytest.mark.parametrize("path", ["/api/state", "/api/table", "/", "/api/fluids"])
def test_garbage_is_answered_in_words(server, path):
    for q in garbage_queries():
        status, _, body = get(server + path + "?" + q)
        assert status in (200, 400), (status, q, body[:300])
        assert "Traceback" not in body and "Internal Server Error" not in body
        if status == 400 and path.startswith("/api"):
            assert strict_json(body)["error"], q


def plausible_requests(seed=7, count=80):
    """Requests a person might type: any fluid, kind and unit system, values
    scattered over and past each fluid's range, so that answers, refusals,
    two-phase rows and undefined values all come up."""
    rng = random.Random(seed)
    names = fluidprop.fluid_names()
    out = []
    for _ in range(count):
        f = fluidprop.Fluid(rng.choice(names))
        T = lambda: "%.4g" % rng.uniform(0.8 * f.min_temperature, 1.1 * f.max_temperature)
        P = lambda: "%.4g" % (f.critical_pressure * 10 ** rng.uniform(-4, 1.5))
        D = lambda: "%.4g" % rng.uniform(0.01, 1.3 * f.critical_density * 2.5)
        kind = rng.choice(["state", "isotherm", "isobar", "isochore", "saturation"])
        q = {"fluid": f.name, "kind": kind, "units": rng.choice(["molar", "engineering"]),
             "plot": rng.choice(["D", "H", "S", "CP", "SOUND", "P", "T", "VISC", "x"])}
        if kind == "state":
            q.update(dict(zip(rng.choice(["PT", "DT", "PD"]), [None, None])))
            for k in [k for k in q if k in "PTD" and len(k) == 1]:
                q[k] = {"P": P, "T": T, "D": D}[k]()
        else:
            fixed = {"isotherm": ("T", T), "isobar": ("P", P), "isochore": ("D", D)}.get(kind)
            if fixed:
                q[fixed[0]] = fixed[1]()
            by = rng.choice("TP") if kind == "saturation" else None
            runs = by or {"isotherm": "P"}.get(kind, "T")
            if by:
                q["by"] = by
            a, b = sorted(float((T if runs == "T" else P)()) for _ in range(2))
            q.update(start="%.4g" % a, end="%.4g" % b, step="%.4g" % ((b - a) / rng.randint(1, 60)
                                                                      or 1))
        out.append(q)
    return out


def test_plausible_requests_are_answered_or_refused_in_words(server):
    answered = 0
    for q in plausible_requests():
        status, _, body = get(server + "/?" + urllib.parse.urlencode(q))
        assert status in (200, 400), (status, q, body[:300])
        assert "Traceback" not in body
        if status == 200:
            answered += 1
            assert 'id="results"' in body and 'id="chart"' in body, q
        else:
            assert 'class="error"' in body and 'id="results"' not in body, q
    assert answered >= 20  # the mix is not all refusals


@pytest.mark.parametrize("path", ["/api/nothing", "/ARGON.COF", "/../data/ARGON.COF",
                                  "/static/../../etc/passwd", "/api/state/../../x"])
def test_paths_that_are_no_page_are_a_404_in_words(server, path):
    status, _, body = get(server + path)
    assert status == 404
    assert "no such page" in strict_json(body)["error"]


def test_fifty_requests_at_once_are_all_answered(server):
    temps = [100 + 4 * k for k in range(50)]
    argon = fluidprop.Fluid("argon")

    def one(T):
        return T, api(server, "/api/state", fluid="argon", P="2", T=str(T))

    with concurrent.futures.ThreadPoolExecutor(50) as pool:
        answers = list(pool.map(one, temps))
    for T, (status, _, body) in answers:
        assert status == 200, body
        (row,) = strict_json(body)
        assert row["T"] == T and row["D"] == argon.state(P=2.0, T=float(T)).D


def test_the_fluids_with_their_ranges(server):
    status, _, body = api(server, "/api/fluids", units="molar")
    assert status == 200
    listed = strict_json(body)
    assert [f["name"] for f in listed] == fluidprop.fluid_names()
    for f in listed:
        lib = fluidprop.Fluid(f["name"])
        assert (f["Tmin"], f["Tmax"], f["Pmax"], f["Tc"]) == (
            lib.min_temperature, lib.max_temperature, lib.max_pressure,
            lib.critical_temperature)


def test_the_server_says_where_it_serves_and_refuses_a_busy_port(tmp_path):
    first, line = start(tmp_path)
    try:
        m = FIRST_LINE.match(line)
        assert m, line
        second, line = start(tmp_path, "--port", m.group(2))
        assert second.wait(timeout=60) == 1 and line == ""
        err = second.stderr.read()
        stop(second)
        assert "cannot listen on 127.0.0.1 port %s" % m.group(2) in err
        assert "Traceback" not in err
    finally:
        stop(first)


def test_without_the_program_the_server_says_so(tmp_path):
    env = dict(os.environ, FLUIDPROP_BIN=str(tmp_path / "no-such-program"))
    proc, line = start(tmp_path, env=env)
    try:
        assert proc.wait(timeout=60) == 1 and line == ""
        assert "the fluidprop program was not found at %s" % (tmp_path / "no-such-program") \
            in proc.stderr.read()
    finally:
        stop(proc)
