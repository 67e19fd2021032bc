"""Fixed-column reading and writing of coefficient files.

Reader: the program's numeric input-field rules (src/format/format_read.cpp):
fields are positional (w columns each, whatever they hold), blanks are ignored, a field without
digits is 0, the exponent is E or D (or a bare sign), and the implied-decimal rule applies only
to a field without a decimal point.

Writer: the writing rules of data/README.md: a decimal point and an exponent in every value,
only E, right-justified; the text is the shortest that reads back exactly within w - 1 columns
(one blank in front), preferring 1.234E+05, then 1.234E5, then .1234E6; if none fits, an exact
text filling all w columns; else the most significant digits that fit in w - 1 columns (all w
for the narrow fields of line 89).
"""

from decimal import Decimal

from . import layout


class FieldError(ValueError):
    pass


def read_field(field, d):
    """Value of one fixed-column field with d implied decimals (format_read.cpp read_field)."""
    s = "".join(c for c in field if c not in " \t\r\n")
    i, n = 0, len(s)
    negative = False
    if i < n and s[i] in "+-":
        negative = s[i] == "-"
        i += 1
    int_part = ""
    while i < n and s[i].isdigit():
        int_part += s[i]
        i += 1
    point = False
    frac_part = ""
    if i < n and s[i] == ".":
        point = True
        i += 1
        while i < n and s[i].isdigit():
            frac_part += s[i]
            i += 1
    exponent = ""
    if i < n:
        c = s[i].upper()
        if c in "ED":
            i += 1
        elif c not in "+-":
            raise FieldError("not a number: %r" % field)
        if i < n and s[i] in "+-":
            exponent += s[i]
            i += 1
        first = i
        while i < n and s[i].isdigit():
            exponent += s[i]
            i += 1
        if i == first:
            raise FieldError("exponent without digits: %r" % field)
    if i != n:
        raise FieldError("not a number: %r" % field)
    if not int_part and not frac_part:
        if exponent:
            raise FieldError("exponent without mantissa: %r" % field)
        return 0.0
    if not point and d > 0:
        int_part = int_part.rjust(d, "0")
        frac_part = int_part[len(int_part) - d:]
        int_part = int_part[:len(int_part) - d]
    text = ("-" if negative else "") + (int_part or "0") + "." + frac_part
    if exponent:
        text += "e" + exponent
    v = float(text)  # correctly rounded, as strtod
    if v != v or v in (float("inf"), float("-inf")):
        raise FieldError("out of range: %r" % field)
    return v + 0.0


def split_line(line, fmt, count):
    """The texts of the first count fields of a line (a short line reads as blank-padded)."""
    line = line.rstrip("\r\n")
    out, pos = [], 0
    for w, _ in layout.FIELDS[fmt][:count]:
        out.append(line[pos:pos + w].ljust(w))
        pos += w
    return out


def read_file(path_or_lines, ihc=None):
    """Read a coefficient file. Returns (values, texts): element -> float, element -> field text.

    ihc: 0 or 1; None decides by the number of lines (98 -> hydrocarbon)."""
    if isinstance(path_or_lines, (list, tuple)):
        lines = list(path_or_lines)
    else:
        with open(path_or_lines, encoding="ascii") as f:
            lines = f.read().split("\n")
        if lines and lines[-1] == "":
            lines.pop()
    if ihc is None:
        ihc = 1 if len(lines) >= layout.N_HYDROCARBON else 0
    lay = layout.lines_for(ihc)
    if len(lines) < len(lay):
        raise FieldError("file ends at line %d, %d needed" % (len(lines), len(lay)))
    values, texts = {}, {}
    for ln, ((fmt, names), line) in enumerate(zip(lay, lines), start=1):
        for name, text, (w, d) in zip(names, split_line(line, fmt, len(names)),
                                      layout.FIELDS[fmt]):
            values[name] = read_field(text, d)
            texts[name] = text
    return values, texts


