"""Array calls on many threads: 10^5+ mixed states (failures among them) give
on several threads the arrays of one thread bit for bit, in the input order
(each element the scalar call's state); Ctrl-C ends a long call with
KeyboardInterrupt within a fraction of a second; a failing element costs no
more memory than a state."""

import os
import signal
import subprocess
import sys
import textwrap
import time

import numpy as np
import pytest

import fluidprop


def mixed_inputs(fluid, n, seed):
    """n (P, T), (D, T) and (P, D) inputs over the range, one in ten outside
    it (negative, zero, not a number, far too hot or too dense)."""
    rng = np.random.default_rng(seed)
    P = np.exp(rng.uniform(np.log(1e-3), np.log(fluid.max_pressure), n))
    T = rng.uniform(fluid.min_temperature, fluid.max_temperature, n)
    D = rng.uniform(0.01, 2.5 * fluid.critical_density, n)
    bad = rng.random(n) < 0.1
    P[bad] = rng.choice([-1.0, 0.0, np.nan, 1e9], bad.sum())
    T[rng.random(n) < 0.03] = 1e5
    return P, T, D


def same_state(x, y):
    for name in fluidprop.COLUMNS:
        a, b = getattr(x, name), getattr(y, name)
        assert a.tobytes() == b.tobytes(), name
    assert np.array_equal(x.phase, y.phase)
    assert list(x.notices.ravel()) == list(y.notices.ravel())


@pytest.mark.parametrize("name", ["nitrogen", "methane", "propane"])
def test_many_threads_give_the_arrays_of_one(name):
    fluid = fluidprop.Fluid(name)
    P, T, D = mixed_inputs(fluid, 40_000, seed=len(name))
    calls = [dict(P=P, T=T), dict(D=D, T=T), dict(P=P, D=D)]
    failed = 0
    for kw in calls:
        one = fluid.state(**kw, threads=1)
        for threads in (3, 8):
            same_state(one, fluid.state(**kw, threads=threads))
        failed += int((~one.ok).sum())
    assert failed > 0.05 * 3 * len(P)  # the failures are part of what is compared
    Ts = np.concatenate([np.linspace(fluid.triple_point_temperature - 5,
                                     fluid.critical_temperature + 5, 3000), [np.nan]])
    one, many = fluid.saturation(T=Ts, threads=1), fluid.saturation(T=Ts, threads=6)
    same_state(one.liquid, many.liquid)
    same_state(one.vapour, many.vapour)
    e1, e6 = fluid.equilibrium(T=Ts[::10], threads=1), fluid.equilibrium(T=Ts[::10], threads=6)
    assert e1.P.tobytes() == e6.P.tobytes() and e1.D_liquid.tobytes() == e6.D_liquid.tobytes()
    assert list(e1.notices) == list(e6.notices)
    for sel in (1, 4):
        assert (fluid.pressure_function(D, T, sel, threads=1).tobytes()
                == fluid.pressure_function(D, T, sel, threads=5).tobytes())


def test_elements_keep_their_order(argon):
    # Each element is the scalar call at its own input (another path into
    # the library): no element is computed for its neighbour's input.
    P, T, _ = mixed_inputs(argon, 20_000, seed=3)
    s = argon.state(P=P, T=T, threads=8)
    for i in range(0, len(P), 97):
        try:
            one = argon.state(P=float(P[i]), T=float(T[i]))
        except ValueError as e:
            assert not s.ok[i] and s.notices[i] == str(e)
            continue
        got = [float(getattr(s, c)[i]) for c in fluidprop.COLUMNS]
        want = [getattr(one, c) for c in fluidprop.COLUMNS]
        assert np.array(got).tobytes() == np.array(want).tobytes(), i
        assert s.notices[i] == one.notices


@pytest.mark.parametrize("bad, error", [(0, ValueError), (-3, ValueError), (True, TypeError),
                                        (1.5, TypeError), ("4", TypeError)])
def test_threads_must_be_a_positive_integer(argon, bad, error):
    with pytest.raises(error):
        argon.state(P=np.ones(3), T=np.full(3, 300.0), threads=bad)


def test_default_threads_follow_the_environment(tmp_path):
    code = "import fluidprop; print(fluidprop.default_threads())"
    env = dict(os.environ, FLUIDPROP_THREADS="3")
    out = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                         check=True, cwd=tmp_path)
    assert out.stdout.strip() == "3"


CTRL_C_SCRIPT = textwrap.dedent("""
    import sys, time
    import numpy as np
    import fluidprop
    f = fluidprop.Fluid("nitrogen")
    if "{call}" == "state":
        n = 5_000_000  # about 5 s on one thread
        call = lambda: f.state(P=np.full(n, 10.0), T=np.linspace(70.0, 1000.0, n), threads=1)
    else:
        n = 100_000    # about 15 s of equilibria on one thread, 4 s on four
        call = lambda: f.equilibrium(T=np.linspace(64.0, 126.0, n), threads=4)
    print("ready", flush=True)
    try:
        call()
    except KeyboardInterrupt:
        print("interrupted %.3f" % time.monotonic(), flush=True)
        sys.exit(3)
    print("finished", flush=True)
""")


@pytest.mark.parametrize("call", ["state", "equilibrium"])
def test_ctrl_c_ends_a_long_call_at_once(tmp_path, call):
    proc = subprocess.Popen([sys.executable, "-c", CTRL_C_SCRIPT.format(call=call)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            cwd=tmp_path)
    try:
        assert proc.stdout.readline().strip() == "ready"
        time.sleep(0.5)  # well inside the call
        sent = time.monotonic()
        proc.send_signal(signal.SIGINT)
        out, err = proc.communicate(timeout=60)
    finally:
        proc.kill()
    assert proc.returncode == 3, (out, err)
    stopped = float(out.split()[-1])
    assert stopped - sent < 1.0, stopped - sent


MEMORY_SCRIPT = textwrap.dedent("""
    import resource, sys
    import numpy as np
    import fluidprop
    f = fluidprop.Fluid("argon")
    n = 1_000_000
    T = np.full(n, {T})
    P = np.full(n, 1.0)
    before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    s = f.state(P=P, T=T, threads=2)
    after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(int(s.ok.sum()), (after - before) * 1024 / n)
""")


def test_a_failing_element_costs_no_more_memory_than_a_state(tmp_path):
    # 300 K is a state, 5000 K is outside the range: the peak added per
    # element of the call is the same few words for both.
    per = {}
    for T in (300.0, 5000.0):
        out = subprocess.run([sys.executable, "-c", MEMORY_SCRIPT.format(T=T)],
                             capture_output=True, text=True, check=True, cwd=tmp_path)
        ok, per[T] = out.stdout.split()
        assert int(ok) == (1_000_000 if T == 300.0 else 0)
    assert float(per[5000.0]) < 1.1 * float(per[300.0]) + 8, per
