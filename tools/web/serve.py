#!/usr/bin/python3
"""Serves the web page's folder on 127.0.0.1 only, with the right types for .wasm, .data and the manifest.
A file whose name carries its content's hash (talvane.0123456789ab.wasm) never changes: it is sent with a
year's immutable cache lifetime, and from its gzip copy (NAME.gz) when the browser accepts gzip. Every
other file (the page, its service worker, the manifest) is asked for again at each use and sent in full,
so a rebuilt page is seen at the next start. Usage: serve.py --root DIR [--port N]. Port 0 takes a free one and prints it on the
first line as "port N"."""
import argparse
import email.utils
import functools
import http.server
import os
import re
import sys

VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        versioned = bool(VERSIONED.search(path))
        self.cache_control = "public, max-age=31536000, immutable" if versioned else "no-cache"
        if not versioned:
            # Sent in full at every ask (they are small): a date to the second cannot tell a file rebuilt in
            # the same second from the one the browser has.
            del self.headers["If-Modified-Since"]
        accepts = self.headers.get("Accept-Encoding", "")
        gz = path + ".gz"
        if not (versioned and "gzip" in accepts and os.path.isfile(gz)):
            return super().send_head()
        f = open(gz, "rb")
        try:
            stat = os.fstat(f.fileno())
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def end_headers(self):
        self.send_header("Cache-Control", getattr(self, "cache_control", "no-cache"))
        if VERSIONED.search(self.path.split("?")[0]):
            self.send_header("Vary", "Accept-Encoding")
        self.cache_control = "no-cache"
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
