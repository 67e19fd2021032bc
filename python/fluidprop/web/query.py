"""A request of the page or of the JSON endpoints: the query's fields read,
checked and turned into the command line's arguments.

Kinds, input pairs and unit systems are entries of the tables below; a new
one is a new entry (and the command line that answers it). Nothing here
computes a property: the answer is the command line's.
"""

import math
import re

#: Every field of a request, named as the command line's options.
VALUE_FIELDS = ("P", "T", "D", "H", "S", "E", "Q")
RANGE_FIELDS = ("start", "end", "step")
FIELDS = ("fluid", "kind", "units") + VALUE_FIELDS + RANGE_FIELDS + ("by",)
#: Fields of the page that shape the answer's display, not the answer.
DISPLAY_FIELDS = ("plot",)

#: Bounded work: rows of a range, characters of a value.
MAX_ROWS = 1000
MAX_TEXT = 40

QUANTITY = {"P": "pressure", "T": "temperature", "D": "density", "H": "enthalpy",
            "S": "entropy", "E": "internal energy", "Q": "quality"}


class UnitSystem:
    """A unit system of the page: its name, the command line's --units value
    and the unit of each input quantity."""

    def __init__(self, name, label, cli, units, temperature_slack):
        self.name, self.label, self.cli, self.units = name, label, cli, units
        # How far a temperature range may pass its end (the tables' 0.01 K).
        self.temperature_slack = temperature_slack


UNIT_SYSTEMS = {
    u.name: u for u in (
        UnitSystem("molar", "molar", "metric",
                   {"P": "MPa", "T": "K", "D": "mol/L", "H": "J/mol", "S": "J/(mol K)",
                    "E": "J/mol", "Q": "-"}, 0.01),
        UnitSystem("mass", "mass", "mass",
                   {"P": "MPa", "T": "K", "D": "kg/m3", "H": "kJ/kg", "S": "kJ/(kg K)",
                    "E": "kJ/kg", "Q": "-"}, 0.01),
        UnitSystem("si", "SI", "si",
                   {"P": "Pa", "T": "K", "D": "kg/m3", "H": "J/kg", "S": "J/(kg K)",
                    "E": "J/kg", "Q": "-"}, 0.01),
        UnitSystem("engineering", "engineering", "engineering",
                   {"P": "psia", "T": "F", "D": "lb/ft3", "H": "Btu/lb", "S": "Btu/(lb F)",
                    "E": "Btu/lb", "Q": "-"}, 0.018),
    )
}

#: The input pairs of a single state and the command line's options for them.
PAIRS = {
    frozenset("PT"): ("P", "T"),
    frozenset("DT"): ("D", "T"),
    frozenset("PD"): ("P", "D"),
    **{frozenset(p): tuple(p) for p in ("PH", "PS", "PE", "HS", "TS", "DH", "DS", "DE", "TQ",
                                        "PQ", "TH")},
}


class Kind:
    """A kind of calculation: the values it takes and how the command line
    is asked for it. ``fixed`` is the quantity held constant, ``varying``
    the one the range runs over (for saturation chosen by ``by``)."""

    def __init__(self, name, label, fixed=None, varying=None):
        self.name, self.label, self.fixed, self.varying = name, label, fixed, varying

    @property
    def is_table(self):
        return self.name != "state"


KINDS = {
    k.name: k for k in (
        Kind("state", "state (two values)"),
        Kind("isotherm", "isotherm (P range)", fixed="T", varying="P"),
        Kind("isobar", "isobar (T range)", fixed="P", varying="T"),
        Kind("isochore", "isochore (T range)", fixed="D", varying="T"),
        Kind("saturation", "saturation", varying=None),
    )
}
SATURATION_BY = ("T", "P")

# A number as a person types one: sign, digits, a point, an exponent.
_NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\Z")


class BadRequest(Exception):
    """Input that makes no request: the messages in plain words, each with
    the field it belongs to (None for the request as a whole)."""

    def __init__(self, errors):
        super().__init__("; ".join(text for _, text in errors))
        self.errors = errors


def words(names):
    """"a", "a and b", "a, b and c"."""
    names = list(names)
    return names[0] if len(names) == 1 else ", ".join(names[:-1]) + " and " + names[-1]


