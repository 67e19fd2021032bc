"""File layout of the coefficient files (data/README.md, src/fluids/catalogue.cpp).

LINES[i] (line i + 1 of the file) = (format text, [element names in column order]).
Element names are those of the coefficient blocks: ``G(k)``, ``VP(i)``, ``CPIG(i,j)``, ...
"""

import re

FMT_E12 = "(7E12.6)"
FMT_D20 = "(3D20.13)"
FMT_89 = "(F10.8,E14.8,3F8.2,2F8.4)"

# (width, implied decimals) of each field of a format, in order
FIELDS = {
    FMT_E12: [(12, 6)] * 7,
    FMT_D20: [(20, 13)] * 3,
    FMT_89: [(10, 8), (14, 8), (8, 2), (8, 2), (8, 2), (8, 4), (8, 4)],
}


def _lines():
    lines = []
    lines.append((FMT_E12, ["FCON(8)", "SCAL(2)", "SCAL(1)", "SCAL(3)", "SCAL(4)", "SCAL(5)",
                            "SCAL(6)"]))
    lines.append((FMT_E12, ["FCON(%d)" % k for k in range(1, 8)]))
    for k in range(1, 33):
        lines.append((FMT_D20, ["G(%d)" % k]))
    for k in range(1, 21):
        lines.append((FMT_D20, ["DSAT(%d)" % k]))
    for i in range(1, 12):
        lines.append((FMT_D20, ["CPIG(%d,%d)" % (i, j) for j in (1, 2, 3)]))
    for i in range(1, 10):
        lines.append((FMT_D20, ["VP(%d)" % i, "TRN(%d)" % i, "TRN(%d)" % (i + 9)]))
    for i in range(1, 9):
        lines.append((FMT_D20, ["TRN(%d)" % (i + 26), "TRN(%d)" % (i + 34)]))
    for i in range(1, 5):
        lines.append((FMT_D20, ["TRN(%d)" % (i + 18), "TRN(%d)" % (i + 22)]))
    lines.append((FMT_D20, ["DLTP", "DSAT(21)"]))
    lines.append((FMT_D20, ["XTRA(1)", "XTRA(2)", "XTRA(3)"]))
    lines.append((FMT_89, ["R", "GAMMA", "TMAX", "TMIN", "PMAX", "DC", "PC"]))
    for i in range(1, 7):
        lines.append((FMT_D20, ["DIEL(%d)" % i, "MELT(%d)" % i]))
    # hydrocarbon family only (IHC = 1)
    lines.append((FMT_E12, ["HCCRIT(%d)" % k for k in range(1, 7)]))
    lines.append((FMT_E12, ["HCCRIT(%d)" % k for k in range(7, 13)]))
    lines.append((FMT_E12, ["HCX(1)", "HCX(2)", "HCX(3)", "DSAT(22)"]))
    return lines


LINES = _lines()
N_GENERAL = 95
N_HYDROCARBON = 98


def lines_for(ihc):
    """Layout lines of a file of the family (IHC = 0: 95 lines, 1: 98 lines)."""
    return LINES[:N_HYDROCARBON if ihc else N_GENERAL]


def elements(ihc):
    """All element names of a file, in file order."""
    return [e for _, names in lines_for(ihc) for e in names]


def field_of(ihc):
    """element name -> (line number 1.., field index 0.., width, implied decimals)."""
    out = {}
    for ln, (fmt, names) in enumerate(lines_for(ihc), start=1):
        for j, name in enumerate(names):
            w, d = FIELDS[fmt][j]
            out[name] = (ln, j, w, d)
    return out


def is_narrow(ihc, name):
    """True for the fields of line 89 (a value may fill the whole field when rounded)."""
    return field_of(ihc)[name][0] == 89


_RANGE = re.compile(r"^([A-Z0-9]+)(?:\((.*)\))?$")


def _expand_index(part):
    part = part.strip()
    if ".." in part:
        a, b = part.split("..")
        return list(range(int(a), int(b) + 1))
    return [int(part)]


def expand(text):
    """'G(1..32)' -> ['G(1)', ..., 'G(32)']; 'CPIG(1..8,1)' -> ['CPIG(1,1)', ...]; 'TMAX' -> ['TMAX']."""
    m = _RANGE.match(text.replace(" ", ""))
    if not m:
        raise ValueError("bad element name %r" % text)
    name, idx = m.group(1), m.group(2)
    if idx is None:
        return [name]
    parts = idx.split(",")
    if len(parts) == 1:
        return ["%s(%d)" % (name, i) for i in _expand_index(parts[0])]
    if len(parts) == 2:
        # row index varies fastest within a column (i over the first index)
        return ["%s(%d,%d)" % (name, i, j) for j in _expand_index(parts[1])
                for i in _expand_index(parts[0])]
    raise ValueError("bad element name %r" % text)
