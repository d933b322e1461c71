#!/usr/bin/env python3
"""Start to the start dialog, and peak memory once the rest is built: the real program beside
its floor.

    python3 bench/start_and_memory.py BUILD_DIR [ROUNDS]

Starts BUILD_DIR/dorv (in a fresh sandbox: its own data, configuration and runtime folders)
and BUILD_DIR/bench/dorv_start_floor (a bare Qt program mapping one dialog) alternately under
one Xvfb at 1024x700, at least 5 rounds. Each run is timed from its start until the start
dialog itself is a visible window; the peak resident memory (VmHWM) is read 1.5 s later, when
the program has built what it builds after the dialog's first paint, and the program ended.
Prints both medians and their ratios. Needs Xvfb and xdotool.
"""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The start dialog's caption and the floor's alike; the main window's is another.
DIALOG_TITLE = "^Virozedoror eduvoza Вомо - "
TIMEOUT_S = 60.0
# What the start builds once the dialog has painted is done by then.
SETTLE_S = 1.5


def start_xvfb():
    for display in range(140, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        proc = subprocess.Popen(
            ["Xvfb", f":{display}", "-screen", "0", "1024x700x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return proc, f":{display}"
            if proc.poll() is not None:
                break
            time.sleep(0.05)
        proc.kill()
    sys.exit("no display could be started")


def sandbox(build):
    root = tempfile.mkdtemp(prefix="dorv-start-")
    bin_dir = os.path.join(root, "bin")
    os.makedirs(bin_dir)
    for sub in ("home", "config", "data", "run"):
        os.makedirs(os.path.join(root, sub), mode=0o700)
    shutil.copy2(os.path.join(build, "dorv"), bin_dir)
    for extra in ("data", "skins", "dorv_melody", "dorv_web.so"):
        source = os.path.join(build, extra)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(bin_dir, extra))
        elif os.path.exists(source):
            shutil.copy2(source, bin_dir)
    return root


def peak_rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def dialog_shown(display, pid):
    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", DIALOG_TITLE],
        env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return found.returncode == 0 and found.stdout.strip() != b""


def run_once(command, cwd, env, display):
    env = dict(env, DISPLAY=display, LANG="C.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    began = time.monotonic()
    proc = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        while time.monotonic() - began < TIMEOUT_S:
            if proc.poll() is not None:
                sys.exit(f"{command[0]} ended before its dialog showed")
            if dialog_shown(display, proc.pid):
                elapsed = time.monotonic() - began
                time.sleep(SETTLE_S)
                if proc.poll() is not None:
                    sys.exit(f"{command[0]} ended after its dialog showed")
                return elapsed, peak_rss_kb(proc.pid)
            time.sleep(0.005)
        sys.exit(f"{command[0]}: no dialog within {TIMEOUT_S} s")
    finally:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = max(5, int(sys.argv[2]) if len(sys.argv) > 2 else 7)
    floor = os.path.join(build, "bench", "dorv_start_floor")
    xvfb, display = start_xvfb()
    results = {"dorv": [], "floor": []}
    try:
        for _ in range(rounds):
            root = sandbox(build)
            env = dict(os.environ, HOME=os.path.join(root, "home"),
                       XDG_CONFIG_HOME=os.path.join(root, "config"),
                       XDG_DATA_HOME=os.path.join(root, "data"),
                       XDG_RUNTIME_DIR=os.path.join(root, "run"))
            results["dorv"].append(run_once(["./dorv"], os.path.join(root, "bin"), env, display))
            results["floor"].append(run_once([floor], root, env, display))
            shutil.rmtree(root, ignore_errors=True)
    finally:
        xvfb.kill()
        xvfb.wait()
    medians = {}
    for name, runs in results.items():
        start = statistics.median(r[0] for r in runs) * 1000
        peak = statistics.median(r[1] for r in runs) / 1024
        medians[name] = (start, peak)
        print(f"{name:6} start to dialog: median {start:7.1f} ms   peak RSS: median {peak:6.1f} MB"
              f"   ({len(runs)} runs)")
    print(f"ratio  start {medians['dorv'][0] / medians['floor'][0]:.2f}x"
          f"   peak RSS {medians['dorv'][1] / medians['floor'][1]:.2f}x"
          "   (goals: at most 1.3x and 1.5x)")


if __name__ == "__main__":
    main()
