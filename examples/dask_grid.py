#!/usr/bin/python3
"""Properties over a large (P, T) grid as a dask array, computed on a
distributed cluster: each block of the grid is one array call of the
picklable fluidprop.Fluid on a worker.

    examples/dask_grid.py [--fluid nitrogen] [--pressures 10000]
        [--temperatures 10000] [--chunk 1000] [--columns D,H,S,CP,SOUND]
        [--scheduler tcp://host:8786 | --workers 4] [--check] [--output DIR]

Without --scheduler a LocalCluster of --workers processes on this machine
runs the blocks; with it, the cluster of that scheduler does (every worker
needs fluidprop importable and its coefficient files, see the README).
The default grid is 10^8 states: pressures log-spaced from 0.01 MPa to the
fluid's limit, temperatures evenly spaced over its range. Prints per column
the number of states and the range of values; --output stores the grid in
DIR as a .npy stack of shape (columns, pressures, temperatures), one file
per band of --chunk pressures (dask.array.from_npy_stack(DIR) reads it);
--check computes the grid also by one direct call here and exits 1 unless
both agree bit for bit (for small grids).
"""

import argparse
import os
import sys

import numpy as np

import fluidprop


def grid_axes(fluid, n_p, n_t):
    P = np.exp(np.linspace(np.log(0.01), np.log(fluid.max_pressure), n_p))
    T = np.linspace(fluid.min_temperature, fluid.max_temperature, n_t)
    return P, T


def block_properties(P, T, fluid, columns, threads):
    """One block on a worker: the columns stacked on a new first axis."""
    s = fluid.state(P=P, T=T, threads=threads)
    return np.stack([getattr(s, c) for c in columns])


def lazy_grid(fluid, P, T, chunk, columns, threads):
    import dask.array as da

    Pg, Tg = da.meshgrid(da.from_array(P, chunks=chunk), da.from_array(T, chunks=chunk),
                         indexing="ij")
    return da.map_blocks(block_properties, Pg, Tg, fluid=fluid, columns=columns,
                         threads=threads, new_axis=0,
                         chunks=((len(columns),),) + Pg.chunks, dtype=float)


def client_for(args):
    from distributed import Client, LocalCluster

    if args.scheduler:
        return Client(args.scheduler), None
    cluster = LocalCluster(n_workers=args.workers, threads_per_worker=args.worker_threads,
                           processes=True, dashboard_address=None)
    return Client(cluster), cluster


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fluid", default="nitrogen")
    parser.add_argument("--pressures", type=int, default=10_000)
    parser.add_argument("--temperatures", type=int, default=10_000)
    parser.add_argument("--chunk", type=int, default=1000, help="block edge (states)")
    parser.add_argument("--columns", default="D,H,S,CP,SOUND")
    parser.add_argument("--scheduler", help="address of a running scheduler")
    parser.add_argument("--workers", type=int, default=4, help="LocalCluster processes")
    parser.add_argument("--worker-threads", type=int, default=1,
                        help="dask threads per LocalCluster worker")
    parser.add_argument("--block-threads", type=int, default=1,
                        help="threads of each block's array call")
    parser.add_argument("--check", action="store_true",
                        help="compare with one direct call, bit for bit")
    parser.add_argument("--output", help="directory for the grid as a .npy stack")
    args = parser.parse_args(argv)

    columns = [c.strip().upper() for c in args.columns.split(",") if c.strip()]
    unknown = [c for c in columns if c not in fluidprop.COLUMNS]
    if unknown:
        parser.error("unknown column %s (columns: %s)"
                     % (", ".join(unknown), " ".join(fluidprop.COLUMNS)))
    try:
        fluid = fluidprop.Fluid(args.fluid)
    except (ValueError, OSError) as e:
        parser.error(str(e))
    P, T = grid_axes(fluid, args.pressures, args.temperatures)
    result = lazy_grid(fluid, P, T, args.chunk, columns, args.block_threads)

    client, cluster = client_for(args)
    try:
        import dask.array as da

        if args.output:
            # One file per band of pressures; the summary then reads them
            # back instead of computing the grid again.
            os.makedirs(args.output, exist_ok=True)
            da.to_npy_stack(args.output, result, axis=1)
            result = da.from_npy_stack(args.output)
        if args.check:
            values = result.compute()
        else:
            values = None
            counts, lows, highs = da.compute(da.isfinite(result).sum(axis=(1, 2)),
                                             da.nanmin(result, axis=(1, 2)),
                                             da.nanmax(result, axis=(1, 2)))
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    print("%s: %d x %d (P, T) states in blocks of %d x %d"
          % (fluid.name, len(P), len(T), args.chunk, args.chunk))
    if values is not None:
        counts = np.isfinite(values).sum(axis=(1, 2))
        lows, highs = np.nanmin(values, axis=(1, 2)), np.nanmax(values, axis=(1, 2))
    for k, c in enumerate(columns):
        print("  %-6s %12d states  %14.6g .. %-14.6g %s"
              % (c, counts[k], lows[k], highs[k], fluidprop.UNITS[c]))
    if args.check:
        Pg, Tg = np.meshgrid(P, T, indexing="ij")
        direct = block_properties(Pg, Tg, fluid, columns, None)
        same = values.tobytes() == direct.tobytes()
        print("check against one direct call: %s" % ("identical" if same else "DIFFERENT"))
        return 0 if same else 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
