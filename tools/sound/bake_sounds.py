"""Synthesises every clip of the game into assets/G1_Tavoro/audio/<name>.wav.

Effects: 44100 Hz 16-bit mono, short, peak -3 dBFS (quiet, frequent ones lower).
"BGM": 22050 Hz 16-bit mono, a 32 s seamless loop (16 bars at 120 BPM).
Run through tools/bake_assets.sh (or: python3 tools/sound/bake_sounds.py).
"""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import Synth, finish, place, write_wav  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "G1_Tavoro", "audio"))
SR = 44100
M = Synth.midi


def fx():
    return Synth(SR, seed=11)


def click():
    s = fx()
    x = s.sine(1500, 0.04) * s.env(0.04, 0.001, 0.006, 0.005)
    x += 0.3 * s.band(s.noise(0.04), 2000, 5000) * s.env(0.04, 0.0005, 0.003, 0.005)
    return finish(x, SR, -6, 0.0005, 0.005)


def btn():
    s = fx()
    d = 0.11
    x = s.sine(s.glide(520, 1040, d), d) * s.env(d, 0.002, 0.035, 0.01)
    x += 0.35 * s.marimba(M(84), d)
    return finish(s.band(x, 150, 7000), SR, -4, 0.001, 0.01)


def boom(d=0.8, f0=150, f1=42):
    s = fx()
    body = s.sine(s.glide(f0, f1, d), d) * s.env(d, 0.004, 0.2, 0.05)
    rumble = s.band(s.noise(d), None, 500, 3) * s.env(d, 0.002, 0.14, 0.05)
    crack = s.band(s.noise(d), 300, 2500) * s.env(d, 0.001, 0.03, 0.05)
    x = np.tanh(1.6 * (body + 0.9 * rumble + 0.25 * crack))
    return s.reverb(x, 0.6, 0.15)[:s.n(d + 0.3)]


def boom_1():
    return finish(boom(), SR, -3, 0.002, 0.08)


def suc_connection():
    s = fx()
    buf = np.zeros(1)
    buf = place(buf, s.bell(M(84), 0.5), 0.0, SR, 0.7)
    buf = place(buf, s.bell(M(91), 0.5), 0.07, SR, 0.6)
    buf = place(buf, 0.25 * s.glass(M(96), 0.35), 0.12, SR)
    return finish(s.reverb(s.band(buf, 200, 9000), 0.5, 0.12), SR, -4, 0.001, 0.05)


def connect_fail():
    s = fx()
    d = 0.22
    buf = np.zeros(1)
    for i, (a, b) in enumerate(((M(67), M(65)), (M(62), M(60)))):
        tone = s.sine(s.glide(a, b, d), d) * s.env(d, 0.004, 0.07, 0.03)
        tone += 0.2 * s.sine(s.glide(2 * a, 2 * b, d), d) * s.env(d, 0.004, 0.04, 0.03)
        buf = place(buf, tone, i * 0.13, SR)
    return finish(s.band(buf, 120, 5000), SR, -5, 0.002, 0.04)


def gift_open():
    s = fx()
    buf = np.zeros(1)
    for i, m in enumerate((72, 76, 79, 84, 88, 91)):
        buf = place(buf, s.bell(M(m), 0.7), i * 0.07, SR, 0.55)
    sh = s.band(s.noise(1.1), 5000, 11000) * s.env(1.1, 0.15, 0.35, 0.2)
    sh *= 0.5 + 0.5 * np.sin(2 * np.pi * 14 * s.t(1.1))
    buf = place(buf, 0.12 * sh, 0.05, SR)
    return finish(s.reverb(buf, 0.9, 0.2), SR, -3, 0.002, 0.1)


def win():
    s = fx()
    buf = np.zeros(1)
    for i, m in enumerate((72, 76, 79)):
        buf = place(buf, s.marimba(M(m), 0.4) + 0.4 * s.bell(M(m + 12), 0.4), i * 0.13, SR, 0.6)
    chord = [M(m) for m in (72, 76, 79, 84)]
    buf = place(buf, s.pad(chord, 1.6, 0.05, 0.9, 1.3), 0.42, SR)
    for m in chord:
        buf = place(buf, s.marimba(m, 1.0, 2.0), 0.42, SR, 0.35)
    for i, m in enumerate((96, 100, 103, 108)):
        buf = place(buf, s.glass(M(m), 0.4), 0.6 + i * 0.09, SR, 0.15)
    return finish(s.reverb(s.band(buf, 120, 9000), 1.0, 0.2), SR, -3, 0.002, 0.2)


