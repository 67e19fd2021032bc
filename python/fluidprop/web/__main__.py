"""python3 -m fluidprop.web [--host HOST] [--port PORT]: serves the
calculator, on the loopback address unless told otherwise, and says where on
its first line (with --port 0, a free port chosen by the system)."""

import argparse
import logging
import sys



def main(argv=None):
    parser = argparse.ArgumentParser(
        prog="python3 -m fluidprop.web",
        description="The fluidprop property calculator as a web page on this machine.")
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1, this machine only)")
    parser.add_argument("--port", type=int, default=8000,
                        help="port (default 8000; 0 for a free one)")
    args = parser.parse_args(argv)
    if not 0 <= args.port <= 65535:
        parser.error("--port: %d is not a port (0 to 65535)" % args.port)
    try:
        from werkzeug.serving import make_server
        from . import cli
        from .app import create_app, fluid_names
    except ImportError as e:
        print("fluidprop.web: %s: install Flask (Debian: python3-flask)" % e, file=sys.stderr)
        return 1
    app = create_app()
    try:
        fluid_names()  # the command line answers, or the server does not start
    except (cli.Unavailable, cli.Refused) as e:
        print("fluidprop.web: %s" % e, file=sys.stderr)
        return 1
    try:
        server = make_server(args.host, args.port, app, threaded=True)
    except OSError as e:
        print("fluidprop.web: cannot listen on %s port %d: %s"
              % (args.host, args.port, e.strerror or e), file=sys.stderr)
        return 1
    host = server.server_address[0]
    shown = "[%s]" % host if ":" in host else host
    print("fluidprop.web: serving on http://%s:%d/ (Ctrl-C stops)" % (shown, server.server_port),
          flush=True)
    logging.getLogger("werkzeug").setLevel(logging.WARNING)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
