"""Array calls release the GIL: other Python threads run during them, and
calls from several threads at once give the results of one thread."""

import threading
import time

import numpy as np

import fluidprop


def test_other_threads_run_during_an_array_call(argon):
    P, T = np.meshgrid(np.geomspace(0.1, 90.0, 300), np.linspace(90.0, 400.0, 300))
    window = {}

    def work():
        window["start"] = time.perf_counter()
        argon.state(P=P, T=T)
        window["end"] = time.perf_counter()

    worker = threading.Thread(target=work)
    stamps = []
    worker.start()
    while worker.is_alive():
        stamps.append(time.perf_counter())
        time.sleep(0.001)
    worker.join()
    inside = [t for t in stamps if window["start"] <= t <= window["end"]]
    duration = window["end"] - window["start"]
    # Held GIL: one gap as long as the loop in C++. Released: this thread
    # keeps waking every millisecond or so.
    gaps = np.diff([window["start"]] + inside + [window["end"]])
    assert gaps.max() < 0.8 * duration, (gaps.max(), duration)


def test_concurrent_calls_equal_one_thread(fluid):
    P, T = np.meshgrid(np.geomspace(fluid.triple_point_pressure, fluid.max_pressure, 40),
                       np.linspace(fluid.min_temperature, fluid.max_temperature, 40))
    Ts = np.linspace(fluid.triple_point_temperature, fluid.critical_temperature, 200)
    calls = [lambda: fluid.state(P=P, T=T),
             lambda: fluid.saturation(T=Ts).vapour,
             lambda: fluid.state(D=fluid.saturation(T=Ts).liquid.D * 1.01, T=Ts)]
    expected = [call() for call in calls]
    results = [[None] * len(calls) for _ in range(4)]

    def work(k):
        for j in range(len(calls)):
            results[k][(j + k) % len(calls)] = calls[(j + k) % len(calls)]()

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for row in results:
        for got, want in zip(row, expected):
            for c in fluidprop.COLUMNS:
                np.testing.assert_array_equal(got[c], want[c])
            assert got.notices.tolist() == want.notices.tolist()
