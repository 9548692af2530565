#!/usr/bin/python3
# A stream of taps on a window of the current X display, as a player taps tiles: a press and
# a release through XTEST every INTERVAL seconds, each on a random cell of a grid laid over
# the rectangle X Y W H (window pixels), for SECONDS. Two taps on equal tiles with a free path
# link them; others select, reselect or unselect, as a player's do. One tap at least: with
# COLUMNS and ROWS 1 and SECONDS 0 it taps the middle of the rectangle once (a button).
#
#   bench/tap_stream.py WINDOW_NAME X Y W H COLUMNS ROWS SECONDS [INTERVAL]
#
# Needs python3-xlib (apt-get install python3-xlib).
import random
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from tap_latency import find_window  # noqa: E402


def main():
    name = sys.argv[1]
    x, y, w, h, columns, rows = (int(v) for v in sys.argv[2:8])
    seconds = float(sys.argv[8])
    interval = float(sys.argv[9]) if len(sys.argv) > 9 else 0.4
    d = display.Display()
    root = d.screen().root
    window = find_window(d, name)
    if window is None:
        sys.exit(f"no window named {name}")
    end = time.monotonic() + seconds
    taps = 0
    while taps == 0 or time.monotonic() < end:
        column, row = random.randrange(columns), random.randrange(rows)
        at = root.translate_coords(window, x + (column * 2 + 1) * w // (columns * 2),
                                   y + (row * 2 + 1) * h // (rows * 2))
        xtest.fake_input(d, X.MotionNotify, x=at.x, y=at.y)
        xtest.fake_input(d, X.ButtonPress, 1)
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()
        taps += 1
        if time.monotonic() < end:
            time.sleep(interval)


if __name__ == "__main__":
    main()