class Request:
    """A checked request: the fluid by its catalogue name, the kind, the unit
    system, the given values as typed (only those used) and, for a table,
    the range."""

    def __init__(self, fluid, kind, units, values, by=None, rows=1):
        self.fluid, self.kind, self.units = fluid, kind, units
        self.values, self.by, self.rows = values, by, rows

    @property
    def varying(self):
        """The quantity a table runs over (None for a state)."""
        return self.by if self.kind.name == "saturation" else self.kind.varying

    def query(self):
        """The request's fields in the order of the form, as a query."""
        q = [("fluid", self.fluid), ("kind", self.kind.name), ("units", self.units.name)]
        q += [(f, self.values[f]) for f in VALUE_FIELDS if f in self.values]
        if self.by:
            q.append(("by", self.by))
        return q + [(f, self.values[f]) for f in RANGE_FIELDS if f in self.values]

    def cli_args(self, fmt):
        """The command line's arguments for this request, answered in format
        fmt ("csv" or "json"). Values go as --NAME=TEXT, so that nothing
        typed is ever read as an option."""
        units = ["--units", self.units.cli, "--format", fmt]
        v = self.values
        if self.kind.name == "state":
            return ["state", self.fluid] + ["--%s=%s" % (f, v[f]) for f in
                                            PAIRS[frozenset(self.pair)]] + units
        span = "%s:%s:%s" % (v["start"], v["end"], v["step"])
        rows = ["--max-rows=%d" % MAX_ROWS]
        if self.kind.name == "saturation":
            return ["sattable", self.fluid, "--%s=%s" % (self.by, span)] + rows + units
        fixed = self.kind.fixed
        return (["table", self.fluid, "--%s=%s" % (fixed, v[fixed]),
                 "--%s=%s" % (self.kind.varying, span)] + rows + units)

    @property
    def pair(self):
        return tuple(f for f in VALUE_FIELDS if f in self.values)


def _single(args, name, errors):
    """The one value of a field, stripped; "" where absent. A field given
    twice is an error, not a choice between the two."""
    got = args.getlist(name) if hasattr(args, "getlist") else (
        [args[name]] if name in args else [])
    if len(got) > 1:
        errors.append((name, "%s is given %d times; give it once" % (name, len(got))))
        return ""
    text = got[0].strip() if got else ""
    if len(text) > MAX_TEXT:
        errors.append((name, "%s: a value of %d characters; at most %d" % (
            name, len(text), MAX_TEXT)))
        return ""
    return text


def _number(name, text, errors):
    """The value of a numeric field, or None (with the error noted)."""
    if not _NUMBER.match(text):
        errors.append((name, '%s: "%s" is not a number (digits, a point, an exponent such '
                       'as 1.5e3)' % (name, text)))
        return None
    value = float(text)
    if not math.isfinite(value):
        errors.append((name, '%s: "%s" is beyond the range of a double' % (name, text)))
        return None
    return value


def _described(name, units):
    unit = units.units.get(name)
    return "%s (%s%s)" % (name, QUANTITY.get(name, name), ", " + unit if unit and unit != "-"
                          else "")


