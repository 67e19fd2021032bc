"""The web calculator in a real browser (headless Chromium through
Selenium): each kind of calculation filled in and submitted from the
keyboard, its table read and compared with the library, its chart present,
its CSV link the command line's CSV; bad input shown in words beside the
form with no table; a narrow window without sideways scrolling."""

import math
import os
import shutil
import urllib.parse

import numpy as np
import pytest

import fluidprop
from web_server import cli, get
from web_server import server  # noqa: F401 (the fixture of a running server)

try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:  # said by the fixture, as a failure
    webdriver = None

CHROMIUM = "/usr/bin/chromium"
TEXT = ("phase", "status", "notice")  # the command line's columns of words


@pytest.fixture(scope="module")
def browser():
    if webdriver is None:
        pytest.fail("Selenium is missing: install the Debian package python3-selenium")
    binary = shutil.which("chromium") or (CHROMIUM if os.path.exists(CHROMIUM) else None)
    if binary is None:
        pytest.fail("Chromium is missing: install the Debian package chromium")
    driver_path = shutil.which("chromedriver")
    if driver_path is None:
        pytest.fail("the Chromium driver is missing: install the Debian package "
                    "chromium-driver")
    options = webdriver.ChromeOptions()
    options.binary_location = binary
    for a in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
              "--window-size=1280,1000"):
        options.add_argument(a)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses root without it
    try:
        driver = webdriver.Chrome(service=Service(driver_path), options=options)
    except WebDriverException as e:
        pytest.fail("Chromium could not be started through chromium-driver: %s" % e.msg)
    driver.set_page_load_timeout(60)
    yield driver
    driver.quit()


def temperatures(start, end, step, slack=0.01):
    """The rows of a range as the command line steps them."""
    out, t = [], start
    while True:
        out.append(min(t, end))
        t += step
        if t > end + slack:
            return out


def pressures(start, end, step):
    return temperatures(start, end, step, slack=step * 1e-6)


def fill(driver, base, fields):
    """The form filled as a person fills it, ending with Enter in the last
    field typed; the answer's page loaded."""
    driver.get(base + "/")
    for name in ("fluid", "kind", "units", "by"):
        if name in fields:
            Select(driver.find_element(By.NAME, name)).select_by_value(fields[name])
    last = None
    for name, value in fields.items():
        if name in ("fluid", "kind", "units", "by"):
            continue
        box = driver.find_element(By.NAME, name)
        assert box.is_displayed(), "%s is hidden for this kind" % name
        box.clear()
        box.send_keys(value)
        last = box
    old = driver.find_element(By.TAG_NAME, "html")
    last.send_keys(Keys.ENTER)
    WebDriverWait(driver, 60).until(lambda d: d.find_element(By.TAG_NAME, "html") != old)
    WebDriverWait(driver, 60).until(lambda d: d.execute_script(
        "return document.readyState") == "complete")


def table_of(driver):
    """The header cells and, per row, the exact value of each cell (None
    for a text cell) with its text as shown, read in one script call."""
    return driver.execute_script("""
        const t = document.getElementById("results");
        return [[...t.querySelectorAll("thead th")].map(th => th.innerText),
                [...t.querySelectorAll("tbody tr")].map(tr => [...tr.cells].map(
                    c => [c.getAttribute("data-value"), c.innerText.trim()]))];""")


def csv_of(text):
    import csv
    import io
    rows = list(csv.reader(io.StringIO(text)))
    return rows[0], rows[1:]


# Each kind: the form's fields, the command line's arguments for the same
# request (written out here), the library's states (a State or a list of
# (phase, State) per row) and the tolerance of the comparison.
KINDS = [
    ("state", dict(fluid="argon", kind="state", P="1", T="120"),
     ["state", "argon", "--P", "1", "--T", "120"],
     lambda: fluidprop.Fluid("argon").state(P=np.array([1.0]), T=np.array([120.0])), 0),
    ("state by density", dict(fluid="nitrogen", kind="state", D="20", T="110"),
     ["state", "nitrogen", "--D", "20", "--T", "110"],
     lambda: fluidprop.Fluid("nitrogen").state(D=np.array([20.0]), T=np.array([110.0])), 0),
    ("isobar", dict(fluid="methane", kind="isobar", P="5", start="100", end="300", step="10"),
     ["table", "methane", "--P", "5", "--T", "100:300:10"],
     lambda: fluidprop.Fluid("methane").state(P=5.0, T=np.array(temperatures(100, 300, 10))),
     2e-6),
    ("isotherm", dict(fluid="argon", kind="isotherm", T="140", start="1", end="40", step="1"),
     ["table", "argon", "--T", "140", "--P", "1:40:1"],
     lambda: fluidprop.Fluid("argon").state(P=np.array(pressures(1, 40, 1)), T=140.0), 0),
    ("isochore", dict(fluid="ethane", kind="isochore", D="12", start="200", end="450",
                      step="25"),
     ["table", "ethane", "--D", "12", "--T", "200:450:25"],
     lambda: fluidprop.Fluid("ethane").state(D=12.0, T=np.array(temperatures(200, 450, 25))),
     0),
    ("saturation", dict(fluid="propane", kind="saturation", by="T", start="100", end="360",
                        step="20"),
     ["sattable", "propane", "--T", "100:360:20"], "saturation", 2e-6),
    ("saturation by pressure", dict(fluid="nitrogen", kind="saturation", by="P", start="0.05",
                                    end="3.35", step="0.1"),
     ["sattable", "nitrogen", "--P", "0.05:3.35:0.1"], "saturation", 0),
    ("engineering isobar", dict(fluid="oxygen", kind="isobar", units="engineering", P="100",
                                start="-350", end="100", step="50"),
     ["table", "oxygen", "--P", "100", "--T", "-350:100:50", "--units", "engineering"],
     None, 0),
]


