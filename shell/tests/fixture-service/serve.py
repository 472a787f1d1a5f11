"""Stand-in for the web service in the shell's Xvfb test: serves this folder on
127.0.0.1, with "/turnstile" answered by turnstile.html."""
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


os.chdir(os.path.dirname(os.path.abspath(__file__)))
http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), Handler).serve_forever()
