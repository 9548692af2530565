#!/usr/bin/python3
# Tap to first changed pixel of a window on the current X display: taps (a press and a
# release through XTEST) the same point again and again, at random moments, and times each
# tap until the X server reports (DAMAGE) a change of the window's pixels near that point,
# which leaves the clock bar and anything else far from the tap out. Prints the median and
# the 90th percentile in ms, and how many taps drew nothing within a second.
#
#   bench/tap_latency.py WINDOW_NAME X Y [TAPS]   (X, Y: window pixels)
#
# Needs python3-xlib (apt-get install python3-xlib).
import random
import statistics
import sys
import time

from Xlib import X, display
from Xlib.ext import damage, xtest

NEAR = 80  # pixels around the tap that count as its change


def find_window(d, name, root=None):
    """The window of that name (WM_NAME, or _NET_WM_NAME as Qt programs set it)."""
    root = root or d.screen().root
    net_name = d.intern_atom("_NET_WM_NAME")
    for child in root.query_tree().children:
        net = child.get_full_property(net_name, 0)
        if child.get_wm_name() == name or (net and net.value == name.encode()):
            return child
        found = find_window(d, name, child)
        if found:
            return found
    return None


def near(rect, x, y):
    return (rect.x - NEAR <= x <= rect.x + rect.width + NEAR and
            rect.y - NEAR <= y <= rect.y + rect.height + NEAR)


def drain(d):
    while d.pending_events():
        d.next_event()


def time_tap(d, window, x, y):
    """Seconds from the tap to the first damage near it; None after a second without."""
    drain(d)
    xtest.fake_input(d, X.ButtonPress, 1)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()
    start = time.monotonic()
    while time.monotonic() - start < 1.0:
        if not d.pending_events():
            time.sleep(0.0002)
            continue
        event = d.next_event()
        if event.type == d.extension_event.DamageNotify and near(event.area, x, y):
            return time.monotonic() - start
    return None


def main():
    name, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    taps = int(sys.argv[4]) if len(sys.argv) > 4 else 40
    d = display.Display()
    root = d.screen().root
    window = find_window(d, name)
    if window is None:
        sys.exit(f"no window named {name}")
    d.damage_query_version()
    window.damage_create(damage.DamageReportRawRectangles)
    at = root.translate_coords(window, x, y)
    xtest.fake_input(d, X.MotionNotify, x=at.x, y=at.y)
    d.sync()
    times, missed = [], 0
    for _ in range(taps):
        time.sleep(random.uniform(0.25, 0.45))  # lands anywhere in a frame
        took = time_tap(d, window, x, y)
        if took is None:
            missed += 1
        else:
            times.append(took * 1000)
    if not times:
        sys.exit("no tap drew anything")
    times.sort()
    p90 = times[min(len(times) - 1, int(0.9 * len(times)))]
    print(f"tap to pixel: median {statistics.median(times):.2f} ms, p90 {p90:.2f} ms "
          f"({len(times)} taps, {missed} drew nothing)")


if __name__ == "__main__":
    main()
