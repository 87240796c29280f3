#!/usr/bin/env python3
"""Start-up to the first rendered frame and peak memory of Korvanta against the bare Qt Quick window.

Runs the two programs one after the other, alternating, under the X server named by $DISPLAY.
Each run: the time from starting the process until the scene graph logs its first "frame rendered"
(category qt.scenegraph.time.renderloop, stamped by Qt with the monotonic clock), and VmHWM from
/proc/<pid>/status a fixed time after the start. Korvanta starts every round from a fresh copy of a
returning user's data folder (signed in, demo plant seeded), so its ticks do not pile up across rounds.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

FRAME = re.compile(r"^\s*(\d+\.\d+) qt\.scenegraph\.time\.renderloop .*frame rendered")
# Under Xvfb (Mesa llvmpipe over GLX) Qt 6.4 picks the threaded render loop, whose render thread logs
# "frame rendered" also for a pass that found the window not ready and drew nothing: the first such
# line comes before anything is on screen. Passes are told apart by the render loop's own log.
SKIPPED = re.compile(r"^\s*\d+\.\d+ qt\.scenegraph\.renderloop .*skipping render")


def run_once(command, env, hold_s):
    """Returns (ms to the first rendered frame or None, VmHWM in kB or None, first frame line)."""
    first = {}
    done = threading.Event()

    def read(stream):
        skipped = False
        for raw in stream:
            line = raw.decode(errors="replace")
            if SKIPPED.match(line):
                skipped = True
                continue
            m = FRAME.match(line)
            if m and skipped:
                skipped = False
                continue
            if m and "t" not in first:
                first["t"] = float(m.group(1))
                first["line"] = line.strip()
                done.set()

    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    reader = threading.Thread(target=read, args=(proc.stderr,), daemon=True)
    reader.start()
    hwm = None
    deadline = start + hold_s
    while time.monotonic() < deadline and proc.poll() is None:
        time.sleep(0.05)
    if proc.poll() is None:
        with open(f"/proc/{proc.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    hwm = int(line.split()[1])
        proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    reader.join(timeout=5)
    frame_ms = (first["t"] - start) * 1000.0 if "t" in first else None
    return frame_ms, hwm, first.get("line", "")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--seed-data", required=True, help="a returning user's XDG_DATA_HOME to copy")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--hold", type=float, default=9.0, help="seconds before VmHWM is read")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    base_env = dict(os.environ)
    base_env.update({
        "QT_LOGGING_RULES": "qt.scenegraph.time.renderloop=true;qt.scenegraph.renderloop=true",
        "QT_MESSAGE_PATTERN": "%{time boot} %{category} %{message}",
    })
    base_env.pop("QT_QPA_PLATFORM", None)
    base_env.pop("QSG_RENDER_LOOP", None)

    results = {"bare": [], "app": []}
    with tempfile.TemporaryDirectory(prefix="korvanta-startup-") as work:
        for rnd in range(args.rounds):
            # Alternate which one goes first, so neither always meets a warmer cache.
            order = ["bare", "app"] if rnd % 2 == 0 else ["app", "bare"]
            for which in order:
                env = dict(base_env)
                home = os.path.join(work, f"{which}-{rnd}")
                data = os.path.join(home, "data")
                runtime = os.path.join(home, "runtime")
                if which == "app":
                    shutil.copytree(args.seed_data, data)
                else:
                    os.makedirs(data)
                os.makedirs(runtime, mode=0o700)
                env["XDG_DATA_HOME"] = data
                env["XDG_RUNTIME_DIR"] = runtime
                command = [args.app] if which == "app" else [args.bare]
                frame_ms, hwm, line = run_once(command, env, args.hold)
                results[which].append((frame_ms, hwm))
                shown = f"{frame_ms:8.1f} ms" if frame_ms is not None else "  no frame"
                print(f"round {rnd + 1} {which:4}: first frame {shown}, VmHWM {hwm} kB", flush=True)
                if args.verbose and line:
                    print("    " + line)
                shutil.rmtree(home, ignore_errors=True)

    def medians(which):
        frames = [f for f, _ in results[which] if f is not None]
        hwms = [h for _, h in results[which] if h is not None]
        if len(frames) != len(results[which]) or len(hwms) != len(results[which]):
            print(f"{which}: {len(results[which]) - len(frames)} runs without a frame, "
                  f"{len(results[which]) - len(hwms)} without VmHWM", file=sys.stderr)
        return statistics.median(frames), statistics.median(hwms)

    bare_frame, bare_hwm = medians("bare")
    app_frame, app_hwm = medians("app")
    print()
    print(f"{'':10}{'first frame (ms)':>18}{'VmHWM (MB)':>14}")
    print(f"{'bare':10}{bare_frame:18.1f}{bare_hwm / 1024:14.1f}")
    print(f"{'korvanta':10}{app_frame:18.1f}{app_hwm / 1024:14.1f}")
    print(f"{'ratio':10}{app_frame / bare_frame:18.2f}{app_hwm / bare_hwm:14.2f}")
    print(f"medians of {args.rounds} rounds; targets: first frame <= 1.15, VmHWM <= 1.25")


if __name__ == "__main__":
    main()
