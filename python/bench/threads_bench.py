#!/usr/bin/python3
"""Speed-up of the Python array call on 1, 2, 4, ... threads, in one run:
N random (P, T) states of one fluid (log-uniform P, uniform T over its
range), best of --repeat calls each, the wall time per state and the
speed-up against one thread. The machine's load average is printed before
and after (on a shared machine the speed-up is bounded by the idle cores).

    PYTHONPATH=<build>/python python3 python/bench/threads_bench.py [--fluid argon]
        [--states 1000000] [--repeat 3] [--threads 1,2,4,8,15]
"""

import argparse
import os
import sys
import time

import numpy as np

import fluidprop


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fluid", default="argon")
    parser.add_argument("--states", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=3)
    cores = os.cpu_count() or 1
    counts = sorted({1 << k for k in range(cores.bit_length()) if 1 << k <= cores} | {cores})
    parser.add_argument("--threads", default=",".join(map(str, counts)))
    args = parser.parse_args(argv)

    fluid = fluidprop.Fluid(args.fluid)
    rng = np.random.default_rng(1)
    P = np.exp(rng.uniform(np.log(1e-3), np.log(fluid.max_pressure), args.states))
    T = rng.uniform(fluid.min_temperature, fluid.max_temperature, args.states)
    print("%s, %d random (P, T) states; load average before %.2f %.2f %.2f"
          % ((fluid.name, args.states) + os.getloadavg()))
    base = None
    for n in [int(t) for t in args.threads.split(",")]:
        best = min(_timed(fluid, P, T, n) for _ in range(args.repeat))
        base = base or best
        print("  %3d threads  %7.3f us/state  speed-up %5.2f  (%.2f per thread)"
              % (n, best / args.states * 1e6, base / best, base / best / n))
    print("load average after %.2f %.2f %.2f" % os.getloadavg())
    return 0


def _timed(fluid, P, T, threads):
    start = time.perf_counter()
    fluid.state(P=P, T=T, threads=threads)
    return time.perf_counter() - start


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
