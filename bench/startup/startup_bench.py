#!/usr/bin/env python3
"""Start-up time and peak memory of the browser against a bare Qt WebEngine view.

Serves a local page whose load handler requests /loaded (a beacon), then starts
each program several times, interleaved, and measures:
  - the time from starting the process to the beacon's arrival;
  - the peaks of the summed resident memory (RSS) and proportional set size
    (PSS: shared pages split among the processes that share them) of the
    process and all of its children (the engine's helper processes),
    sampled from /proc.
Each round starts each program twice: once for its time, with nothing
reading its memory, and once for its memory. Reading a process's smaps takes
its memory-map lock, and every memory map or unmap the process makes waits
for the reading to end; sampled every 20 ms, both programs reached their
beacon about 50 ms later, so times are taken only from the unsampled runs.
Both programs keep their web data on disk: the browser in its XDG folders,
the bare program in a profile folder of its own (--profile), each kept from
run to run as a user's is. Prints each run, the medians, and the browser's
medians over the bare ones.

  startup_bench.py --bare build/bench/startup/bare_engine [--brindlemar build/brindlemar]

Needs a display (DISPLAY or WAYLAND_DISPLAY) with a window manager, so that
both programs open maximised over the same area, and is best run inside a
session bus (dbus-run-session), as a desktop session has one: without it,
each program's first accessibility query waits for an attempt to launch a
bus. The medians move by several per cent from one session to the next:
compare ratios of sessions of 15 runs or more. Standard library only.
"""

import argparse
import http.server
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import uuid

