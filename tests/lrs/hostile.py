#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors
#
# A record store that attacks its reader, on loopback: the first path segment names the attack.
# Usage: hostile.py LOG [CERT KEY]. Prints its port; every request's path goes to LOG.
import http.server
import json
import socket
import ssl
import sys
import time
import uuid

HOME = 'https://www.example.ed.jp/'
OTHER = 'https://other.example.ed.jp/'
SENTENCE = 'urn:kumiro:result:sentence'
log_path = sys.argv[1]


def statement(student, right, stored, timestamp=None, home=HOME, japanese='猫が寝る。'):
    return {
        'id': str(uuid.uuid4()),
        'actor': {'objectType': 'Agent', 'account': {'homePage': home, 'name': student}},
        'verb': {'id': 'http://adlnet.gov/expapi/verbs/answered'},
        'object': {'id': 'urn:kumiro:item:cat', 'definition': {'name': {'ja-JP': japanese}}},
        'result': {'success': right,
                   'extensions': {SENTENCE: 'A cat sleeps.' if right else 'Cat a sleeps.'}},
        'timestamp': timestamp or stored,
        'stored': stored,
    }


def page(statements, more=''):
    return json.dumps({'statements': statements, 'more': more}).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def setup(self):
        super().setup()
        # Headers and body go as two writes: without this each page waits for a delayed ACK.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def log_message(self, *args):
        pass

    def send(self, body, content_type='application/json', status=200):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream(self, headers, chunk, pause=0.0):
        self.send_response(200)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        try:
            self.wfile.write(b'{"statements":[')
            while True:
                self.wfile.write(chunk)
                if pause:
                    self.wfile.flush()
                    time.sleep(pause)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            self.close_connection = True

    def do_GET(self):
        with open(log_path, 'a') as log:
            log.write(self.path + (' key' if self.headers.get('Authorization') else '') + '\n')
        attack = self.path.split('/')[1]
        host = self.headers.get('Host')
        scheme = 'https' if isinstance(self.connection, ssl.SSLSocket) else 'http'
        one = statement('s01', True, '2026-12-17T09:00:00.000Z')
        if attack == 'good':
            self.send(page([one, statement('s02', False, '2026-12-17T09:00:01.000Z')]))
        elif attack == 'endless-more':
            number = int(self.path.split('page=')[1]) if 'page=' in self.path else 0
            self.send(page([one], '/endless-more/xAPI/statements?page=%d' % (number + 1)))
        elif attack == 'full-pages':
            # Pages just under the page limit, each full of statements, without end.
            number = int(self.path.split('page=')[1]) if 'page=' in self.path else 0
            self.send(FULL_PAGE.replace(b'NEXT', b'%d' % (number + 1)))
        elif attack == 'huge-body':
            self.stream([('Content-Type', 'application/json'),
                         ('Content-Length', str(200 * 1024 * 1024))],
                        json.dumps(one).encode() + b',')
        elif attack == 'endless-body':
            self.close_connection = True
            self.stream([('Content-Type', 'application/json'), ('Connection', 'close')],
                        json.dumps(one).encode() + b',')
        elif attack == 'slow-body':
            self.close_connection = True
            self.stream([('Content-Type', 'application/json'), ('Connection', 'close')],
                        b' ', 0.1)
        elif attack == 'off-host':
            other = '127.0.0.1' if host.startswith('localhost') else 'localhost'
            port = host.rsplit(':', 1)[1]
            self.send(page([one], '%s://%s:%s/stolen/xAPI/statements' % (scheme, other, port)))
        elif attack == 'http-more':
            self.send(page([one], 'http://%s/stolen/xAPI/statements' % host))
        elif attack == 'repeated-more':
            self.send(page([one], '/repeated-more/xAPI/statements?page=1'))
        elif attack == 'html':
            self.send(b'<!DOCTYPE html><html><body><h1>Sign in</h1></body></html>',
                      'text/html; charset=utf-8')
        elif attack == 'garbage':
            self.send(b'\x00\x9f\xff garbage {[', 'application/octet-stream')
        elif attack == 'other-school':
            # Two schools' students of one name: only the school's own answer counts.
            self.send(page([one, statement('s01', False, '2026-12-17T09:05:00.000Z', home=OTHER),
                            statement('s02', False, '2026-12-17T09:06:00.000Z', home=OTHER)]))
        elif attack == 'future':
            # A wrong answer stored last but dated in the future must not be the last; the
            # store's order wins over the PC's clock.
            self.send(page([
                statement('s01', True, '2026-12-17T09:00:02.000Z', '2026-12-17T08:00:00.000Z'),
                statement('s01', False, '2026-12-17T09:00:01.000Z', '2026-12-17T09:30:00.000Z'),
                statement('s01', False, '2026-12-17T09:00:03.000Z', '2099-01-01T00:00:00.000Z'),
            ]))
        else:
            self.send(b'{"message":"no such attack"}', status=404)


FULL_PAGE = page([statement('s%03d' % (k % 40), k % 3 != 0, '2026-12-17T09:00:00.000Z')
                  for k in range(5000)], '/full-pages/xAPI/statements?page=NEXT')
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
