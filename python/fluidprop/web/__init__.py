"""The property calculator in a web page, served on this machine:
``python3 -m fluidprop.web [--host 127.0.0.1] [--port 8000]``."""

from .app import create_app

__all__ = ["create_app"]
