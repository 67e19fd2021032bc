"""Fixed-column reader (the program's reading rules) and writer (data/README.md writing rules)."""

import glob
import os

import pytest

from cof import fixedcol, layout, literature


def test_reader_rules():
    r = fixedcol.read_field
    assert r("  1.5E+02", 6) == 150.0
    assert r("1.5D2", 13) == 150.0            # D exponent
    assert r("1.5-3", 6) == 1.5e-3            # bare-sign exponent
    assert r("   12345", 2) == 123.45         # implied decimals only without a point
    assert r("  123.45", 4) == 123.45
    assert r("1 2 3.5", 0) == 123.5           # blanks ignored
    assert r("        ", 4) == 0.0            # blank field is 0
    assert r(" -.6512707E-9", 6) == -6.512707e-10
    with pytest.raises(fixedcol.FieldError):
        r("1.0X", 6)


def test_fields_are_positional():
    line = "8.31434E-3     -1.72E-02 4.0E+021.0399E2 4.0E+01 7.634E05.0403E0"
    f = fixedcol.split_line(line, layout.FMT_89, 7)
    vals = [fixedcol.read_field(t, d) for t, (w, d) in zip(f, layout.FIELDS[layout.FMT_89])]
    assert vals == [8.31434e-3, -1.72e-2, 400.0, 103.99, 40.0, 7.634, 5.0403]


@pytest.mark.parametrize("v,w,narrow,text", [
    (0.0, 12, False, "     0.0E+00"),
    (0.355, 12, False, "    3.55E-01"),
    (0.18997495, 12, False, " .18997495E0"),      # third form when the others do not fit
    (4.3521127, 12, False, " 4.3521127E0"),
    (8.31434e-3, 10, True, "8.31434E-3"),         # exact text filling the field
    (3.3991, 8, True, "3.3991E0"),
    (103.99, 8, True, "1.0399E2"),
    (90.68, 8, True, " 9.068E1"),
    (-3.56892033544348e-12, 20, False, " -3.568920335443E-12"),  # most digits in w - 1
    (1.3463162058896992e-08, 20, False, " 1.34631620588970E-8"),
    (-15.54524627172404, 20, False, "-1.554524627172404E1"),
])
def test_writer_forms(v, w, narrow, text):
    assert fixedcol.format_value(v, w, narrow) == text
    assert fixedcol.read_field(text, 6) == fixedcol.read_field(fixedcol.format_value(v, w, narrow), 6)


def test_anchored_melt_form():
    assert fixedcol.format_melt_anchor(-207.68913906794) == "-2.0768913906794E+02"


@pytest.mark.parametrize("stem", literature.STEMS)
def test_committed_files_read_and_rewrite(stem):
    """Every committed field reads by columns, and writing the value read back reproduces the
    field's value (and its text, except where the committed text holds more digits than the
    shortest exact one: O2 CPIG(6,*), and the anchored MELT(1) form)."""
    path = os.path.join(literature.DATA, stem + ".COF")
    lit = literature.load(stem)
    vals, texts = fixedcol.read_file(path, lit["IHC"])
    assert len(vals) == len(layout.elements(lit["IHC"]))
    fo = layout.field_of(lit["IHC"])
    for name, v in vals.items():
        ln, j, w, d = fo[name]
        t = fixedcol.format_value(v, w, ln == 89)
        assert fixedcol.read_field(t, d) == v, name
        if t != texts[name]:
            assert (name == "MELT(1)" and fixedcol.format_melt_anchor(v) == texts[name]) or \
                (stem == "O2" and name.startswith("CPIG(6,")), (name, t, texts[name])
    with open(path) as f:
        lines = f.read().split("\n")
    assert lines[-1] == ""
    for (fmt, names), line in zip(layout.lines_for(lit["IHC"]), lines):
        assert len(line) == sum(w for w, _ in layout.FIELDS[fmt][:len(names)])
