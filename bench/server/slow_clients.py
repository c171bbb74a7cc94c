#!/usr/bin/env python3
"""Slow clients against a problem server: opens SLOW connections that send a request head a
byte at a time, then times fresh count requests while they trickle, and says how many of the
slow connections the server has closed by the end.

usage: slow_clients.py HOST PORT [SLOW] [SECONDS]
"""
import resource
import socket
import statistics
import sys
import time

host, port = sys.argv[1], int(sys.argv[2])
slow_count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 5.0

soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, 2 * slow_count + 100)), hard))

slow = []
for _ in range(slow_count):
    s = socket.create_connection((host, port), timeout=2)
    s.setblocking(False)
    s.send(b"GET /go/api/apilist.php HTTP/1.1\r\nX-Slow: ")
    slow.append(s)


def count_request():
    start = time.monotonic()
    try:
        with socket.create_connection((host, port), timeout=2) as s:
            s.sendall(b"GET /go/api/apilist.php?getqsu=y HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            reply = b""
            while True:
                part = s.recv(65536)
                if not part:
                    break
                reply += part
        if reply.startswith(b"HTTP/1.1 200"):
            return time.monotonic() - start
    except OSError:
        pass
    return None


def closed(s):
    try:
        return s.recv(65536) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True


times, failures = [], 0
end = time.monotonic() + seconds
while time.monotonic() < end:
    for s in slow:
        try:
            s.send(b"x")
        except OSError:
            pass
    took = count_request()
    if took is None:
        failures += 1
    else:
        times.append(took * 1000)
    time.sleep(0.05)

closed_count = sum(closed(s) for s in slow)
for s in slow:
    s.close()
if times:
    print(f"{slow_count} slow clients: {len(times)} answers, {failures} failed; "
          f"median {statistics.median(times):.2f} ms, max {max(times):.2f} ms; "
          f"{closed_count} slow connections closed by the server after {seconds:.0f} s")
else:
    print(f"{slow_count} slow clients: no answer in {failures} tries; "
          f"{closed_count} slow connections closed by the server after {seconds:.0f} s")
