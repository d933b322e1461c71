#!/usr/bin/env python3
"""The statistics tab in the real window over ten years of days, beside its floor.

    python3 bench/statistics_window.py BUILD_DIR [ROUNDS] [DAYS]

Makes a profile of DAYS day files (3650 unless told) whose statistics list every day, starts
BUILD_DIR/dorv logged in to it under Xvfb at 1024x700, waits until it is idle on the meals tab,
goes to the statistics tab with Ctrl+Tab as a person does, and measures the CPU time the
program spends until it is idle again: the refresh, the grid, the charts and their painting.
BUILD_DIR/bench/dorv_statistics_floor, run alternately, lists the same folder and reads,
decodes and splits every day file once. At least 5 rounds. Prints both medians and their
ratio. Needs Xvfb and xdotool.
"""

import datetime
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from start_and_memory import peak_rss_kb, sandbox, start_xvfb

PROFILE = "Анна"
TIMEOUT_S = 120.0
IDLE_S = 0.5  # no CPU time for this long: the program has done what it was asked
# The log-in named on the command line waits a second first: idle for longer than that.
LOGIN_IDLE_S = 1.5
LAST_DAY = datetime.date(2026, 12, 16)
MAIN_TAB_LINE = 5   # settings.ini: the tab shown after the log-in
STAT_DAYS_LINE = 35  # settings.ini: "Загружать последние:"


def product_name(k):
    kinds = ["Молоко", "Сыр", "Хлеб", "Йогурт", "Колбаса", "Печенье", "Творог", "Гречка",
             "яблоко", "Ежевика", "Шоколад", "Кефир", "сметана", "Пельмени", "Рис", "Chicken",
             "bread"]
    sorts = ["пастеризованное", "твердый", "ржаной", "отварная", "(крупа)", "жареный",
             "обезжиренный", "запеченное"]
    return f"{kinds[k % len(kinds)]} {sorts[k // 17 % len(sorts)]} {k}"


def day_lines(d):
    """The day the benchmarks write: 20 foods, 3 activities and 8 glasses of water."""
    lines = [f"день {d}"]
    for i in range(20):
        lines.append(f"{product_name((d * 7 + i) % 400)};150;6,3;1,2;30,9;165;15,45;2,5;50;"
                     f"{7 + i // 2:02d}:{i % 2 * 30:02d};;;;;;{1000 + i};;")
    lines += ["1%%", "2100", "72,5", "120", "70,25", "250,5", "2%%", "Бег;30;300;;1",
              "Ходьба;60;240;;2", "Плавание;45;400;;3", "3%%", "940", "1600", "4%%", "5%%"]
    lines += [f"{8 + i:02d}:00;200;" for i in range(8)]
    lines.append("6%%")
    return lines


def write_lines(path, lines):
    with open(path, "wb") as out:
        out.write(b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode())


def read_lines(path):
    with open(path, "rb") as source:
        text = source.read().decode("utf-8-sig")
    return text.split("\r\n")[:-1]


