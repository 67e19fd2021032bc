"""The published inputs of a fluid (data/sources/<STEM>.json, copied from ../shared/literature/)
and the two mechanical parts of the recomposition: `published_to_file` (copy a published value,
apply its ops) and the `rules` (const, copy, same; melt_anchor and melt_power_law are applied
in melting.py). The schema is described in data/sources/README-literature.md."""

import json
import os
from decimal import Decimal

from . import layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCES = os.path.join(ROOT, "data", "sources")
DATA = os.path.join(ROOT, "data")

STEMS = ["PH2", "N2", "O2", "ARGON", "NF3", "METH", "C2H6", "C2H4", "C3H8", "ISOB", "NORB"]

R_BUILTIN = 8.31434  # J/(mol K), the ideal-gas functions' own constant


def load(stem, sources=SOURCES):
    with open(os.path.join(sources, stem + ".json"), encoding="utf-8") as f:
        return json.load(f)


def resolve(lit, path):
    """The JSON value at a dotted path ('equation_of_state.R.value')."""
    node = lit
    for key in path.split("."):
        node = node[key]
    return node


def _is_ideal_gas_rescale(lit, entry, x):
    """True when `mul x` of the ideal-gas rows is the R rescaling R_published/8.31434.

    The conversion is stated as c x R_published/8.31434 (ideal_gas.conversion); the committed
    files hold (c R_published)/8.31434, which differs from c (R_published/8.31434) by one unit
    in the last place for a few values, so the rescaling is evaluated in that order."""
    if not entry["elements"].startswith("CPIG("):
        return None
    try:
        rp = float(lit["ideal_gas"]["published"]["R_J_per_molK"])
    except (KeyError, TypeError):
        return None
    return rp if rp / R_BUILTIN == x else None


def _power_of_ten(x):
    try:
        d = Decimal(repr(float(x))).normalize()
    except (TypeError, ValueError):
        return False
    return d > 0 and d.as_tuple().digits == (1,)


def apply_ops(values, ops, lit=None, entry=None):
    """Apply the ops of a published_to_file entry in order. values: list of numbers or a dict.

    Ops: div x, mul x, add_first x, reorder [k1..] (file term j takes published term kj),
    neg_inv_square, round_sig n, dict_values [keys]."""
    from .fixedcol import round_sig
    v = values
    for op in ops:
        name, arg = op[0], (op[1] if len(op) > 1 else None)
        if name == "dict_values":
            v = [v[k] for k in arg]
            continue
        if not isinstance(v, list):
            v = [v]
        if name in ("div", "mul") and _power_of_ten(arg):
            # a unit change by a power of ten moves the decimal point of the published text
            f = Decimal(repr(float(arg)))
            v = [float(Decimal(repr(float(a))) / f if name == "div" else Decimal(repr(float(a))) * f)
                 for a in v]
        elif name == "div":
            v = [a / arg for a in v]
        elif name == "mul":
            rp = _is_ideal_gas_rescale(lit, entry, arg) if lit is not None else None
            v = [(a * rp) / R_BUILTIN for a in v] if rp else [a * arg for a in v]
        elif name == "add_first":
            # e1 = c1 + ln(factor): the sum in binary, kept with 16 significant digits (the
            # committed files hold -15.54524627172404, not the 17-digit -15.545246271724045)
            v = [round_sig(v[0] + arg, 16)] + v[1:]
        elif name == "reorder":
            v = [v[k - 1] for k in arg]
        elif name == "neg_inv_square":
            v = [-1.0 / (a * a) for a in v]
        elif name == "round_sig":
            v = [round_sig(a, int(arg)) for a in v]
        else:
            raise ValueError("unknown op %r" % (op,))
    if not isinstance(v, list):
        v = [v]
    return [float(a) for a in v]


def published_values(lit):
    """element -> (value, entry) for every published_to_file entry (values before writing)."""
    out = {}
    for entry in lit["published_to_file"]:
        names = layout.expand(entry["elements"])
        vals = apply_ops(resolve(lit, entry["source"]), entry["ops"], lit, entry)
        if len(vals) != len(names):
            raise ValueError("%s: %d values for %d elements" % (entry["elements"], len(vals),
                                                                len(names)))
        for n, v in zip(names, vals):
            out[n] = (v, entry)
    return out


def const_rules(lit):
    """element -> (value, rule) of the const rules."""
    out = {}
    for r in lit["rules"]:
        if r["rule"] == "const":
            names = layout.expand(r["elements"])
            if len(names) != len(r["values"]):
                raise ValueError("rule %r: count mismatch" % r)
            for n, v in zip(names, r["values"]):
                out[n] = (float(v), r)
    return out


def apply_copy_rules(lit, values, available_only=False):
    """Apply the copy and same rules to values (in place); returns the elements set.
    available_only: apply only the rules whose sources all have values already."""
    done = []
    for r in lit["rules"]:
        if r["rule"] in ("copy", "same"):
            dst = layout.expand(r["elements"])
            src = layout.expand(r["from"])
            if len(dst) != len(src):
                raise ValueError("rule %r: count mismatch" % r)
            if available_only and not all(s in values for s in src):
                continue
            for d, s in zip(dst, src):
                values[d] = values[s]
                done.append(d)
    return done


def rule(lit, name):
    for r in lit["rules"]:
        if r["rule"] == name:
            return r
    return None


def reference_dir():
    return os.path.normpath(os.path.join(ROOT, "..", "shared", "reference"))
