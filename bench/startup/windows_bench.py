#!/usr/bin/env python3
"""One page and ten windows of the browser against bare Qt WebEngine views.

Three workloads, each run against the bare program (bare_engine), the two
programs interleaved, every run with fresh program folder, registry, profile
and cache folders:

  one     the home page alone, a small page with a load beacon, against one
          bare maximised view;
  single  the single-window mode: the home page calls window.open nine times
          once it has loaded, each for a small page with a load beacon, and
          each opens in a browser window of its own; against the bare
          program opening each request as a new maximised top-level view;
  mdi     the same page in the MDI mode, the nine pages in MDI children;
          against the bare program opening the page and each request in a
          maximised child of one maximised MDI area (bare_engine --mdi).

For every run it measures:
  - the time from starting the process to the last load beacon (one for
    "one", ten for the others);
  - for the ten-window workloads, the cost of each extra window: the time
    from the first beacon to the last, over nine;
  - the proportional set size (PSS) summed over the process and every
    helper process the engine started, read once the pages have loaded and
    the engine has settled.
Prints each run, the medians, and the browser's medians over the bare ones
against the goals.

  windows_bench.py --bare build/bench/startup/bare_engine \\
                   --brindlemar build/brindlemar --reg build/tools/brindlemar-reg \\
                   [--runs 9] [--workloads one,single,mdi]

Needs a display with a window manager, so that every window opens
maximised over the same area (tests/wm/run-under-wm.sh gives one). The load
average before and after the runs is printed with the figures: the machine
may be shared. Standard library only; shares its server with startup_bench.py.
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
from startup_bench import Beacons, children_map, end_process, make_handler  # noqa: E402

PAGES = 10

# The window.open page: its own beacon, then nine windows, each a page with
# a beacon of its own. No window features, so that each is a plain new
# window (no script popup that a popup policy would close), and no user
# gesture is needed: the engine lets scripts open windows by default.
OPENER = b"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Window probe</title></head>
<body><h1>Window probe</h1><p>Opens nine windows once it has loaded.</p>
<script>
window.addEventListener('load', function () {
  var run = new URLSearchParams(location.search).get('run');
  fetch('/loaded?run=' + run + '-0', {cache: 'no-store'});
  for (var i = 1; i < 10; ++i)
    window.open('/?run=' + run + '-' + i);
});
</script></body></html>
"""

GOALS = {  # workload: (time, PSS) ratio goals
    "one": (1.05, 1.03),
    "single": (1.05, 1.05),
    "mdi": (1.05, 1.03),
}
SETTINGS_KEY = r"HKLM\SOFTWARE\Quarrystone\BRINDLEMAR"


def make_bench_handler(beacons):
    base = make_handler(beacons)

    class Handler(base):
        def do_GET(self):
            if self.path.partition("?")[0] == "/opener":
                self._send(200, "text/html; charset=utf-8", OPENER)
            else:
                super().do_GET()

    return Handler


def memory_bytes(pid):
    """PSS, and the part of it that is not file pages (anonymous and shared
    memory): the files' part also depends on which other programs on the
    machine map the same libraries."""
    fields = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup", "rb") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[0] in (b"Pss:", b"Pss_Anon:", b"Pss_Shmem:"):
                    fields[parts[0]] = int(parts[1]) * 1024
    except (OSError, ValueError):
        pass
    return fields.get(b"Pss:", 0), fields.get(b"Pss_Anon:", 0) + fields.get(b"Pss_Shmem:", 0)


def tree_memory(root):
    kids = children_map()
    pss, unfiled, todo, seen = 0, 0, [root], set()
    while todo:
        pid = todo.pop()
        if pid in seen:
            continue
        seen.add(pid)
        whole, own = memory_bytes(pid)
        pss += whole
        unfiled += own
        todo.extend(kids.get(pid, []))
    return pss, unfiled


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def fresh_folders(scratch, env):
    run_dir = tempfile.mkdtemp(dir=scratch)
    env.update({
        "BRINDLEMAR_HOME": os.path.join(run_dir, "home"),
        "BRINDLEMAR_REGISTRY": os.path.join(run_dir, "registry.sqlite3"),
        "HOME": run_dir,
        "XDG_DATA_HOME": os.path.join(run_dir, "data"),
        "XDG_CONFIG_HOME": os.path.join(run_dir, "config"),
        "XDG_CACHE_HOME": os.path.join(run_dir, "cache"),
    })


def seed_mdi_mode(reg_tool, env):
    subprocess.run([reg_tool, "add", SETTINGS_KEY, "/v", "ExplorerMDI", "/t", "REG_DWORD",
                    "/d", "1", "/f"], env=env, check=True, stdout=subprocess.DEVNULL)


