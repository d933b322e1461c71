#!/usr/bin/env python3
"""CPU time of one keystroke of the base search in the real window.

    python3 bench/search_window.py BUILD_DIR [KEYSTROKES] [OWN_PRODUCTS]

Starts BUILD_DIR/dorv under Xvfb at 1024x700 in a fresh sandbox whose data folder holds a
profile and an own base of OWN_PRODUCTS (20,000) products named as the benchmarks name them,
logs the profile in from the command line, clicks the search edit and types "bre", then a
letter and Backspace in turn, so that every keystroke searches both bases again: "a" ("brea"
lists what "bre" lists, about 1,200 products) and "x" ("brex" lists nothing, so every
keystroke changes the whole list). Latin letters need no change of the keyboard map, which
would cost the program a keymap reload a key. The main thread's CPU time over the keystrokes, less the same wall time idle, is divided
by their number. Compare it with BM_BaseSearchFloor/window_sizes of dorv_bench: one matcher pass
over as many names. Needs Xvfb and xdotool.
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

import start_and_memory as sm

PROFILE = "Анна"
# The search edit of the meals tab, in the main window as it opens on a 1024x700 screen.
SEARCH_EDIT = (635, 44)
KEY_DELAY_MS = 40

KINDS = ["Молоко", "Сыр", "Хлеб", "Йогурт", "Колбаса", "Печенье", "Творог", "Гречка", "яблоко",
         "Ежевика", "Шоколад", "Кефир", "сметана", "Пельмени", "Рис", "Chicken", "bread"]
SORTS = ["пастеризованное", "твердый", "ржаной", "отварная", "(крупа)", "жареный",
         "обезжиренный", "запеченное"]


def product_name(k):
    """The names of bench/ProductNames.h."""
    return f"{KINDS[k % len(KINDS)]} {SORTS[k // 17 % len(SORTS)]} {k}"


def write_own_base(data_root, count):
    lines = []
    for i in range(count):
        k = (i * 7919 + 7) % 104729
        fields = [product_name(k), f"{k % 30},{k % 10}", str(k % 40), str(k % 70),
                  f"{k % 500},5", str(k % 100), "0", "", "", "", "", ""]
        lines.append("".join(f + ";" for f in fields))
    with open(os.path.join(data_root, "userbase.csv"), "w", encoding="utf-8-sig",
              newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


def thread_cpu_ns(pid):
    with open(f"/proc/{pid}/task/{pid}/schedstat") as stat:
        return int(stat.read().split()[0])


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True,
                   stdout=subprocess.DEVNULL)


def wait_for_window(display, pid):
    deadline = time.monotonic() + sm.TIMEOUT_S
    while time.monotonic() < deadline:
        found = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", PROFILE],
            env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        if found.returncode == 0 and found.stdout.strip():
            return
        time.sleep(0.05)
    sys.exit(f"no main window within {sm.TIMEOUT_S} s")


def measure(display, pid, keys):
    """Main-thread CPU in ns while the keys are typed, and while as long a time passes idle."""
    began_cpu, began = thread_cpu_ns(pid), time.monotonic()
    xdotool(display, "key", "--delay", str(KEY_DELAY_MS), *keys)
    time.sleep(0.5)  # the last keystroke's search and paint
    busy, wall = thread_cpu_ns(pid) - began_cpu, time.monotonic() - began
    idle_cpu = thread_cpu_ns(pid)
    time.sleep(wall)
    return busy, thread_cpu_ns(pid) - idle_cpu


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    keystrokes = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    own = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
    xvfb, display = sm.start_xvfb()
    root = sm.sandbox(build)
    proc = None
    try:
        data_root = os.path.join(root, "bin", "qm")
        os.makedirs(os.path.join(data_root, PROFILE))
        write_own_base(data_root, own)
        env = dict(os.environ, HOME=os.path.join(root, "home"),
                   XDG_CONFIG_HOME=os.path.join(root, "config"),
                   XDG_DATA_HOME=os.path.join(root, "data"),
                   XDG_RUNTIME_DIR=os.path.join(root, "run"), DISPLAY=display, LANG="C.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        proc = subprocess.Popen(["./dorv", PROFILE], cwd=os.path.join(root, "bin"), env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        wait_for_window(display, proc.pid)
        time.sleep(2)  # the log-in's own work ends
        xdotool(display, "mousemove", str(SEARCH_EDIT[0]), str(SEARCH_EDIT[1]), "click", "1")
        time.sleep(0.5)
        xdotool(display, "key", "--delay", str(KEY_DELAY_MS), "b", "r", "e")
        time.sleep(1)
        for letter, what in (("a", "the same list"), ("x", "a new list")):
            rounds = []
            for _ in range(5):
                keys = [letter, "BackSpace"] * (keystrokes // 2)
                busy, idle = measure(display, proc.pid, keys)
                rounds.append((busy - idle) / len(keys) / 1e6)
            per_key = statistics.median(rounds)
            if per_key < 0.2:
                sys.exit(f"{per_key:.3f} ms a keystroke: the search edit did not take the keys")
            print(f"one keystroke of the base search, {own} own products, {what}: median "
                  f"{per_key:.2f} ms CPU of the main thread ({len(rounds)} rounds of "
                  f"{keystrokes} keystrokes)")
    finally:
        if proc:
            os.killpg(proc.pid, 9)
            proc.wait()
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