PAGE = b"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Start-up probe</title></head>
<body><h1>Start-up probe</h1><p>A small page with a load beacon.</p>
<script>
window.addEventListener('load', function () {
  fetch('/loaded' + location.search, {cache: 'no-store'});
});
</script></body></html>
"""

# The browser's update check asks this server; the reply names the running
# version, so no update is offered.
UPDATE_REPLY = b"version=881068&patch=&download=&"


class Beacons:
    """Arrival times of the beacons, by run token."""

    def __init__(self):
        self._lock = threading.Lock()
        self._times = {}
        self._arrived = threading.Condition(self._lock)
        self.update_checks = 0

    def count_update_check(self):
        with self._lock:
            self.update_checks += 1

    def record(self, token):
        with self._lock:
            self._times.setdefault(token, time.monotonic())
            self._arrived.notify_all()

    def wait(self, token, deadline):
        with self._lock:
            while token not in self._times:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._arrived.wait(left)
            return self._times[token]


def make_handler(beacons):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            path, _, query = self.path.partition("?")
            if path == "/":
                self._send(200, "text/html; charset=utf-8", PAGE)
            elif path == "/loaded":
                token = query.partition("run=")[2].split("&")[0]
                beacons.record(token)
                self._send(204, "text/plain", b"")
            elif path == "/update":
                beacons.count_update_check()
                self._send(200, "text/plain", UPDATE_REPLY)
            else:
                self._send(404, "text/plain", b"not here")

        def _send(self, status, mime, body):
            self.send_response(status)
            self.send_header("Content-Type", mime)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


def children_map():
    """Parent pid -> child pids, for every process in /proc."""
    kids = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold spaces.
        fields = stat[stat.rfind(b")") + 2:].split()
        kids.setdefault(int(fields[1]), []).append(int(entry))
    return kids


def rss_bytes(pid):
    try:
        with open(f"/proc/{pid}/statm", "rb") as f:
            return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except (OSError, IndexError, ValueError):
        return 0


def pss_bytes(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup", "rb") as f:
            for line in f:
                if line.startswith(b"Pss:"):
                    return int(line.split()[1]) * 1024
    except (OSError, IndexError, ValueError):
        pass
    return 0


def tree_memory(root):
    """Summed RSS and PSS of `root` and every process below it."""
    kids = children_map()
    rss, pss, todo, seen = 0, 0, [root], set()
    while todo:
        pid = todo.pop()
        if pid in seen:
            continue
        seen.add(pid)
        rss += rss_bytes(pid)
        pss += pss_bytes(pid)
        todo.extend(kids.get(pid, []))
    return rss, pss


class PeakSampler(threading.Thread):
    def __init__(self, pid, interval):
        super().__init__(daemon=True)
        self.pid, self.interval, self.peak, self.peak_pss = pid, interval, 0, 0
        self._halt = threading.Event()

    def run(self):
        while not self._halt.is_set():
            rss, pss = tree_memory(self.pid)
            self.peak = max(self.peak, rss)
            self.peak_pss = max(self.peak_pss, pss)
            self._halt.wait(self.interval)

    def stop(self):
        self._halt.set()
        self.join()


def end_process(proc):
    """Ends the program and every helper it started (its own session)."""
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


def run_once(name, command, env, beacons, args, sampled):
    token = uuid.uuid4().hex
    url = f"{args.base_url}/?run={token}"
    argv = [a.replace("{url}", url) for a in command]
    run_env = dict(env)
    for key, value in run_env.items():
        run_env[key] = value.replace("{url}", url)
    start = time.monotonic()
    proc = subprocess.Popen(argv, env=run_env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    sampler = PeakSampler(proc.pid, args.sample_interval) if sampled else None
    if sampler:
        sampler.start()
    try:
        arrived = beacons.wait(token, start + args.timeout)
        if arrived is not None:
            # The page is up; keep sampling while the engine settles.
            time.sleep(args.settle)
    finally:
        if sampler:
            sampler.stop()
        end_process(proc)
    if arrived is None:
        print(f"  {name}: no beacon within {args.timeout:.0f} s", file=sys.stderr)
        return None
    if sampler:
        return sampler.peak, sampler.peak_pss
    return arrived - start


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bare", required=True, help="the bare_engine program")
    parser.add_argument("--brindlemar", help="the browser program (left out: bare runs only)")
    parser.add_argument("--runs", type=int, default=5, help="measured runs of each program")
    parser.add_argument("--history", help="a History.ini for the browser's folder (copied before each run)")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds to wait for a beacon")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds of sampling after the beacon")
    parser.add_argument("--sample-interval", type=float, default=0.02)
    parser.add_argument("--no-warmup", action="store_true",
                        help="measure the first run of each program too")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("startup_bench: needs a display (start Xvfb and set DISPLAY)")
    programs = [("bare", os.path.abspath(args.bare))]
    if args.brindlemar:
        programs.insert(0, ("brindlemar", os.path.abspath(args.brindlemar)))
    for _, path in programs:
        if not os.access(path, os.X_OK):
            sys.exit(f"startup_bench: {path} is not a program")

    beacons = Beacons()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(beacons))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    args.base_url = f"http://127.0.0.1:{server.server_address[1]}"

    base_env = dict(os.environ)
    if os.geteuid() == 0:
        base_env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"

    with tempfile.TemporaryDirectory(prefix="brindlemar-bench-") as scratch:
        browser_env = dict(base_env)
        browser_env.update({
            "BRINDLEMAR_HOME": os.path.join(scratch, "home"),
            "BRINDLEMAR_REGISTRY": os.path.join(scratch, "registry.sqlite3"),
            "BRINDLEMAR_HOME_PAGE": "{url}",
            "BRINDLEMAR_UPDATE_CHECK_URL": f"{args.base_url}/update",
            "XDG_DATA_HOME": os.path.join(scratch, "data"),
            "XDG_CONFIG_HOME": os.path.join(scratch, "config"),
            "XDG_CACHE_HOME": os.path.join(scratch, "cache"),
        })
        commands = {
            "brindlemar": ([dict(programs)["brindlemar"]] if args.brindlemar else None, browser_env),
            "bare": ([dict(programs)["bare"], "--profile", os.path.join(scratch, "bare"), "{url}"],
                     base_env),
        }

        results = {name: [] for name, _ in programs}
        rounds = args.runs + (0 if args.no_warmup else 1)
        for round_no in range(rounds):
            warmup = not args.no_warmup and round_no == 0
            for name, _ in programs:
                command, env = commands[name]
                if name == "brindlemar" and args.history:
                    os.makedirs(env["BRINDLEMAR_HOME"], exist_ok=True)
                    shutil.copyfile(args.history, os.path.join(env["BRINDLEMAR_HOME"], "History.ini"))
                seconds = run_once(name, command, env, beacons, args, sampled=False)
                memory = run_once(name, command, env, beacons, args, sampled=True)
                label = "warm-up" if warmup else f"run {len(results[name]) + 1}"
                if seconds is None or memory is None:
                    continue
                peak, peak_pss = memory
                print(f"{name:>10} {label:>7}: {seconds * 1000:8.0f} ms  RSS {peak / 2**20:8.1f} MiB"
                      f"  PSS {peak_pss / 2**20:8.1f} MiB")
                if not warmup:
                    results[name].append((seconds, peak, peak_pss))
    server.shutdown()

    if args.brindlemar:
        print(f"update checks answered: {beacons.update_checks} "
              f"(brindlemar started {2 * rounds} times)")
    print()
    medians = {}
    for name, _ in programs:
        runs = results[name]
        if not runs:
            print(f"{name:>10}: no completed runs")
            continue
        medians[name] = tuple(statistics.median(r[i] for r in runs) for i in range(3))
        print(f"{name:>10} median of {len(runs)}: {medians[name][0] * 1000:8.0f} ms  "
              f"RSS {medians[name][1] / 2**20:8.1f} MiB  PSS {medians[name][2] / 2**20:8.1f} MiB")
    if "brindlemar" in medians and "bare" in medians:
        ratios = [medians["brindlemar"][i] / medians["bare"][i] for i in range(3)]
        print(f"{'ratio':>10} brindlemar/bare: time {ratios[0]:.2f}  RSS {ratios[1]:.2f}  "
              f"PSS {ratios[2]:.2f}")
    return 0 if all(results[name] for name, _ in programs) else 1


if __name__ == "__main__":
    sys.exit(main())