def run_once(program, workload, args, beacons, scratch):
    token = uuid.uuid4().hex
    pages = 1 if workload == "one" else PAGES
    path = "/" if workload == "one" else "/opener"
    # The one-page probe beacons with its run token as it stands; the
    # opener's pages add their number.
    url = f"{args.base_url}{path}?run={token}" + ("-0" if workload == "one" else "")
    env = dict(args.base_env)
    fresh_folders(scratch, env)
    if program == "bare":
        argv = [args.bare] + (["--mdi"] if workload == "mdi" else []) + [url]
    else:
        argv = [args.brindlemar if program == "brindlemar" else args.before]
        env["BRINDLEMAR_HOME_PAGE"] = url
        env["BRINDLEMAR_UPDATE_CHECK_URL"] = f"{args.base_url}/update"
        if workload == "mdi":
            seed_mdi_mode(args.reg, env)

    start = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    pss = unfiled = 0
    try:
        arrivals = [beacons.wait(f"{token}-{page}", start + args.timeout) for page in range(pages)]
        if None not in arrivals:
            # The pages are up; the engine settles before the memory is read.
            time.sleep(args.settle)
            pss, unfiled = tree_memory(proc.pid)
    finally:
        end_process(proc)
    if None in arrivals:
        print(f"  {program} {workload}: {arrivals.count(None)} of {pages} beacons missing "
              f"after {args.timeout:.0f} s", file=sys.stderr)
        return None
    first, last = min(arrivals), max(arrivals)
    per_window = (last - first) / (pages - 1) if pages > 1 else 0.0
    return last - start, per_window, pss, unfiled


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bare", required=True, help="the bare_engine program")
    parser.add_argument("--brindlemar", required=True, help="the browser program")
    parser.add_argument("--reg", required=True, help="brindlemar-reg, to set the MDI mode")
    parser.add_argument("--before",
                        help="an earlier build of the browser, run interleaved as a third "
                             "program, to show what a change bought")
    parser.add_argument("--runs", type=int, default=7, help="measured runs of each program")
    parser.add_argument("--workloads", default="one,single,mdi",
                        help="comma-separated: one, single, mdi")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds to wait for the beacons")
    parser.add_argument("--settle", type=float, default=1.5,
                        help="seconds after the last beacon before the memory is read")
    parser.add_argument("--no-warmup", action="store_true",
                        help="measure the first round too")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("windows_bench: needs a display with a window manager (tests/wm/run-under-wm.sh)")
    for name in ("bare", "brindlemar", "reg") + (("before",) if args.before else ()):
        path = os.path.abspath(getattr(args, name))
        if not os.access(path, os.X_OK):
            sys.exit(f"windows_bench: {path} is not a program")
        setattr(args, name, path)
    workloads = [w for w in args.workloads.split(",") if w]
    for workload in workloads:
        if workload not in GOALS:
            sys.exit(f"windows_bench: unknown workload \"{workload}\"")

    beacons = Beacons()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_bench_handler(beacons))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    args.base_url = f"http://127.0.0.1:{server.server_address[1]}"
    args.base_env = dict(os.environ)
    if os.geteuid() == 0:
        args.base_env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"

    programs = ("brindlemar", "bare") + (("before",) if args.before else ())
    print(f"load average before: {load_average()}")
    results = {(w, p): [] for w in workloads for p in programs}
    rounds = args.runs + (0 if args.no_warmup else 1)
    with tempfile.TemporaryDirectory(prefix="brindlemar-windows-bench-") as scratch:
        for round_no in range(rounds):
            warmup = not args.no_warmup and round_no == 0
            for workload in workloads:
                # Turning the order round evens out a machine whose load
                # drifts.
                shift = round_no % len(programs)
                order = programs[shift:] + programs[:shift]
                for program in order:
                    outcome = run_once(program, workload, args, beacons, scratch)
                    if outcome is None:
                        continue
                    seconds, per_window, pss, unfiled = outcome
                    label = "warm-up" if warmup else f"run {len(results[(workload, program)]) + 1}"
                    extra = f"  per extra window {per_window * 1000:6.0f} ms" if workload != "one" else ""
                    print(f"{workload:>6} {program:>10} {label:>7}: {seconds * 1000:7.0f} ms"
                          f"{extra}  PSS {pss / 2**20:7.1f} MiB (not files {unfiled / 2**20:7.1f})",
                          flush=True)
                    if not warmup:
                        results[(workload, program)].append(outcome)
    server.shutdown()
    print(f"load average after: {load_average()}")
    print(f"update checks answered: {beacons.update_checks}")

    print()
    failed = False
    for workload in workloads:
        medians = {}
        for program in programs:
            runs = results[(workload, program)]
            if not runs:
                print(f"{workload:>6} {program:>10}: no completed runs")
                failed = True
                continue
            medians[program] = tuple(statistics.median(r[i] for r in runs) for i in range(4))
            m = medians[program]
            extra = f"  per extra window {m[1] * 1000:6.0f} ms" if workload != "one" else ""
            print(f"{workload:>6} {program:>10} median of {len(runs)}: {m[0] * 1000:7.0f} ms{extra}"
                  f"  PSS {m[2] / 2**20:7.1f} MiB (not files {m[3] / 2**20:7.1f})")
        if "before" in medians and "brindlemar" in medians:
            b, r = medians["brindlemar"], medians["before"]
            extra = (f"  per extra window {b[1] / r[1]:.2f}" if workload != "one" and r[1] > 0 else "")
            print(f"{workload:>6} {'after/bef.':>10}: time {b[0] / r[0]:.2f}{extra}  PSS {b[2] / r[2]:.3f} "
                  f"({(b[2] - r[2]) / 2**20:+.1f} MiB; not files {(b[3] - r[3]) / 2**20:+.1f} MiB)")
        if "brindlemar" in medians and "bare" in medians:
            b, r = medians["brindlemar"], medians["bare"]
            time_goal, pss_goal = GOALS[workload]
            extra = (f"  per extra window {b[1] / r[1]:.2f}" if workload != "one" and r[1] > 0 else "")
            print(f"{workload:>6} {'ratio':>10}: time {b[0] / r[0]:.2f} (goal <= {time_goal:.2f})"
                  f"{extra}  PSS {b[2] / r[2]:.3f} (goal <= {pss_goal:.2f}, "
                  f"{(b[2] - r[2]) / 2**20:+.1f} MiB; not files {b[3] / r[3]:.3f}, "
                  f"{(b[3] - r[3]) / 2**20:+.1f} MiB)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
