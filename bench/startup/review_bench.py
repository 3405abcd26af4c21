#!/usr/bin/env python3
"""The review window's four pages against a bare 2 x 2 grid of Qt WebEngine views.

Serves four local pages whose load handlers each request /loaded (a beacon),
then starts, interleaved, the browser's review window on its own
(review_probe) and the bare grid (bare_engine with four addresses), each
showing the same four pages, and measures for every run:
  - the time from the command (the moment each program prints before it
    opens its window: "Show WebReview" for the browser, making the views for
    the grid) to the fourth beacon;
  - the time from starting the process to the fourth beacon;
  - the peak of the summed resident memory of the process and all of its
    children (the engine's helper processes), sampled from /proc.
Each round starts each program twice, once for the times with nothing
reading its memory and once for the memory (see startup_bench.py: sampling
slows the process sampled).
Prints each run, the medians, and the browser's medians over the bare ones
(the goal is 1.10 at most on time and memory).

  review_bench.py --bare build/bench/startup/bare_engine \\
                  --review build/bench/startup/review_probe [--runs 7] [--quick-backend software]

Needs a display with a window manager (both windows open maximised).
Standard library only; shares its sampling with startup_bench.py.
"""

import argparse
import http.server
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_bench import Beacons, PeakSampler, end_process, make_handler  # noqa: E402

PANES = 4


def run_once(name, command, env, beacons, args, sampled):
    token = uuid.uuid4().hex
    urls = [f"{args.base_url}/?run={token}-{pane}" for pane in range(PANES)]
    argv = list(command) + (urls if name == "bare" else [])
    run_env = dict(env)
    if name == "review":
        run_env["BRINDLEMAR_REVIEW_START_PAGES"] = ";".join(urls)

    start = time.monotonic()
    proc = subprocess.Popen(argv, env=run_env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, start_new_session=True, text=True)
    command_at = []

    def read_command():
        for line in proc.stdout:
            if line.startswith("command ") and not command_at:
                command_at.append(float(line.split()[1]))

    reader = threading.Thread(target=read_command, daemon=True)
    reader.start()
    sampler = PeakSampler(proc.pid, args.sample_interval) if sampled else None
    if sampler:
        sampler.start()
    try:
        arrivals = [beacons.wait(f"{token}-{pane}", start + args.timeout)
                    for pane in range(PANES)]
        if None not in arrivals:
            # The pages are up; keep sampling while the engine settles.
            time.sleep(args.settle)
    finally:
        if sampler:
            sampler.stop()
        end_process(proc)
    if None in arrivals or not command_at:
        print(f"  {name}: not all four beacons within {args.timeout:.0f} s", file=sys.stderr)
        return None
    last = max(arrivals)
    if sampler:
        return sampler.peak
    return last - command_at[0], last - start


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bare", required=True, help="the bare_engine program")
    parser.add_argument("--review", required=True, help="the review_probe program")
    parser.add_argument("--runs", type=int, default=5, help="measured runs of each program")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds to wait for the beacons")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds of sampling after the fourth beacon")
    parser.add_argument("--sample-interval", type=float, default=0.02)
    parser.add_argument("--no-warmup", action="store_true",
                        help="measure the first run of each program too")
    parser.add_argument("--quick-backend",
                        help="QT_QUICK_BACKEND for both programs (\"software\": Qt Quick draws the "
                             "pages without OpenGL, as suits a machine without a GPU)")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("review_bench: needs a display (start Xvfb and a window manager, set DISPLAY)")
    programs = [("review", os.path.abspath(args.review)), ("bare", os.path.abspath(args.bare))]
    for _, path in programs:
        if not os.access(path, os.X_OK):
            sys.exit(f"review_bench: {path} is not a program")

    beacons = Beacons()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(beacons))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    args.base_url = f"http://127.0.0.1:{server.server_address[1]}"

    base_env = dict(os.environ)
    if os.geteuid() == 0:
        base_env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    if args.quick_backend:
        base_env["QT_QUICK_BACKEND"] = args.quick_backend

    with tempfile.TemporaryDirectory(prefix="brindlemar-review-bench-") as scratch:
        review_env = dict(base_env)
        review_env.update({
            "BRINDLEMAR_HOME": os.path.join(scratch, "home"),
            "BRINDLEMAR_REGISTRY": os.path.join(scratch, "registry.sqlite3"),
            "XDG_DATA_HOME": os.path.join(scratch, "data"),
            "XDG_CONFIG_HOME": os.path.join(scratch, "config"),
            "XDG_CACHE_HOME": os.path.join(scratch, "cache"),
        })
        commands = {"review": ([dict(programs)["review"]], review_env),
                    "bare": ([dict(programs)["bare"]], base_env)}

        results = {name: [] for name, _ in programs}
        rounds = args.runs + (0 if args.no_warmup else 1)
        for round_no in range(rounds):
            warmup = not args.no_warmup and round_no == 0
            for name, _ in programs:
                command, env = commands[name]
                times = run_once(name, command, env, beacons, args, sampled=False)
                peak = run_once(name, command, env, beacons, args, sampled=True)
                label = "warm-up" if warmup else f"run {len(results[name]) + 1}"
                if times is None or peak is None:
                    continue
                from_command, from_start = times
                outcome = (from_command, from_start, peak)
                print(f"{name:>8} {label:>7}: command to four loads {from_command * 1000:7.0f} ms"
                      f"  (start {from_start * 1000:7.0f} ms)  {peak / 2**20:8.1f} MiB")
                if not warmup:
                    results[name].append(outcome)
    server.shutdown()

    print()
    medians = {}
    for name, _ in programs:
        runs = results[name]
        if not runs:
            print(f"{name:>8}: no completed runs")
            continue
        medians[name] = tuple(statistics.median(r[i] for r in runs) for i in range(3))
        print(f"{name:>8} median of {len(runs)}: command to four loads {medians[name][0] * 1000:7.0f} ms"
              f"  (start {medians[name][1] * 1000:7.0f} ms)  {medians[name][2] / 2**20:8.1f} MiB")
    if "review" in medians and "bare" in medians:
        ratios = [medians["review"][i] / medians["bare"][i] for i in range(3)]
        print(f"{'ratio':>8} review/bare: command to four loads {ratios[0]:.2f}"
              f"  start to four loads {ratios[1]:.2f}  memory {ratios[2]:.2f}  (goal <= 1.10)")
    return 0 if all(results[name] for name, _ in programs) else 1


if __name__ == "__main__":
    sys.exit(main())