def celebrate():
    """Confetti over a won level: three soft pops and a rising sparkle, under "win"."""
    s = fx()
    buf = np.zeros(1)
    for t in (0.0, 0.07, 0.15):
        pop = s.band(s.noise(0.06), 1500, 7000) * s.env(0.06, 0.001, 0.02, 0.01)
        buf = place(buf, pop, t, SR, 0.5)
    for i, m in enumerate((91, 96, 100, 103, 108)):
        buf = place(buf, s.glass(M(m), 0.35), 0.1 + i * 0.06, SR, 0.25)
    return finish(s.reverb(s.band(buf, 300, 11000), 0.6, 0.15), SR, -7, 0.001, 0.1)


def fail():
    s = fx()
    buf = np.zeros(1)
    notes = (67, 66, 65)
    for i, m in enumerate(notes):
        buf = place(buf, s.soft_tone(M(m), 0.36, 0.02, 0.3, 0.08, 0.006), i * 0.32, SR, 0.7)
    last = s.soft_tone(M(64), 0.9, 0.02, 0.5, 0.3, 0.012, 5)
    buf = place(buf, last, 3 * 0.32, SR, 0.7)
    return finish(s.reverb(s.band(buf, 120, 4000), 0.8, 0.15), SR, -5, 0.003, 0.2)


def dropboom():
    s = fx()
    d = 0.45
    whistle = s.sine(s.glide(1400, 500, d), d) * s.env(d, 0.06, 2.0, 0.05)
    buf = place(np.zeros(1), 0.25 * whistle, 0, SR)
    buf = place(buf, boom(0.6, 130, 45), d - 0.02, SR, 1.0)
    return finish(buf, SR, -3, 0.005, 0.08)


def little_star():
    s = fx()
    x = place(s.bell(M(96), 0.22), s.glass(M(103), 0.18), 0.0, SR, 0.4)
    return finish(s.band(x, 800, 10000), SR, -8, 0.001, 0.03)


def board_load():
    s = fx()
    d = 0.6
    wh = s.sweep_band(s.noise(d), 400, 3000, 1.6) * s.env(d, 0.25, 0.2, 0.2)
    buf = place(np.zeros(1), 0.6 * wh, 0, SR)
    for i, m in enumerate((67, 72, 76, 79)):
        buf = place(buf, s.marimba(M(m), 0.35), 0.2 + i * 0.07, SR, 0.5)
    return finish(s.reverb(buf, 0.5, 0.12), SR, -5, 0.003, 0.05)


def hint():
    s = fx()
    buf = np.zeros(1)
    buf = place(buf, s.bell(M(93), 0.6), 0, SR, 0.6)
    buf = place(buf, s.bell(M(100), 0.6), 0.12, SR, 0.5)
    sh = s.band(s.noise(0.5), 6000, 12000) * s.env(0.5, 0.1, 0.15, 0.1)
    buf = place(buf, 0.08 * sh, 0.05, SR)
    return finish(s.reverb(buf, 0.7, 0.2), SR, -5, 0.002, 0.08)


def shuffle():
    s = fx()
    buf = np.zeros(s.n(0.85))
    t = 0.02
    k = 0
    while t < 0.62:
        burst = s.band(s.noise(0.018), 1800, 6000) * s.env(0.018, 0.001, 0.006, 0.004)
        buf = place(buf, burst, t, SR, s.rng.uniform(0.5, 1.0))
        t += 0.055 - 0.035 * min(1, k / 12)
        k += 1
    wh = s.sweep_band(s.noise(0.8), 800, 2500, 1.8) * s.env(0.8, 0.2, 0.25, 0.2)
    buf = place(buf, 0.35 * wh, 0, SR)
    return finish(buf, SR, -6, 0.002, 0.05)


def tips():
    """The hint prop: a short rising sparkle before the marked pair's own pulses ("hint")."""
    s = fx()
    buf = np.zeros(1)
    for i, m in enumerate((79, 84, 91)):
        buf = place(buf, s.marimba(M(m), 0.3) + 0.35 * s.glass(M(m + 12), 0.3), i * 0.06, SR, 0.6)
    return finish(s.reverb(s.band(buf, 200, 9000), 0.5, 0.15), SR, -5, 0.002, 0.06)


def move():
    """The board settling: a soft slide for the tiles' 0.28 s glide and a light tap as they land."""
    s = fx()
    d = 0.3
    slide = s.sweep_band(s.noise(d), 700, 1800, 1.6) * s.env(d, 0.04, 0.12, 0.06)
    buf = place(np.zeros(1), 0.5 * slide, 0, SR)
    buf = place(buf, s.marimba(M(67), 0.18, 0.5), 0.26, SR, 0.6)
    return finish(s.band(buf, 150, 6000), SR, -8, 0.002, 0.04)


def tock(f=1100, gain=1.0):
    s = fx()
    d = 0.07
    x = s.sine(f, d) * s.env(d, 0.0008, 0.012, 0.01) + 0.35 * s.sine(f * 2.45, d) * s.env(d, 0.0008, 0.006, 0.01)
    return gain * x


