#!/usr/bin/env python3
"""A fault run of the whole game, as an unlucky player or a hostile server would make one.

Every case runs `pellando --headless` against a server of this script's own (endless, stalled,
broken or huge answers), a problem set with a huge Subject, stores that cannot be used or sit on a
nearly full disk, and two copies of the game solving on one store. It prints one line per case and
a summary: crashes, hangs, cases that went wrong, solves lost. As root it also mounts small tmpfs
disks and opens a read-only store as an ordinary user; otherwise those cases are left out.

    tools/fault-run/fault_run.py build/release/app/pellando
"""
import argparse
import http.server
import json
import os
import pathlib
import shutil
import socket
import socketserver
import subprocess
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROBLEM = json.loads((ROOT / "tests/store/one_move_problem.json").read_text())
START = "sync\nwait 0.1\nsync\nwait 0.6\n"
# Open the one problem, play its one-move answer, wait for the count, go back; OK on a box that
# came up (a failing `dismiss` when there is none only sets the exit code).
SOLVE = "dismiss\npress 0\nwait 0.6\ntap 73.72 677\nwait 4\ndismiss\npress 13\nwait 0.7\n"
NOT_SAVED = "messagebox=Progress not saved"
DOWNLOAD_FAILED = "messagebox=Download failed"