def expected_states(case):
    """The library's rows for a case: (phase, {column: value}) per row."""
    name, fields, _, lib, _ = case
    if lib == "saturation":
        span = float(fields["start"]), float(fields["end"]), float(fields["step"])
        by = fields["by"]
        at = temperatures(*span) if by == "T" else pressures(*span)
        s = fluidprop.Fluid(fields["fluid"]).saturation(**{by: np.array(at)})
        rows = []
        for i in range(len(s.liquid.P)):
            for st in (s.liquid, s.vapour):
                rows.append((str(st.phase_name[i]), {c: float(st[c][i]) for c in
                                                      fluidprop.COLUMNS}))
        return rows
    st = lib()
    return [(str(st.phase_name[i]), {c: float(st[c][i]) for c in fluidprop.COLUMNS})
            for i in range(len(st.P))]


@pytest.mark.parametrize("case", KINDS, ids=[k[0] for k in KINDS])
def test_each_kind_filled_and_submitted(browser, server, case):
    name, fields, args, lib, rtol = case
    fill(browser, server, fields)
    assert not browser.find_elements(By.CLASS_NAME, "error"), browser.find_element(
        By.CLASS_NAME, "error").text

    # The query is in the address, so the page can be bookmarked.
    shown = urllib.parse.parse_qs(urllib.parse.urlparse(browser.current_url).query)
    for k, v in fields.items():
        assert shown.get(k) == [v], (k, shown)

    # The table: the command line's header, its values exactly, each shown
    # to six digits.
    header, rows = table_of(browser)
    expected_csv = cli(*args, "--format", "csv")
    csv_header, csv_rows = csv_of(expected_csv)
    assert header == csv_header
    assert len(rows) == len(csv_rows)
    names = [h.split(" [")[0] for h in header]
    # Six digits of the value, or of its column's largest for a value that
    # is only the rounding of a conversion (0 F as -1.1e-13 through kelvins).
    largest = [max((abs(float(r[k])) for r in csv_rows if r[k] not in ("", "nan")), default=0)
               if names[k] not in TEXT else 0 for k in range(len(names))]
    for row, csv_row in zip(rows, csv_rows):
        for (exact, text), want, col, big in zip(row, csv_row, names, largest):
            if col in TEXT:
                assert text == want.strip() or (col == "notice" and " ".join(text.split()) ==
                                                " ".join(want.split())), (col, text, want)
                continue
            if want == "":
                assert text == "" and exact is None, (col, text)
                continue
            if want == "nan":
                assert text == "undefined" and exact == "nan", (col, text)
                continue
            assert exact == want, col
            assert float(text) == pytest.approx(float(want), rel=5e-6, abs=1e-12 * big), (
                col, text)

    # The values against the library's for the same request.
    if lib is not None:
        states = expected_states(case)
        assert len(states) == len(rows)
        for row, (phase, values) in zip(rows, states):
            assert row[0][1] == phase
            for (exact, text), col in zip(row[1:], names[1:]):
                if col not in values:
                    continue
                if math.isnan(values[col]):
                    assert exact in (None, "nan"), col  # no column, or undefined here
                elif rtol == 0:
                    assert float(exact) == values[col], col
                else:
                    assert float(exact) == pytest.approx(values[col], rel=rtol, abs=rtol * 10)

    # A chart, drawn in the page itself.
    svg = browser.find_element(By.ID, "chart")
    assert svg.tag_name == "svg" and svg.is_displayed()
    assert svg.size["width"] > 300 and svg.size["height"] > 180
    drawn = svg.find_elements(By.CSS_SELECTOR, "polyline") + svg.find_elements(
        By.CSS_SELECTOR, "g.point circle")
    assert drawn
    assert not browser.execute_script(
        "return [...document.querySelectorAll('[src],[href]')].map(e => e.src || e.href)"
        ".filter(u => u && !u.startsWith(location.origin))")

    # CSV and JSON links: the command line's own output.
    for link, fmt in (("csv", "csv"), ("json", "json")):
        href = browser.find_element(By.ID, link).get_attribute("href")
        status, _, body = get(href)
        assert status == 200
        assert body == (expected_csv if fmt == "csv" else cli(*args, "--format", "json"))


