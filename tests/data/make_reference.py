#!/usr/bin/env python3
"""Flattens the published reference tables (JSON, one file per fluid) into
reference.txt, one value per line, so that the C++ tests read them without a
JSON parser:

    FILE  T  P  phase  quantity  value  decimals

phase is 'single' (state at P,T), 'liquid' or 'vapour' (saturation at T; P is
the tabulated saturation pressure), quantity one of rho u h s cv cp w
viscosity conductivity, or 'p' for the tabulated saturation pressure.
"""
import json
import pathlib
import sys

src = pathlib.Path(sys.argv[1])
out = []
for f in sorted(src.glob("*.json")):
    d = json.load(open(f))
    cof = d["file"]
    for pt in d["points"]:
        T = pt["T"]
        if pt["input"] == "P,T":
            P = pt["P"]
            for q, v in pt["values"].items():
                out.append(f"{cof} {T!r} {P!r} single {q} {v['value']!r} {v['decimals']}")
        else:
            ps = pt["P_saturation"]
            P = ps["value"]
            out.append(f"{cof} {T!r} {P!r} saturation p {P!r} {ps['decimals']}")
            for phase in ("liquid", "vapour"):
                for q, v in pt.get(phase, {}).items():
                    out.append(f"{cof} {T!r} {P!r} {phase} {q} {v['value']!r} {v['decimals']}")
pathlib.Path(sys.argv[2]).write_text("\n".join(out) + "\n")
