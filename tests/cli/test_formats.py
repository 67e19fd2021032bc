"""The command line's CSV and JSON read by Python's own csv and json modules:
they parse, carry the same numbers as each other in their shortest exact
form, agree with the text report to its printed digits, carry every
property the fluid's data have (the text keeps the report's columns), the
quality of a two-phase state and the status flags."""

import csv
import io
import json
import math
import os
import subprocess

import pytest

BIN = os.environ.get("FLUIDPROP_BIN", "")
# The fluids of the menu, in its order.
FLUIDS = ["para-hydrogen", "nitrogen", "oxygen", "argon", "nitrogen trifluoride", "methane",
          "ethane", "ethylene", "propane", "isobutane", "normal butane"]

NAMES = ["P", "T", "D", "E", "H", "S", "CV", "CP", "SOUND", "VISC", "COND", "DIEL"]
UNITS = {
    "metric": ["MPa", "K", "mol/L", "J/mol", "J/mol", "J/(mol K)", "J/(mol K)", "J/(mol K)",
               "m/s", "uPa s", "W/(m K)", "-"],
    "engineering": ["psia", "F", "lb/ft3", "Btu/lb", "Btu/lb", "Btu/(lb F)", "Btu/(lb F)",
                    "Btu/(lb F)", "ft/s", "1e-5 lb/(ft s)", "Btu/(ft h F)", "-"],
}
# Text columns: width (the first with the column that the dialogue gives to
# carriage control, which the command line shows) and decimals of the nine
# fields every line has, then of VISC, COND, DIEL, and the blanks in place
# of VISC and COND before a lone DIEL.
TEXT = {
    "metric": ([(8, 3), (7, 2), (7, 3), (7, 0), (7, 0), (6, 1), (5, 1), (6, 1), (6, 0)],
               [(6, 1), (6, 1), (8, 5)], 13),
    "engineering": ([(8, 1), (7, 2), (7, 3), (7, 1), (7, 1), (6, 3), (6, 3), (6, 3), (6, 0)],
                    [(5, 2), (6, 4), (8, 5)], 11),
}
HEADING_LINES = {"metric": 4, "engineering": 5}  # with the blank line above


def run(*args):
    if not BIN:
        pytest.fail("FLUIDPROP_BIN names no program (ctest sets it)")
    p = subprocess.run([BIN, *args], capture_output=True, text=True, timeout=60)
    assert p.returncode == 0, (args, p.stderr)
    assert p.stderr == ""
    return p.stdout


def strict_json(text):
    def no_constant(name):
        raise ValueError("not JSON: " + name)
    return json.loads(text, parse_constant=no_constant)


def fluids(units):
    return strict_json(run("fluids", "--format", "json", "--units", units))


def text_report(text, units):
    """The text's rows as lists of (field, decimals), and its notices: the
    lines before each row that are not part of the heading."""
    lines = [l.rstrip() for l in text.split("\n")]
    assert lines[-1] == ""
    lines = lines[:-1]
    base, extra, gap = TEXT[units]
    rows, notices, pending = [], [], []
    heading_at = lines.index("")
    body = lines[:heading_at] + lines[heading_at + HEADING_LINES[units]:]
    for line in body:
        if any(c.isalpha() for c in line):
            assert line[0] == " ", line
            pending.append(line[1:])
            continue
        fields, pos = [], 0
        for w, d in base:
            fields.append((line[pos:pos + w], d))
            pos += w
        rest = line[pos:]
        if rest and rest[:gap].strip() == "" and len(rest) == gap + extra[2][0]:
            fields += [None, None, (rest[gap:], extra[2][1])]
        else:
            for w, d in extra:
                if rest:
                    fields.append((rest[:w], d))
                    rest = rest[w:]
            assert rest == "", line
            fields += [None] * (12 - len(fields))
        rows.append(fields)
        notices.append("\n".join(pending))
        pending = []
    return rows, notices


def shortest_digits(v):
    for n in range(1, 18):
        if float("%.*g" % (n, v)) == v:
            return n
    return 17


