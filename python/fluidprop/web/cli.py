"""The command line as the page's calculator: every answer of the page, its
CSV and its JSON are what the built ``fluidprop`` program prints for the
same request, so the three can never disagree with the command line.

A process per request also bounds the work: it is killed after a time
limit, and a fault in it cannot take the server down.
"""

import csv
import io
import json
import os
import subprocess
import threading

try:
    from ._paths import FLUIDPROP_BIN as _CONFIGURED
except ImportError:  # a source tree not configured by CMake
    _CONFIGURED = ""

#: Seconds a request's command line may take (a table of 1,000 rows takes
#: well under one).
TIME_LIMIT = 30.0

# At most this many command lines at once; further requests wait their turn.
_RUNNING = threading.BoundedSemaphore(max(2, (os.cpu_count() or 2)))


class Unavailable(Exception):
    """The command line could not answer: not found, killed, timed out."""


class Refused(Exception):
    """The command line's own error for the request (a state outside the
    range of the equation, a usage error): its message, without the
    program's prefix."""

    def __init__(self, message, status):
        super().__init__(message)
        self.status = status


def executable():
    """The program: $FLUIDPROP_BIN, else the one configured at build time
    (the build tree's, or the installed one), else bin/fluidprop of the
    prefix the package was installed under (an installation moved, or made
    with --prefix other than the configured one)."""
    named = os.environ.get("FLUIDPROP_BIN")
    if named:
        return named
    if _CONFIGURED and os.access(_CONFIGURED, os.X_OK):
        return _CONFIGURED
    here = os.path.dirname(os.path.abspath(__file__))
    for _ in range(6):
        here = os.path.dirname(here)
        program = os.path.join(here, "bin", "fluidprop")
        if os.access(program, os.X_OK):
            return program
    return _CONFIGURED


def run(args):
    """The command line's standard output and standard error for args;
    Refused for its exit status 1 or 2, Unavailable when it cannot run."""
    program = executable()
    if not program or not os.access(program, os.X_OK):
        raise Unavailable("the fluidprop program was not found%s; set FLUIDPROP_BIN to it"
                          % (" at " + program if program else ""))
    with _RUNNING:
        try:
            done = subprocess.run([program] + list(args), capture_output=True,
                                  timeout=TIME_LIMIT, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise Unavailable("the calculation took longer than %g s and was stopped"
                              % TIME_LIMIT) from None
        except OSError as e:
            raise Unavailable("the fluidprop program could not be started: %s" % e) from None
    out = done.stdout.decode("utf-8", "replace")
    err = done.stderr.decode("utf-8", "replace")
    if done.returncode in (1, 2):
        raise Refused(_message(err) or "the request was refused", done.returncode)
    if done.returncode != 0:
        raise Unavailable("the calculation ended abnormally (status %d)" % done.returncode)
    return out, err


def _message(err):
    """The program's error lines without their "fluidprop COMMAND: " prefix
    and without the runs of blanks of its fixed-column texts."""
    lines = []
    for line in err.splitlines():
        head, sep, rest = line.partition(": ")
        if sep and head.startswith("fluidprop"):
            line = rest
        line = " ".join(line.split())
        if line:
            lines.append(line)
    return "\n".join(lines)


def notes(err):
    """What the program said on standard error beside an answer (a table
    cut at its last row, ...), as messages."""
    return [line for line in _message(err).split("\n") if line]


def read_csv(text):
    """The header and the rows of the command line's CSV."""
    rows = list(csv.reader(io.StringIO(text)))
    return (rows[0], rows[1:]) if rows else ([], [])


def fluids(units_cli):
    """The catalogue with its ranges, as the command line lists it (JSON
    read into a list of dicts)."""
    out, _ = run(["fluids", "--units", units_cli, "--format", "json"])
    return json.loads(out)
