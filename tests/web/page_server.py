#!/usr/bin/env python3
"""The browser tests' web server: serves a built page's folder on 127.0.0.1, and the given extra files by name.

Usage: page_server.py ROOT REPORT [NAME=PATH ...]. Listens on a free port and prints it as the first line of its
output. A POST to any address writes its body to REPORT (through a temporary file, so that a reader never sees
half of it).
"""
import http.server
import os
import sys


def make_handler(root, report, extras):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def translate_path(self, path):
            name = path.split("?", 1)[0].lstrip("/")
            return extras.get(name) or super().translate_path(path)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            with open(report + ".part", "wb") as out:
                out.write(body)
            os.replace(report + ".part", report)
            self.send_response(204)
            self.end_headers()

        def log_message(self, *args):
            pass

    return Handler


def main():
    root, report = sys.argv[1], sys.argv[2]
    extras = dict(pair.split("=", 1) for pair in sys.argv[3:])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(root, report, extras))
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