def parse(args, fluids, kinds=KINDS, allowed_extra=DISPLAY_FIELDS):
    """The checked Request of a query (a mapping or a MultiDict of texts),
    or BadRequest with every error found. ``fluids``: the catalogue names
    (a fluid is named, never a file)."""
    errors = []
    for name in (args.keys() if hasattr(args, "keys") else args):
        if name not in FIELDS and name not in allowed_extra:
            errors.append((None, 'unknown field "%s"; the fields are %s' % (
                name[:MAX_TEXT], ", ".join(FIELDS))))
    text = {f: _single(args, f, errors) for f in FIELDS}

    fluid = None
    if not text["fluid"]:
        errors.append(("fluid", "choose a fluid: %s" % ", ".join(fluids)))
    else:
        by_name = {f.lower(): f for f in fluids}
        fluid = by_name.get(text["fluid"].lower())
        if fluid is None:
            errors.append(("fluid", 'unknown fluid "%s"; the fluids are %s' % (
                text["fluid"], ", ".join(fluids))))

    kind = kinds.get(text["kind"] or "state")
    if kind is None:
        errors.append(("kind", 'unknown kind "%s"; the kinds are %s' % (
            text["kind"], ", ".join(kinds))))
    units = UNIT_SYSTEMS.get(text["units"] or "molar")
    if units is None:
        errors.append(("units", 'unknown unit system "%s"; the unit systems are %s' % (
            text["units"], ", ".join(UNIT_SYSTEMS))))
        units = UNIT_SYSTEMS["molar"]
    if kind is None:
        raise BadRequest(errors)

    given = [f for f in VALUE_FIELDS + RANGE_FIELDS if text[f]]
    numbers = {f: _number(f, text[f], errors) for f in given}
    by = None
    if kind.name == "state":
        needed = _state_fields(given, units, errors)
    else:
        if kind.name == "saturation":
            by = text["by"] or "T"
            if by not in SATURATION_BY:
                errors.append(("by", 'by: "%s"; saturation is by T or by P' % text["by"]))
                by = "T"
        elif text["by"]:
            errors.append(("by", "by is for saturation only; the %s runs over %s" % (
                kind.name, kind.varying)))
        needed = ([kind.fixed] if kind.fixed else []) + list(RANGE_FIELDS)
        for f in needed:
            if not text[f]:
                errors.append((f, "the %s needs %s" % (kind.name, _described(f, units))))
        extra = [f for f in given if f not in needed]
        if extra:
            errors.append((extra[0], "the %s takes %s; leave %s empty" % (
                kind.name, words(needed), words(extra))))
    rows = 1
    if kind.is_table and not errors:
        rows = _rows(numbers, by or kind.varying, units, errors)
    if "D" in numbers and numbers["D"] is not None and numbers["D"] <= 0:
        errors.append(("D", "D: the density must be positive, not %s" % text["D"]))
    if "Q" in numbers and numbers["Q"] is not None and not 0 <= numbers["Q"] <= 1:
        errors.append(("Q", "Q: the quality is from 0 to 1, not %s" % text["Q"]))
    if errors:
        raise BadRequest(errors)
    values = {f: text[f] for f in needed}
    return Request(fluid, kind, units, values, by=by, rows=rows)


def _state_fields(given, units, errors):
    """The two values of a state; an error for any other number of them or
    a pair the library has no solver for."""
    ranges = [f for f in given if f in RANGE_FIELDS]
    values = [f for f in given if f in VALUE_FIELDS]
    pairs = "; ".join(" and ".join(p) for p in PAIRS.values())
    if ranges:
        errors.append((ranges[0], "a state takes no range; leave %s empty (or choose a "
                       "table)" % words(ranges)))
    if len(values) != 2:
        errors.append((values[2] if len(values) > 2 else None,
                       "a state takes two values (%s), given %s" % (
                           pairs, words(values) if values else "none")))
    elif frozenset(values) not in PAIRS:
        errors.append((values[1], "a state by %s is not available; the pairs are %s" % (
            " and ".join(values), pairs)))
    return values


def _rows(numbers, varying, units, errors):
    """The rows of a range, as the command line counts them: from start by
    step while the value does not pass end by more than its slack (0.01 K
    for a temperature, a millionth of the step for a pressure)."""
    start, end, step = (numbers.get(f) for f in RANGE_FIELDS)
    if None in (start, end, step):
        return 0
    if not step > 0:
        errors.append(("step", "step: must be positive, not %s" % _short(step)))
        return 0
    if end < start:
        errors.append(("end", "end %s is below start %s; a range runs upwards" % (
            _short(end), _short(start))))
        return 0
    slack = units.temperature_slack if varying == "T" else step * 1e-6
    rows = math.floor((end - start + slack) / step) + 1
    if rows > MAX_ROWS:
        errors.append(("step", "%s rows from %s to %s by %s; at most %s rows: a step of at "
                       "least %s" % (_thousands(rows), _short(start), _short(end), _short(step),
                                     _thousands(MAX_ROWS),
                                     _short((end - start) / (MAX_ROWS - 1)))))
    return rows


def _short(x):
    return "%.6g" % x


def _thousands(n):
    return "{:,}".format(n) if n < 10**15 else "%.3g" % n
