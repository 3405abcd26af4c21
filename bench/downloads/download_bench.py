#!/usr/bin/env python3
"""Download throughput of the browser against curl, to the same disk.

Serves one file of --size MiB from memory on 127.0.0.1 (one server for
both), then, interleaved, lets download_probe (the browser's own download
path: a page of the server, the link to the file, the save question, the
engine, the partial file and its rename) and curl each fetch it into one
folder on the disk under test, removing the file after each run. The
browser is timed from leaving the page to the file under its name, curl from
its start to its end. Prints each run, the medians in MB/s and the
browser's over curl's. With --bare, bare_download (a bare Qt WebEngine
view saving the same file, nothing of the browser around it) runs in turn
too, to tell what the engine itself costs from what the browser adds.

  download_bench.py --probe build/bench/downloads/download_probe \
                    [--bare build/bench/downloads/bare_download] [--folder DIR]

Needs a display (DISPLAY), as the engine does. Standard library only.
"""

import argparse
import http.server
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def make_handler(body):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            if self.path == "/":
                page = b"<!DOCTYPE html><title>Files</title><a href='/file.bin'>file.bin</a>"
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)
                return
            if self.path != "/file.bin":
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            view = memoryview(body)
            step = 1 << 20
            for start in range(0, len(body), step):
                self.wfile.write(view[start:start + step])

        def log_message(self, *args):
            pass

    return Handler


def timed_curl(url, path):
    start = time.monotonic()
    subprocess.run(["curl", "-s", "-f", "-o", path, url], check=True)
    return time.monotonic() - start


def timed_probe(probe, url, path, env):
    page = url.rsplit("/", 1)[0] + "/"
    out = subprocess.run([probe, page, url, path], env=env, check=True, capture_output=True,
                         text=True, timeout=300).stdout
    for line in out.splitlines():
        if line.startswith("seconds "):
            return float(line.split()[1])
    raise RuntimeError(f"download_probe said: {out.strip()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True, help="the download_probe program")
    parser.add_argument("--bare", help="the bare_download program (the engine alone)")
    parser.add_argument("--folder", help="where both save (default: a new folder under /var/tmp)")
    parser.add_argument("--size", type=int, default=200, help="MiB")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("download_bench: needs a display (start Xvfb and set DISPLAY)")
    if not shutil.which("curl"):
        sys.exit("download_bench: needs curl")

    body = os.urandom(args.size << 20)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(body))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/file.bin"
    env = dict(os.environ)
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"

    folder = args.folder or tempfile.mkdtemp(prefix="brindlemar-dl-", dir="/var/tmp")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "file.bin")
    programs = {"brindlemar": os.path.abspath(args.probe)}
    if args.bare:
        programs["bare engine"] = os.path.abspath(args.bare)
    results = {name: [] for name in list(programs) + ["curl"]}
    try:
        for round_no in range(args.runs + 1):
            for name in results:
                if os.path.exists(path):
                    os.remove(path)
                seconds = (timed_probe(programs[name], url, path, env)
                           if name in programs else timed_curl(url, path))
                if os.path.getsize(path) != len(body):
                    sys.exit(f"download_bench: {name} saved {os.path.getsize(path)} bytes")
                rate = len(body) / seconds / 1e6
                label = "warm-up" if round_no == 0 else f"run {round_no}"
                print(f"{name:>11} {label:>7}: {seconds * 1000:8.0f} ms  {rate:8.1f} MB/s")
                if round_no > 0:
                    results[name].append(rate)
    finally:
        if os.path.exists(path):
            os.remove(path)
        if not args.folder:
            shutil.rmtree(folder, ignore_errors=True)
        server.shutdown()
    medians = {name: statistics.median(rates) for name, rates in results.items()}
    for name, rate in medians.items():
        print(f"{name:>11} median of {args.runs}: {rate:8.1f} MB/s")
    print(f"{'ratio':>11} brindlemar/curl: {medians['brindlemar'] / medians['curl']:.2f}")
    if args.bare:
        print(f"{'ratio':>11} brindlemar/bare engine: {medians['brindlemar'] / medians['bare engine']:.2f}"
              f"  bare engine/curl: {medians['bare engine'] / medians['curl']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
