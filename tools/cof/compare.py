"""Field-by-field comparison of a recomposed file with the committed one."""

from . import fixedcol, layout


def compare(recomposed_path, committed_path, ihc, origin=None):
    """List of dicts, one per field: element, origin, texts, values, rel difference, same."""
    rv, rt = fixedcol.read_file(recomposed_path, ihc)
    cv, ct = fixedcol.read_file(committed_path, ihc)
    out = []
    for name in layout.elements(ihc):
        a, b = rv[name], cv[name]
        rel = 0.0 if a == b else abs(a - b) / max(abs(a), abs(b))
        out.append({"element": name, "origin": (origin or {}).get(name, "?"),
                    "recomposed_text": rt[name], "committed_text": ct[name],
                    "recomposed": a, "committed": b, "rel": rel,
                    "same_text": rt[name] == ct[name], "same_value": a == b})
    return out


def summary(rows):
    n = len(rows)
    same = sum(r["same_text"] for r in rows)
    samev = sum(r["same_value"] for r in rows)
    return "%d fields: %d identical text, %d identical value" % (n, same, samev)