def timer_tick():
    return finish(tock(1100), SR, -7, 0.0008, 0.01)


def zhuanpan():
    """Wheel ticks, one per slot edge, following the wheel's 4.5 s in-out-sine turn."""
    s = fx()
    d = 4.5
    buf = np.zeros(s.n(d + 0.1))
    total = 5760 + 45  # 16 turns and up to one slot more
    last = 0
    for i in range(s.n(d)):
        tt = i / SR
        ang = total * (0.5 - 0.5 * math.cos(math.pi * tt / d))
        k = int(ang // 45)
        if k > last:
            last = k
            buf = place(buf, tock(2100, 0.6) + 0.3 * tock(1300, 0.6), tt, SR)
    wh = s.band(s.noise(d), 300, 1500) * np.sin(np.pi * s.t(d) / d) ** 2
    buf = place(buf, 0.05 * wh, 0, SR)
    return finish(buf[:s.n(d + 0.1)], SR, -7, 0.002, 0.05)


def reward():
    s = fx()
    buf = np.zeros(1)
    for i, m in enumerate((88, 91, 96, 100, 96, 103)):
        buf = place(buf, s.bell(M(m), 0.45) + 0.3 * s.glass(M(m + 7), 0.45), i * 0.06, SR, 0.45)
    buf = place(buf, s.pad([M(72), M(76), M(79)], 0.8, 0.05, 0.5, 0.8), 0.05, SR)
    return finish(s.reverb(s.band(buf, 200, 10000), 0.8, 0.2), SR, -3, 0.002, 0.1)


def dongjie():
    s = fx()
    d = 1.2
    buf = np.zeros(s.n(d))
    icy = s.sweep_band(s.noise(d), 9000, 3500, 1.4) * s.env(d, 0.08, 0.35, 0.3)
    buf = place(buf, 0.25 * icy, 0, SR)
    pent = [84, 86, 88, 91, 93, 96, 98, 100, 103, 105]
    for i in range(12):
        m = pent[(len(pent) - 1) - (i * 3) % len(pent)]
        buf = place(buf, s.glass(M(m), 0.5), 0.02 + i * 0.045 + s.rng.uniform(0, 0.02), SR, 0.3 * (1 - i / 16))
    buf = place(buf, 0.5 * s.sine(s.glide(220, 110, 0.4), 0.4) * s.env(0.4, 0.01, 0.12, 0.05), 0, SR)
    return finish(s.reverb(buf, 1.0, 0.25), SR, -4, 0.003, 0.15)


def flyheart():
    s = fx()
    d = 0.45
    wh = s.sweep_band(s.noise(d), 600, 4000, 1.5) * s.env(d, 0.2, 0.15, 0.1)
    buf = place(np.zeros(1), 0.5 * wh, 0, SR)
    buf = place(buf, s.marimba(M(88), 0.3) + 0.4 * s.bell(M(95), 0.3), 0.33, SR, 0.7)
    return finish(s.reverb(buf, 0.4, 0.12), SR, -5, 0.003, 0.05)


def exit_():
    s = fx()
    buf = place(np.zeros(1), s.marimba(M(79), 0.35), 0, SR, 0.8)
    buf = place(buf, s.marimba(M(72), 0.4), 0.12, SR, 0.8)
    return finish(s.reverb(buf, 0.4, 0.1), SR, -5, 0.002, 0.05)


def bonus():
    s = fx()
    buf = place(np.zeros(1), s.bell(M(84), 0.5), 0, SR, 0.7)
    buf = place(buf, s.bell(M(91), 0.6), 0.1, SR, 0.7)
    buf = place(buf, 0.4 * s.glass(M(96), 0.5), 0.2, SR)
    return finish(s.reverb(buf, 0.6, 0.15), SR, -4, 0.002, 0.08)


def box_show():
    s = fx()
    d = 0.7
    swell = s.pad([M(67), M(72), M(76)], d, 0.45, 0.2, 1.0)
    buf = place(np.zeros(1), swell, 0, SR)
    thump = s.sine(s.glide(180, 90, 0.2), 0.2) * s.env(0.2, 0.003, 0.05, 0.05)
    buf = place(buf, 0.7 * thump, 0.45, SR)
    for i, m in enumerate((91, 96, 100)):
        buf = place(buf, s.glass(M(m), 0.4), 0.47 + i * 0.06, SR, 0.3)
    return finish(s.reverb(buf, 0.7, 0.18), SR, -4, 0.003, 0.1)


# -- the background music --

BGM_SR = 22050
BPM = 120
BEAT = 60.0 / BPM
CHORDS = [  # (root midi for the bass, chord tones) per bar: C, Am, F, G
    (48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62)),
]
PHRASE_A = [
    [(0, 76, 1), (1, 79, 1), (2, 81, 0.5), (2.5, 79, 0.5), (3, 76, 1)],
    [(0, 72, 1.5), (1.5, 74, 0.5), (2, 76, 2)],
    [(0, 77, 1), (1, 76, 0.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
    [(0, 71, 1), (1, 74, 1), (2, 79, 2)],
]
PHRASE_B = [
    [(0, 79, 1), (1, 76, 1), (2, 72, 1), (3, 76, 1)],
    [(0, 81, 1), (1, 79, 1), (2, 76, 2)],
    [(0, 77, 0.5), (0.5, 76, 0.5), (1, 74, 1), (2, 72, 1), (3, 74, 1)],
    [(0, 71, 2), (2, 74, 1), (3, 67, 1)],
]


def bgm():
    s = Synth(BGM_SR, seed=3)
    bars = 16
    L = s.n(bars * 4 * BEAT)
    tail = s.n(3.0)
    buf = np.zeros(L + tail)

    def put(x, at, gain):
        i = int(round(at * BGM_SR))
        buf[i:i + len(x)] += gain * x[:len(buf) - i]

    for bar in range(bars):
        root, tones = CHORDS[bar % 4]
        t0 = bar * 4 * BEAT
        # Pad: the chord, one bar long with overlap.
        put(s.pad([M(m) for m in tones], 4 * BEAT + 0.4, 0.5, 0.6), t0, 0.16)
        # Bass on beats 1 and 3 (and a soft pickup on 4+ every other bar).
        # (Low-passed so the string's pluck noise stays a soft thump.)
        for b in (0, 2):
            put(s.band(s.pluck(M(root), 1.6, 0.992), None, 900), t0 + b * BEAT, 0.30)
        if bar % 2 == 1:
            put(s.band(s.pluck(M(root + 7), 0.5, 0.99), None, 900), t0 + 3.5 * BEAT, 0.16)
        # Arpeggio: eighth notes through the chord an octave up.
        pattern = [0, 1, 2, 3, 2, 1, 2, 3]
        up = [m + 12 for m in tones] + [tones[0] + 24]
        for k, p in enumerate(pattern):
            put(s.marimba(M(up[p]), 0.5), t0 + k * BEAT / 2, 0.11 if k % 2 == 0 else 0.08)
        # Shaker on the off-beats, very soft.
        for k in range(4):
            sh = s.band(s.noise(0.06), 5000, 9500) * s.env(0.06, 0.004, 0.02, 0.01)
            put(sh, t0 + (k + 0.5) * BEAT, 0.035)
        # Melody: bars 5-8 phrase A, 9-12 phrase B, 13-16 phrase A an octave lower and softer.
        if bar >= 4:
            phrase = PHRASE_A if bar < 8 or bar >= 12 else PHRASE_B
            shift, gain = (-12, 0.17) if bar >= 12 else (0, 0.2)
            for beat, m, dur in phrase[bar % 4]:
                d = dur * BEAT + 0.5
                note = s.bell(M(m + shift), d) * 0.6 + s.soft_tone(M(m + shift), d, 0.01, dur * BEAT * 0.8, 0.2, 0.003) * 0.4
                put(note, t0 + beat * BEAT, gain)
    # Wrap the tails into the start so the loop is seamless, then a circular room.
    loop = buf[:L].copy()
    loop[:tail] += buf[L:L + tail]
    loop = s.band(loop, 60, 7000)
    loop = s.reverb(loop, 1.2, 0.22, circular=True)
    loop -= np.mean(loop)
    return loop * (10 ** (-4 / 20.0) / np.max(np.abs(loop)))


CLIPS = {
    "click": click, "btn": btn, "boom_1": boom_1, "sucConnection": suc_connection,
    "connect-fail": connect_fail, "gift_open": gift_open, "win": win, "fail": fail,
    "dropboom": dropboom, "little_star": little_star, "board_load": board_load, "hint": hint,
    "shuffle": shuffle, "tips": tips, "move": move, "timer_tick": timer_tick, "zhuanpan": zhuanpan, "reward": reward,
    "dongjie": dongjie, "flyheart": flyheart, "exit": exit_, "bonus": bonus, "box_show": box_show,
    "celebrate": celebrate,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in CLIPS.items():
        x = fn()
        write_wav(os.path.join(OUT, name + ".wav"), x, SR)
        print("%-14s %5.2f s  peak %5.1f dBFS" % (name, len(x) / SR, 20 * np.log10(np.max(np.abs(x)))))
    x = bgm()
    write_wav(os.path.join(OUT, "BGM.wav"), x, BGM_SR)
    print("%-14s %5.2f s  peak %5.1f dBFS (loop)" % ("BGM", len(x) / BGM_SR, 20 * np.log10(np.max(np.abs(x)))))


if __name__ == "__main__":
    main()
