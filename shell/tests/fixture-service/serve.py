"""Stand-in for the web service in the shell's Xvfb test: serves this folder on
a free port of 127.0.0.1, with "/turnstile" answered by turnstile.html, and
writes the port to the file named by its argument."""
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        if path.split('?', 1)[0] == '/turnstile':
            path = '/turnstile.html'
        return super().translate_path(path)

    def log_message(self, *args):
        pass


port_file = os.path.abspath(sys.argv[1])
os.chdir(os.path.dirname(os.path.abspath(__file__)))
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
with open(port_file + '.part', 'w') as out:
    out.write(str(server.server_address[1]))
os.rename(port_file + '.part', port_file)
server.serve_forever()