def significant_digits(s):
    mantissa = s.lower().split("e")[0].lstrip("-").replace(".", "").lstrip("0")
    return len(mantissa.rstrip("0")) if mantissa else 1


def requests(menu, units):
    """A point inside the liquid-vapour region, saturation points, an isobar and a
    saturation table, from the fluid's own ranges in the chosen units."""
    f = fluids(units)[menu - 1]
    Ttp, Tc, Pc, Dc = f["Ttriple"], f["Tc"], f["Pc"], f["Dc"]
    T1 = Ttp + 0.7 * (Tc - Ttp)
    step = 5 if units == "metric" else 9
    w = Tc - Ttp
    g = lambda v: "%.6g" % v
    return [
        ["state", str(menu), "--D", g(Dc), "--T", g(T1)],
        ["state", str(menu), "--P", g(2 * Pc), "--T", g(T1)],
        ["sat", str(menu), "--T", g(T1)],
        ["sat", str(menu), "--P", g(0.5 * Pc)],
        ["table", str(menu), "--P", g(2 * Pc), "--T", "%s:%s:%s" % (g(T1), g(T1 + 4 * step), step)],
        ["sattable", str(menu), "--T", "%s:%s:%s" % (g(T1 - 0.2 * w), g(T1 + 0.2 * w), g(0.1 * w))],
    ]


@pytest.mark.parametrize("units", ["metric", "engineering"])
@pytest.mark.parametrize("menu", range(1, len(FLUIDS) + 1))
def test_csv_and_json_agree_with_each_other_and_the_text(menu, units):
    name = fluids("metric")[menu - 1]["name"]
    for args in requests(menu, units):
        common = [*args, "--units", units]
        text = run(*common)
        table = list(csv.reader(io.StringIO(run(*common, "--format", "csv"), newline="")))
        objects = strict_json(run(*common, "--format", "json"))
        rows, notices = text_report(text, units)

        header = ["%s [%s]" % nu for nu in zip(NAMES, UNITS[units])]
        assert table[0] == ["phase"] + header + ["Q", "status", "notice"]
        body = table[1:]
        assert len(body) == len(objects) == len(rows) > 0, args
        if args[0] == "state" and "--D" in args:
            assert body[0][0] == "two-phase", "a density inside the liquid-vapour region"
            assert 0 < float(body[0][13]) < 1 and "two-phase" in body[0][14].split()
        for record, obj, row, notice in zip(body, objects, rows, notices):
            assert len(record) == 16
            assert obj["fluid"] == name and obj["phase"] == record[0]
            assert record[0] in ("liquid", "vapour", "supercritical", "saturated liquid",
                                 "saturated vapour", "two-phase", "supercritical gas",
                                 "supercritical liquid")
            present = [n for n in NAMES if n in obj]
            assert obj["units"] == {n: UNITS[units][NAMES.index(n)] for n in present}
            assert obj["status"] == record[14].split()
            assert ("Q" in obj) == (record[13] != "")
            if "Q" in obj:
                assert obj["Q"] == float(record[13])
            for k, n in enumerate(NAMES):
                cell = record[k + 1]
                # A property the fluid's data lack is empty in CSV and absent
                # in JSON; the text may leave out more (the report's columns).
                assert (cell == "") == (n not in obj), (args, n)
                if row[k] is not None:
                    assert cell != "", (args, n)
                if cell == "":
                    continue
                if cell == "nan":
                    assert obj[n] is None and record[0] == "two-phase", (args, n)
                    continue
                v = float(cell)
                assert obj[n] == v, (args, n)
                assert significant_digits(cell) == shortest_digits(v), cell
                if row[k] is None:
                    continue
                field, d = row[k]
                if "*" in field:
                    continue
                shown = v * 1000 if (n == "COND" and units == "metric") else v
                allowed = 0.5 * 10 ** -d + 1e-9 * abs(shown)
                assert abs(float(field) - shown) <= allowed, (args, n, field, v)
            if record[0] == "two-phase":
                assert notice.startswith("two-phase state, quality %.6f" % obj["Q"]), notice
            else:
                assert notice == ""
            assert record[15] == "" and "notice" not in obj


