"""Prints the directory of this interpreter's sys.path under the prefix
argv[1] where packages go, relative to it ("lib/python3/dist-packages",
"lib/python3.11/dist-packages", ...); nothing when there is none."""

import os
import sys

prefix = os.path.realpath(sys.argv[1])
found = []
for d in sys.path:
    d = os.path.realpath(d) if d else ""
    if d.startswith(prefix + os.sep) and d.endswith(("dist-packages", "site-packages")):
        rel = os.path.relpath(d, prefix)
        if rel.split(os.sep)[0] in ("lib", "lib64") and rel not in found:
            found.append(rel)
# Debian's own directory for a /usr prefix first: it is the one for every 3.x.
preferred = os.path.join("lib", "python3", "dist-packages")
print(preferred if preferred in found else (found[0] if found else ""))