def environment(root, display):
    run = tempfile.mkdtemp(prefix="run-", dir=root)
    os.chmod(run, 0o700)
    env = dict(os.environ, HOME=os.path.join(root, "home"),
               XDG_CONFIG_HOME=os.path.join(root, "config"),
               XDG_DATA_HOME=os.path.join(root, "data"), XDG_RUNTIME_DIR=run,
               DISPLAY=display, LANG="C.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    return env


def cpu_ns(pid):
    """CPU time of every thread of the process, in nanoseconds."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
            except OSError:
                pass
    except OSError:
        pass
    return total


def wait_idle(pid, quiet=IDLE_S):
    """Waits until the process uses no CPU for `quiet` seconds; returns its CPU time then."""
    deadline = time.monotonic() + TIMEOUT_S
    last = cpu_ns(pid)
    quiet_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.05)
        now = cpu_ns(pid)
        # Under 1 ms a step is the timers of an idle program.
        if now - last > 1_000_000:
            quiet_since = time.monotonic()
        last = now
        if time.monotonic() - quiet_since >= quiet:
            return now
    sys.exit("the program did not become idle")


def main_window(display, pid):
    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", f"Вомо - {PROFILE}"],
        env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if found.returncode != 0:
        return None
    # The largest of the windows so named: the main window, not a dialog over it.
    best, area = None, 0
    for window in found.stdout.decode().split():
        geometry = subprocess.run(["xdotool", "getwindowgeometry", window],
                                  env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL).stdout.decode()
        for line in geometry.splitlines():
            if "Geometry:" in line:
                width, height = line.split()[-1].split("x")
                if int(width) * int(height) > area:
                    best, area = window, int(width) * int(height)
    return best


def start_logged_in(bin_dir, env, display):
    proc = subprocess.Popen(["./dorv", PROFILE], cwd=bin_dir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    began = time.monotonic()
    while time.monotonic() - began < TIMEOUT_S:
        if proc.poll() is not None:
            sys.exit("dorv ended before its main window showed")
        window = main_window(display, proc.pid)
        if window:
            return proc, window
        time.sleep(0.05)
    sys.exit(f"dorv: no main window within {TIMEOUT_S} s")


def make_profile(root, bin_dir, display, days):
    """The profile's day files, and its settings.ini as the program writes it, changed so that
    the log-in shows the meals tab and the statistics list every day."""
    profile = os.path.join(bin_dir, "qm", PROFILE)
    os.makedirs(profile)
    for d in range(days):
        day = LAST_DAY - datetime.timedelta(days=d)
        write_lines(os.path.join(profile, day.strftime("%d.%m.%Y.txt")), day_lines(d))
    proc, _ = start_logged_in(bin_dir, environment(root, display), display)
    wait_idle(proc.pid, LOGIN_IDLE_S)
    # The session's end saves the settings.
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=TIMEOUT_S)
    settings = os.path.join(profile, "settings.ini")
    if not os.path.exists(settings):
        sys.exit("dorv wrote no settings.ini")
    lines = read_lines(settings)
    lines[MAIN_TAB_LINE] = "1"
    lines[STAT_DAYS_LINE] = str(days * 10)
    write_lines(settings, lines)
    return profile


def measure_window(root, bin_dir, display):
    env = environment(root, display)
    proc, _ = start_logged_in(bin_dir, env, display)
    try:
        wait_idle(proc.pid, LOGIN_IDLE_S)
        # The window first found may have been a passing one; the main window is there now.
        window = main_window(display, proc.pid)
        before = cpu_ns(proc.pid)
        # Real key events to the window; with no window manager the focus is set by hand.
        subprocess.run(["xdotool", "mousemove", "--window", window, "400", "300"],
                       env=env, check=True)
        subprocess.run(["xdotool", "windowfocus", window], env=env,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "key", "ctrl+Tab"], env=env, check=True)
        after = wait_idle(proc.pid)
        return (after - before) / 1e6, peak_rss_kb(proc.pid)
    finally:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()


def measure_floor(floor, profile):
    out = subprocess.run([floor, profile], check=True, stdout=subprocess.PIPE).stdout.split()
    return float(out[0])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = max(5, int(sys.argv[2]) if len(sys.argv) > 2 else 7)
    days = int(sys.argv[3]) if len(sys.argv) > 3 else 3650
    floor = os.path.join(build, "bench", "dorv_statistics_floor")
    xvfb, display = start_xvfb()
    root = sandbox(build)
    bin_dir = os.path.join(root, "bin")
    window, floors, peaks = [], [], []
    try:
        profile = make_profile(root, bin_dir, display, days)
        for _ in range(rounds):
            cpu, peak = measure_window(root, bin_dir, display)
            window.append(cpu)
            peaks.append(peak)
            floors.append(measure_floor(floor, profile))
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(root, ignore_errors=True)
    tab, bare = statistics.median(window), statistics.median(floors)
    print(f"statistics tab, {days} days: median {tab:7.1f} ms CPU   ({len(window)} runs: "
          + " ".join(f"{v:.0f}" for v in window) + ")")
    print(f"floor, the same files:    median {bare:7.1f} ms CPU   ({len(floors)} runs: "
          + " ".join(f"{v:.0f}" for v in floors) + ")")
    print(f"ratio {tab / bare:.2f}x   peak RSS after the tab: median "
          f"{statistics.median(peaks) / 1024:.1f} MB")


if __name__ == "__main__":
    main()