def test_fluid_list_in_three_formats():
    text = run("fluids").split("\n")
    table = list(csv.reader(io.StringIO(run("fluids", "--format", "csv"), newline="")))
    objects = fluids("metric")
    n = len(FLUIDS)
    assert len(table) == 1 + n and len(objects) == n and len(text) == 2 + n + 1
    assert table[0][:4] == ["number", "name", "Tmin [K]", "Tmax [K]"]
    assert [o["name"] for o in objects] == FLUIDS == [r[1] for r in table[1:]]
    # The published limits of the equations.
    tmax = [400, 1900, 400, 400, 500, 600, 600, 400, 600, 600, 500]
    pmax = [120, 1000, 120, 100, 50, 200, 70, 40, 100, 35, 70]
    for i, (o, r, line) in enumerate(zip(objects, table[1:], text[2:])):
        assert o["number"] == i + 1 == int(r[0])
        assert (o["Tmax"], o["Pmax"]) == (tmax[i], pmax[i])
        assert [float(x) for x in r[2:]] == [o[k] for k in ("Tmin", "Tmax", "Pmax", "Ttriple",
                                                            "Ptriple", "Tc", "Pc", "Dc", "M")]
        assert line.split()[0] == str(i + 1) and FLUIDS[i] in line
        assert o["Ttriple"] < o["Tc"] <= o["Tmax"] and o["Ptriple"] < o["Pc"] <= o["Pmax"]
    eng = fluids("engineering")
    for o, e in zip(objects, eng):
        assert math.isclose(e["Tc"], (o["Tc"] - 273.15) * 1.8 + 32, rel_tol=1e-12)
        assert math.isclose(e["Pc"], o["Pc"] / 0.101325 * 14.695949, rel_tol=1e-12)


def test_two_phase_state_follows_the_lever_rule_of_the_saturation():
    # Argon at a density inside the liquid-vapour region: the mixture of the
    # saturated phases that the sat command gives at that temperature.
    [obj] = strict_json(run("state", "argon", "--D", "5", "--T", "120", "--format", "json"))
    liquid, vapour = strict_json(run("sat", "argon", "--T", "120", "--format", "json"))
    assert obj["phase"] == "two-phase" and obj["status"] == ["two-phase", "no-sound-speed"]
    assert (liquid["phase"], vapour["phase"]) == ("saturated liquid", "saturated vapour")
    assert liquid["P"] == vapour["P"] == obj["P"]
    q = (1 / 5 - 1 / liquid["D"]) / (1 / vapour["D"] - 1 / liquid["D"])
    assert math.isclose(obj["Q"], q, rel_tol=1e-12)
    for n in ("E", "H", "S"):
        mixed = (1 - q) * liquid[n] + q * vapour[n]
        assert math.isclose(obj[n], mixed, rel_tol=1e-12, abs_tol=1e-9), n
    for n in ("CV", "CP", "SOUND", "VISC", "COND", "DIEL"):
        assert obj[n] is None, n
    [record] = list(csv.reader(io.StringIO(
        run("state", "argon", "--D", "5", "--T", "120", "--format", "csv"), newline="")))[1:]
    assert record[0] == "two-phase" and float(record[13]) == obj["Q"]
    assert record[14] == "two-phase no-sound-speed" and record[7:13] == ["nan"] * 6


def test_a_stray_coefficient_file_in_the_working_directory_is_not_read(tmp_path):
    """A damaged ARGON.COF in the working directory: the command line's answer for
    argon is the one from anywhere else."""
    if not BIN:
        pytest.fail("FLUIDPROP_BIN names no program (ctest sets it)")
    args = [BIN, "state", "argon", "--P", "1", "--T", "300", "--format", "csv"]
    elsewhere = subprocess.run(args, capture_output=True, text=True, timeout=60)
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    with open(os.path.join(data, "ARGON.COF")) as f:
        lines = f.readlines()
    (tmp_path / "ARGON.COF").write_text("".join(lines[:50]))
    here = subprocess.run(args, capture_output=True, text=True, timeout=60, cwd=tmp_path)
    assert elsewhere.returncode == 0 and here.returncode == 0, here.stderr
    assert here.stdout == elsewhere.stdout