def document(subject=None):
    d = json.loads(json.dumps(PROBLEM))
    if subject is not None:
        d["Subject"] = [subject]
    return json.dumps(d).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def chunked(self, chunk, count=None):
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        sent = 0
        while count is None or sent < count:
            self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            sent += 1
        self.wfile.write(b"0\r\n\r\n")

    def plain(self, status, body=b"", length=None, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        mode, body = self.server.mode, self.server.document
        try:
            if "getqsu" in self.path:
                if mode == "huge count":
                    self.chunked(b"9" * 65536, count=1600)  # 100 MB of digits
                else:
                    self.plain(200, b"1")
            elif mode == "endless body":
                self.chunked(b" " * (1 << 20))
            elif mode == "status 500":
                self.plain(500)
            elif mode == "redirect":
                self.plain(302, headers=[("Location", "http://127.0.0.1:9/")])
            elif mode == "closed mid-body":
                self.plain(200, body, length=2 * len(body))
                self.wfile.flush()
                self.connection.shutdown(socket.SHUT_RDWR)
            elif mode == "stalled":
                time.sleep(40)
            else:
                self.plain(200, body)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def __init__(self, mode, body):
        super().__init__(("127.0.0.1", 0), Handler)
        self.mode, self.document = mode, body
        threading.Thread(target=self.serve_forever, daemon=True).start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.server_address[1]


class FaultRun:
    def __init__(self, game, work):
        self.game, self.work = game, pathlib.Path(work)
        self.rows = []
        self.lost = 0
        self.root = os.geteuid() == 0

    def run(self, script, args, timeout=300, as_nobody=False):
        path = self.work / "case.script"
        path.write_text(script)
        command = ["/usr/bin/time", "-f", "%M", self.game, "--headless", "--script", str(path)] + args
        if as_nobody:
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        started = time.time()
        try:
            p = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            return {"hung": True, "code": None, "out": "", "secs": timeout, "mb": 0}
        resident = p.stderr.strip().splitlines()[-1] if p.stderr.strip() else "0"
        return {"hung": False, "code": p.returncode, "out": p.stdout, "secs": time.time() - started,
                "mb": int(resident) // 1024 if resident.isdigit() else 0}

    def record(self, name, r, ok, note=""):
        # Exit 3 is a script command that failed (a press on a box), never a crash.
        crashed = r["code"] not in (0, 2, 3) and not r["hung"]
        self.rows.append((crashed, r["hung"], ok))
        print("%-24s %-6s %5.1f s %5d MB  %s" % (name, "ok" if ok and not crashed and not r["hung"] else "FAULT",
                                                r["secs"], r["mb"], note), flush=True)

    def downloads(self):
        for mode in ["endless body", "huge count", "status 500", "redirect", "closed mid-body", "stalled"]:
            server = Server(mode, document())
            r = self.run(START + "sync\nsync\nprint scene\nprint state\n", ["--server", server.url])
            server.shutdown()
            if mode == "huge count":
                self.record(mode, r, "scene List" in r["out"], "no count label; the list follows")
            else:
                self.record(mode, r, DOWNLOAD_FAILED in r["out"] and "scene Intro" in r["out"], "box, OK retries")
        r = self.run(START + "print state\n", ["--server", "http://127.0.0.1:9/"])
        self.record("refused", r, DOWNLOAD_FAILED in r["out"], "box, OK retries")

    def subjects(self):
        for megabytes in [16, 200]:
            server = Server("", document("S" * (megabytes << 20)))
            r = self.run(START + "press 0\nwait 0.6\nprint scene\n", ["--server", server.url])
            server.shutdown()
            # Past the 64 MB bound the document is a failed download.
            expected = "scene Solve" if megabytes < 64 else "scene Intro"
            self.record("Subject of %d MB" % megabytes, r, expected in r["out"], expected)

    # Solves `count` times; returns the run, the count the game holds and whether it told the player.
    def solves(self, store, count):
        r = self.run(START + SOLVE * count + "print store\nprint events\n",
                     ["--problems", str(self.problems), "--store", str(store)])
        counted = [line for line in r["out"].splitlines() if line.startswith("store 1001=")]
        return r, int(counted[-1].split("=")[1]) if counted else 0, "message Progress not saved" in r["out"]

    def stored(self, store):
        r = self.run("print store\n", ["--problems", str(self.problems), "--store", str(store)])
        counted = [line for line in r["out"].splitlines() if line.startswith("store 1001=")]
        return int(counted[-1].split("=")[1]) if counted else 0

    def full_disks(self):
        if not self.root:
            print("(nearly full disks left out: not root)")
            return
        for free_kb in [0, 32, 64]:
            disk = self.work / ("disk%d" % free_kb)
            disk.mkdir()
            subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k", "tmpfs", str(disk)], check=True)
            try:
                store = disk / "store.sqlite"
                self.run("quit\n", ["--problems", str(self.problems), "--store", str(store)])
                available = shutil.disk_usage(disk).free
                (disk / "fill").write_bytes(b"\0" * max(0, available - free_kb * 1024))
                r, in_memory, told = self.solves(store, 300)
                on_disk = self.stored(store)
                # Solves the file could not take are fine when the player was told.
                lost = 300 - on_disk if not told and on_disk < 300 else 0
                self.lost += lost
                self.record("%d KB free" % free_kb, r, in_memory == 300 and lost == 0,
                            "300 solves: %d in memory, %d on disk%s" % (in_memory, on_disk, ", player told" if told else ""))
            finally:
                subprocess.run(["umount", str(disk)])

    def unusable_stores(self):
        cases = ["damaged", "folder"] + (["read-only"] if self.root else [])
        for kind in cases:
            folder = self.work / ("store-" + kind)
            folder.mkdir()
            folder.chmod(0o777)
            store = folder / "store.sqlite"
            if kind == "read-only":
                self.run("quit\n", ["--problems", str(self.problems), "--store", str(store)])
                store.chmod(0o444)
            elif kind == "damaged":
                store.write_bytes(b"SQLite format 3\0" + os.urandom(8000))
            else:
                store.mkdir()
            r = self.run(START + "print state\n" + SOLVE + "print store\n",
                         ["--problems", str(self.problems), "--store", str(store)], as_nobody=kind == "read-only")
            self.record(kind + " store", r, NOT_SAVED in r["out"] and "store 1001=1" in r["out"],
                        "box, the session goes on in memory")

    def copies(self, count=2, each=600):
        store = self.work / "shared.sqlite"
        script = self.work / "copies.script"
        script.write_text(START + SOLVE * each)
        started = time.time()
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        games = [subprocess.Popen([self.game, "--headless", "--script", str(script), "--problems", str(self.problems),
                                   "--store", str(store)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  env=env) for _ in range(count)]
        codes = [g.wait(timeout=1800) for g in games]
        counted = self.stored(store)
        self.lost += count * each - counted
        r = {"hung": False, "code": max(codes), "secs": time.time() - started, "mb": 0}
        self.record("%d copies on one store" % count, r, counted == count * each,
                    "%d solves: %d counted" % (count * each, counted))

    def all(self):
        self.problems = self.work / "problem.json"
        self.problems.write_bytes(document())
        self.downloads()
        self.subjects()
        self.full_disks()
        self.unusable_stores()
        self.copies()
        crashes = sum(row[0] for row in self.rows)
        hangs = sum(row[1] for row in self.rows)
        wrong = sum(not row[2] for row in self.rows)
        print("cases %d, crashes %d, hangs %d, went wrong %d, solves lost %d" %
              (len(self.rows), crashes, hangs, wrong, self.lost))
        return 0 if crashes + hangs + wrong + self.lost == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", help="the pellando binary")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pellando-fault-run-") as work:
        os.chmod(work, 0o755)
        return FaultRun(os.path.abspath(args.game), work).all()


if __name__ == "__main__":
    raise SystemExit(main())