# ---------------------------------------------------------------- writing

def _digits(v):
    """(sign, digit string without trailing zeros, e) with |v| = d1.d2d3... x 10^e, from the
    shortest text that reads back as v."""
    if v == 0.0:
        return "", "0", 0
    sign, digits, exp = Decimal(repr(float(v))).as_tuple()
    ds = "".join(str(x) for x in digits).lstrip("0")
    stripped = ds.rstrip("0")
    e = exp + len(ds) - 1
    return ("-" if sign else ""), stripped or "0", e


def _forms(sign, ds, e):
    mant = ds[0] + "." + (ds[1:] or "0")
    f1 = "%s%sE%s%02d" % (sign, mant, "-" if e < 0 else "+", abs(e))
    f2 = "%s%sE%d" % (sign, mant, e)
    f3 = "%s.%sE%d" % (sign, ds, e + 1)
    return [f1, f2, f3]


def round_sig(v, n):
    """v rounded to n significant digits (correctly rounded from the binary value)."""
    if v == 0.0 or v != v:
        return v
    return float("%.*e" % (n - 1, v))


def format_value(v, w, narrow=False):
    """Text of value v for a field of w columns, by the writing rules (see module doc)."""
    v = float(v)
    if v != v or v in (float("inf"), float("-inf")):
        raise ValueError("cannot write %r" % v)
    sign, ds, e = _digits(v)
    forms = _forms(sign, ds, e)
    for t in forms:
        if len(t) <= w - 1:
            return t.rjust(w)
    for t in forms:
        if len(t) == w:
            return t
    limit = w if narrow else w - 1
    for n in range(len(ds) - 1, 0, -1):
        # n significant digits as rounded, trailing zeros kept (1.34631620588970E-8)
        m, ex = ("%.*e" % (n - 1, abs(v))).split("e")
        for t in _forms(sign, m.replace(".", ""), int(ex)):
            if len(t) <= limit:
                return t.rjust(w)
    raise ValueError("value %r does not fit in %d columns" % (v, w))


def format_melt_anchor(v, w=20):
    """Text of the anchored MELT(1): 14 significant digits in the form 1.2345678901234E+02,
    right-justified (the committed files write it so; -2.0768913906794E+02 fills 20 columns)."""
    m, ex = ("%.13e" % abs(float(v))).split("e")
    t = "%s%sE%s%02d" % ("-" if v < 0 else "", m, "-" if int(ex) < 0 else "+", abs(int(ex)))
    if len(t) > w:
        raise ValueError("anchored MELT(1) %r does not fit" % v)
    return t.rjust(w)


def field_value(v, w, d, narrow=False):
    """(text, value read back) of v written into a field."""
    t = format_value(v, w, narrow)
    return t, read_field(t, d)


def write_lines(values, ihc, texts=None):
    """The lines of a file from element -> value (every element of the layout needed).

    texts: optional element -> field text that replaces the written text (used for the
    anchored MELT(1), see format_melt_anchor); it must read back as the value."""
    texts = texts or {}
    out = []
    for ln, (fmt, names) in enumerate(layout.lines_for(ihc), start=1):
        parts = []
        for name, (w, d) in zip(names, layout.FIELDS[fmt]):
            if name not in values:
                raise KeyError("no value for %s (line %d)" % (name, ln))
            if name in texts:
                t = texts[name]
                if len(t) != w or read_field(t, d) != values[name]:
                    raise ValueError("text %r of %s does not hold %r" % (t, name, values[name]))
            else:
                t = format_value(values[name], w, narrow=(ln == 89))
            parts.append(t)
        out.append("".join(parts))
    return out


def write_file(path, values, ihc, texts=None):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in write_lines(values, ihc, texts):
            f.write(line + "\n")


def settle(name, v, ihc):
    """The value that element name takes once v is written into its field and read back."""
    ln, j, w, d = layout.field_of(ihc)[name]
    return field_value(v, w, d, narrow=(ln == 89))[1]
