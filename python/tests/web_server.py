"""The web calculator started as a user starts it, ``python3 -m fluidprop.web``,
on a free loopback port in a temporary directory, and stopped after."""

import os
import re
import subprocess
import sys
import urllib.error
import urllib.request

import pytest

FIRST_LINE = re.compile(r"fluidprop\.web: serving on (http://127\.0\.0\.1:(\d+))/ ")


def start(cwd, *args, env=None):
    """The server process and its first line ("" when it ended first), the
    package the tests import on its path."""
    import fluidprop
    env = dict(os.environ if env is None else env)
    package_dir = os.path.dirname(os.path.dirname(os.path.abspath(fluidprop.__file__)))
    env["PYTHONPATH"] = os.pathsep.join(p for p in (package_dir, env.get("PYTHONPATH")) if p)
    proc = subprocess.Popen([sys.executable, "-m", "fluidprop.web", "--port", "0", *args],
                            cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    line = proc.stdout.readline()
    return proc, line


def stop(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    for stream in (proc.stdout, proc.stderr):
        if stream:
            stream.close()


@pytest.fixture(scope="module")
def server(tmp_path_factory):
    """The base URL of a running server (its process in .proc)."""
    proc, line = start(tmp_path_factory.mktemp("web"))
    m = FIRST_LINE.match(line)
    if not m:
        err = proc.stderr.read() if proc.poll() is not None else ""
        stop(proc)
        pytest.fail("the server did not start: first line %r %s" % (line, err))
    url = m.group(1)
    yield url
    alive = proc.poll() is None
    stop(proc)
    assert alive, "the server died during the tests"


def get(url, timeout=60):
    """(status, content type, body text) of a GET, errors included."""
    try:
        with urllib.request.urlopen(url, timeout=timeout) as r:
            return r.status, r.headers.get("Content-Type", ""), r.read().decode("utf-8")
    except urllib.error.HTTPError as e:
        body = e.read().decode("utf-8", "replace")
        return e.code, e.headers.get("Content-Type", ""), body


def cli(*args):
    """What the command line prints for args (the program the server runs)."""
    from fluidprop.web import cli as web_cli
    program = web_cli.executable()
    assert program and os.access(program, os.X_OK), "no fluidprop program: %r" % program
    done = subprocess.run([program, *args], capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, (args, done.stderr)
    return done.stdout
