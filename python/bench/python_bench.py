#!/usr/bin/python3
"""Time per state of the Python module against the plain C++ library loop,
both measured in this run: N states of one fluid at (P, T) from NumPy arrays.

    PYTHONPATH=<build>/python python3 python/bench/python_bench.py [--fluid argon]
        [--states 100000] [--repeat 5] [--check]

The module's time is the whole call on one thread, fluid.state(P=..., T=...,
threads=1), from the arrays to the State with its arrays; the library's is the
loop of Fluid::state_pt into a std::vector<State> alone (fluidprop._bench, built
beside the module in the build tree, not installed). Best
of --repeat runs each, interleaved. --check exits 1 when the ratio is over
the target, 1.3.
"""

import argparse
import sys
import time

import numpy as np

import fluidprop
from fluidprop import _bench

TARGET = 1.3


def inputs(fluid, n, seed=1):
    """n states spread over the range: log-uniform P, uniform T."""
    rng = np.random.default_rng(seed)
    P = np.exp(rng.uniform(np.log(max(fluid.triple_point_pressure, 1e-3)),
                           np.log(fluid.max_pressure), n))
    T = rng.uniform(fluid.min_temperature, fluid.max_temperature, n)
    return P, T


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fluid", default="argon")
    parser.add_argument("--states", type=int, default=100_000)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--check", action="store_true", help="exit 1 over the target ratio")
    args = parser.parse_args(argv)

    fluid = fluidprop.Fluid(args.fluid)
    P, T = inputs(fluid, args.states)
    module, library = [], []
    for _ in range(args.repeat):
        start = time.perf_counter()
        s = fluid.state(P=P, T=T, threads=1)  # one thread, as the library loop
        module.append(time.perf_counter() - start)
        library.append(_bench.state_pt_loop(fluid, P, T))
    n = args.states
    per_module, per_library = min(module) / n, min(library) / n
    ratio = per_module / per_library
    print("%s, %d states at (P, T), %d outside the range; best of %d"
          % (fluid.name, n, int((~s.ok).sum()), args.repeat))
    print("  python module  %8.3f us/state" % (per_module * 1e6))
    print("  C++ library    %8.3f us/state" % (per_library * 1e6))
    print("  ratio          %8.3f (target <= %.1f)" % (ratio, TARGET))
    return 1 if args.check and ratio > TARGET else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
