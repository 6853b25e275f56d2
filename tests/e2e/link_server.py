"""A small web server on 127.0.0.1 for the link checks of the process tests.

Usage: link_server.py PORT_FILE

Listens on a free port, writes the port to PORT_FILE, and answers every
request by its path: /ok 200, /moved 301 to /ok, /found 302 to /ok,
/gone 404, /broken 500, /slow after 60 seconds. Runs until killed.
"""
import http.server
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self, with_body):
        path = self.path.split("?")[0]
        if path == "/slow":
            time.sleep(60)
        status, location = {
            "/ok": (200, None),
            "/moved": (301, "/ok"),
            "/found": (302, "/ok"),
            "/gone": (404, None),
            "/broken": (500, None),
            "/slow": (200, None),
        }.get(path, (404, None))
        body = b"<html><body>link server</body></html>"
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def do_HEAD(self):
        self.answer(False)

    def do_GET(self):
        self.answer(True)

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.command, self.path))


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(sys.argv[1], "w") as port_file:
    port_file.write(str(server.server_address[1]))
server.serve_forever()
