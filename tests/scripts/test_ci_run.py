"""The test command of a fresh machine (.ci/run) against stand-ins for the
system's tools: a tree holding .ci/run itself beside a scripts/ whose
missing-packages names what the case lacks and whose test-all only leaves a
mark, and a PATH of nothing but the stand-ins (id, sudo, apt-get) and the
few real tools the script needs. What apt-get is asked for, under which
environment, and whether the tests are reached, is read from their logs."""

import os
import pathlib
import shutil
import stat
import subprocess

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def executable(path, text):
    path.write_text("#!/bin/bash\n" + text)
    path.chmod(path.stat().st_mode | stat.S_IXUSR)


def run_ci(tmp_path, missing, uid, sudo, apt_fails=False):
    tree = tmp_path / "tree"
    (tree / ".ci").mkdir(parents=True)
    (tree / "scripts").mkdir()
    shutil.copy(SOURCE / ".ci" / "run", tree / ".ci" / "run")
    log = tmp_path / "log"
    executable(tree / "scripts" / "missing-packages",
               "".join(f"echo {p}\n" for p in missing))
    executable(tree / "scripts" / "test-all", f"echo test-all >> {log}\n")
    bin_ = tmp_path / "bin"
    bin_.mkdir()
    for tool in ("bash", "env", "dirname"):
        os.symlink(shutil.which(tool), bin_ / tool)
    executable(bin_ / "id", f'[ "$1" = -u ] && echo {uid}\n')
    # apt-get sees only what sudo passes on: sudo resets the environment.
    executable(bin_ / "apt-get",
               f'echo "apt-get DEBIAN_FRONTEND=${{DEBIAN_FRONTEND:-}} $*" >> {log}\n'
               + ('if [ "$1" = install ]; then exit 100; fi\n' if apt_fails else ""))
    if sudo:
        executable(bin_ / "sudo", f'exec /usr/bin/env -i PATH="{bin_}" "$@"\n')
    r = subprocess.run([str(bin_ / "bash"), str(tree / ".ci" / "run")], capture_output=True,
                       text=True, env={"PATH": str(bin_)}, timeout=60)
    return r, (log.read_text().splitlines() if log.exists() else [])


INSTALLS = ["apt-get DEBIAN_FRONTEND=noninteractive update -q",
            "apt-get DEBIAN_FRONTEND=noninteractive install -y -q libcli11-dev python3-numpy"]

CASES = [
    # (missing, uid, sudo, apt fails, exit status, log, packages named on stderr)
    pytest.param([], 1000, False, False, 0, ["test-all"], False, id="nothing-missing"),
    pytest.param(["libcli11-dev", "python3-numpy"], 0, False, False, 0, INSTALLS + ["test-all"],
                 False, id="root"),
    pytest.param(["libcli11-dev", "python3-numpy"], 1000, True, False, 0,
                 INSTALLS + ["test-all"], False, id="through-sudo"),
    pytest.param(["libcli11-dev", "python3-numpy"], 1000, False, False, 1, [], True,
                 id="no-sudo"),
    pytest.param(["libcli11-dev", "python3-numpy"], 0, False, True, 100, INSTALLS, False,
                 id="install-fails"),
]


@pytest.mark.parametrize("missing,uid,sudo,apt_fails,status,log,named", CASES)
def test_ci_run(tmp_path, missing, uid, sudo, apt_fails, status, log, named):
    r, calls = run_ci(tmp_path, missing, uid, sudo, apt_fails)
    assert r.returncode == status, r.stderr
    assert calls == log
    if named:
        assert "libcli11-dev python3-numpy" in r.stderr