def test_the_chart_shows_what_is_chosen(browser, server):
    fill(browser, server, dict(fluid="argon", kind="isobar", P="2", start="90", end="300",
                               step="5"))
    Select(browser.find_element(By.ID, "plot")).select_by_value("CP")
    browser.find_element(By.ID, "plot-submit").send_keys(Keys.ENTER)  # the keyboard's way
    WebDriverWait(browser, 60).until(
        lambda d: "plot=CP" in d.current_url and d.find_elements(By.ID, "chart"))
    title = browser.find_element(By.CSS_SELECTOR, "#chart title").get_attribute("textContent")
    assert title == "argon: CP against T"
    label = [t.text for t in browser.find_elements(By.CSS_SELECTOR, "#chart .axis-label")]
    assert label == ["T [K]", "CP [J/(mol K)]"]
    header, rows = table_of(browser)  # the same table under another chart
    assert len(rows) == len(temperatures(90, 300, 5))


BAD_FORMS = [
    ("text for a number", dict(fluid="argon", kind="state", P="ten", T="300"),
     'P: "ten" is not a number', "P"),
    ("one value of a pair", dict(fluid="argon", kind="state", T="300"),
     "a state takes two values", None),
    ("a state out of range", dict(fluid="argon", kind="state", P="1", T="50"),
     "temperature 50 K is below the lower limit 83.8 K of argon", None),
    ("a missing value", dict(fluid="argon", kind="isobar", P="1", start="100", step="10"),
     "the isobar needs end", "end"),
    ("too many rows", dict(fluid="argon", kind="isobar", P="1", start="90", end="400",
                           step="0.01"), "at most 1,000 rows", "step"),
    ("end below start", dict(fluid="argon", kind="saturation", start="140", end="90",
                             step="1"), "end 90 is below start 140", "end"),
]


@pytest.mark.parametrize("fields, words, field", [b[1:] for b in BAD_FORMS],
                         ids=[b[0] for b in BAD_FORMS])
def test_bad_input_is_shown_beside_the_form(browser, server, fields, words, field):
    fill(browser, server, fields)
    errors = browser.find_elements(By.CLASS_NAME, "error")
    assert len(errors) == 1 and errors[0].is_displayed()
    assert words in errors[0].text
    assert not browser.find_elements(By.ID, "results")
    assert not browser.find_elements(By.ID, "chart")
    # The form as it was typed, the wrong field marked.
    for k, v in fields.items():
        assert browser.find_element(By.NAME, k).get_attribute("value") == v
    if field:
        assert browser.find_element(By.NAME, field).get_attribute("aria-invalid") == "true"


# What the form cannot send but an address can: said the same way.
BAD_ADDRESSES = [
    ("fluid=..%2Fdata%2FARGON.COF&kind=state&P=1&T=300", 'unknown fluid "../data/ARGON.COF"'),
    ("fluid=argon&kind=isobar&P=1&T=5&start=100&end=200&step=10",
     "the isobar takes P, start, end and step; leave T empty"),
    ("fluid=argon&kind=state&P=1&T=300&colour=red", 'unknown field "colour"'),
    ("fluid=argon&kind=state&P=1&P=2&T=300", "P is given 2 times"),
]


@pytest.mark.parametrize("q, words", BAD_ADDRESSES)
def test_bad_input_in_the_address(browser, server, q, words):
    browser.get(server + "/?" + q)
    error = browser.find_element(By.CLASS_NAME, "error")
    assert words in error.text
    assert not browser.find_elements(By.ID, "results")
    assert browser.find_element(By.ID, "query").is_displayed()


def test_changing_the_kind_sends_only_its_fields(browser, server):
    # A range typed for an isobar stays out of a state asked for after it.
    browser.get(server + "/")
    Select(browser.find_element(By.NAME, "kind")).select_by_value("isobar")
    for name, value in (("P", "1"), ("start", "100"), ("end", "200"), ("step", "10")):
        browser.find_element(By.NAME, name).send_keys(value)
    Select(browser.find_element(By.NAME, "kind")).select_by_value("state")
    assert not browser.find_element(By.NAME, "start").is_displayed()
    box = browser.find_element(By.NAME, "T")
    box.send_keys("300", Keys.ENTER)
    WebDriverWait(browser, 60).until(lambda d: d.find_elements(By.ID, "results"))
    sent = urllib.parse.parse_qs(urllib.parse.urlparse(browser.current_url).query)
    assert sent == {"fluid": ["para-hydrogen"], "kind": ["state"], "units": ["molar"],
                    "P": ["1"], "T": ["300"]}


def test_a_narrow_window_scrolls_only_the_table(browser, server):
    browser.set_window_size(380, 900)
    try:
        fill(browser, server, dict(fluid="nitrogen", kind="isobar", P="1", start="70",
                                   end="200", step="10"))
        assert browser.execute_script(
            "return document.documentElement.scrollWidth <= window.innerWidth")
        form = browser.find_element(By.ID, "query").rect
        chart = browser.find_element(By.ID, "chart").rect
        assert chart["y"] >= form["y"] + form["height"] - 1  # stacked, not squeezed
        assert chart["width"] <= 380
    finally:
        browser.set_window_size(1280, 1000)
