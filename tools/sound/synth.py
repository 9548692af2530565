"""Tiny synthesiser for Tavoro's sounds: soft tones, bells, plucks, filtered noise.

Everything is numpy float arrays in [-1, 1] at the caller's sample rate; nothing
here is harsh by construction (no square waves, smooth envelopes, gentle filters).
"""
import wave

import numpy as np


class Synth:
    def __init__(self, sr, seed=7):
        self.sr = sr
        self.rng = np.random.default_rng(seed)

    # -- basics --
    def n(self, dur):
        return int(round(dur * self.sr))

    def t(self, dur):
        return np.arange(self.n(dur)) / self.sr

    def silence(self, dur):
        return np.zeros(self.n(dur))

    @staticmethod
    def midi(m):
        return 440.0 * 2 ** ((m - 69) / 12.0)

    def env(self, dur, attack=0.005, decay=0.2, release=0.02, sustain_until=None):
        """Raised-cosine attack, exponential decay (time constant `decay`), cosine release at the end."""
        t = self.t(dur)
        e = np.exp(-np.maximum(0, t - attack) / decay) if decay else np.ones_like(t)
        if sustain_until is not None:
            e = np.where(t < sustain_until, 1.0, np.exp(-(t - sustain_until) / max(decay, 1e-3)))
        na = max(1, self.n(attack))
        e[:na] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, na))
        nr = max(1, min(len(e), self.n(release)))
        e[-nr:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, nr))
        return e

    def sine(self, f, dur, phase=0.0):
        """A sine; f may be a number or an array of per-sample frequencies."""
        n = self.n(dur)
        if np.isscalar(f):
            return np.sin(2 * np.pi * f * np.arange(n) / self.sr + phase)
        ph = 2 * np.pi * np.cumsum(np.asarray(f)[:n]) / self.sr
        return np.sin(ph + phase)

    def glide(self, f0, f1, dur, curve="exp"):
        t = np.linspace(0, 1, self.n(dur))
        if curve == "exp":
            return f0 * (f1 / f0) ** t
        return f0 + (f1 - f0) * t

    # -- instruments --
    def partials(self, f, dur, parts, attack=0.003, release=0.03):
        """Sum of (ratio, amp, decay) partials, each with its own exponential decay."""
        out = np.zeros(self.n(dur))
        for ratio, amp, dec in parts:
            if f * ratio > self.sr * 0.45:
                continue
            out += amp * self.sine(f * ratio, dur, self.rng.uniform(0, 6.28)) * self.env(dur, attack, dec, release)
        return out

    def marimba(self, f, dur=0.5, soft=1.0):
        return self.partials(f, dur, [(1, 1.0, 0.22 * soft), (3.93, 0.22, 0.04), (9.2, 0.05, 0.015)], 0.002)

    def bell(self, f, dur=0.8):
        return self.partials(f, dur, [(1, 1.0, 0.35), (2.76, 0.32, 0.12), (5.4, 0.12, 0.05), (8.93, 0.04, 0.03)], 0.002)

    def glass(self, f, dur=0.6):
        return self.partials(f, dur, [(1, 1.0, 0.25), (2.0, 0.25, 0.1), (3.01, 0.08, 0.05)], 0.003)

    def soft_tone(self, f, dur, attack=0.02, decay=0.3, release=0.05, vibrato=0.0, vib_rate=5.5):
        t = self.t(dur)
        freq = f * (1 + vibrato * np.sin(2 * np.pi * vib_rate * t)) if vibrato else f
        if np.isscalar(freq):
            freq = np.full(len(t), float(freq))
        s = self.sine(freq, dur) + 0.18 * self.sine(freq * 2, dur) + 0.05 * self.sine(freq * 3, dur)
        return s * self.env(dur, attack, decay, release)

    def pad(self, freqs, dur, attack=0.4, release=0.6, level=1.0):
        t = self.t(dur)
        out = np.zeros(len(t))
        for f in freqs:
            for det in (-0.0025, 0.0025):
                out += self.sine(f * (1 + det), dur, self.rng.uniform(0, 6.28))
                out += 0.12 * self.sine(2 * f * (1 + det), dur)
        e = np.ones(len(t))
        na, nr = self.n(attack), self.n(release)
        e[:na] = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, na))
        e[-nr:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, nr))
        return level * out * e / (2 * len(freqs))

    def pluck(self, f, dur, damp=0.996):
        """Karplus-Strong string: warm and round."""
        n = self.n(dur)
        p = max(2, int(round(self.sr / f)))
        buf = self.rng.uniform(-1, 1, p)
        buf = np.convolve(buf, np.ones(4) / 4, mode="same")
        out = np.zeros(n)
        for i in range(0, n, p):
            k = min(p, n - i)
            out[i:i + k] = buf[:k]
            buf = damp * 0.5 * (buf + np.roll(buf, -1))
        return out * self.env(dur, 0.002, 10, 0.03)

    def noise(self, dur):
        return self.rng.uniform(-1, 1, self.n(dur))

    # -- filters (frequency domain, smooth responses) --
    def band(self, x, lo=None, hi=None, order=2):
        X = np.fft.rfft(x)
        f = np.fft.rfftfreq(len(x), 1 / self.sr)
        g = np.ones_like(f)
        if hi:
            g /= np.sqrt(1 + (f / hi) ** (2 * order))
        if lo:
            with np.errstate(divide="ignore"):
                g /= np.sqrt(1 + (lo / np.maximum(f, 1e-6)) ** (2 * order))
        return np.fft.irfft(X * g, len(x))

    def sweep_band(self, x, f0, f1, q=1.5, frames=64):
        """Band-pass whose centre glides from f0 to f1 (overlap-add of short windows)."""
        n = len(x)
        out = np.zeros(n)
        hop = max(1, n // frames)
        win = np.hanning(2 * hop)
        for k, start in enumerate(range(-hop, n, hop)):
            a, b = max(0, start), min(n, start + 2 * hop)
            if b <= a:
                continue
            seg = x[a:b] * win[a - start:b - start]
            fc = f0 * (f1 / f0) ** (min(1.0, max(0.0, (start + hop) / n)))
            out[a:b] += self.band(seg, fc / q, fc * q)
        return out

    def reverb(self, x, time=0.8, mix=0.2, tail=True, circular=False):
        """Convolution with decaying filtered noise; circular keeps a loop seamless."""
        ir_n = self.n(time)
        ir = self.rng.uniform(-1, 1, ir_n) * np.exp(-np.arange(ir_n) / (ir_n / 6.0))
        ir = self.band(ir, 200, 5000)
        ir /= np.sqrt(np.sum(ir ** 2)) + 1e-9
        if circular:
            L = len(x)
            k = np.zeros(L)
            k[:min(L, ir_n)] = ir[:L]
            wet = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(k), L)
            return x + mix * wet
        L = len(x) + (ir_n if tail else 0)
        size = 1 << int(np.ceil(np.log2(len(x) + ir_n)))
        wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:L]
        dry = np.zeros(L)
        dry[:len(x)] = x
        return dry + mix * wet


def place(buf, x, at_s, sr, gain=1.0):
    """Mix x into buf starting at at_s seconds (growing buf when needed)."""
    i = int(round(at_s * sr))
    end = i + len(x)
    if end > len(buf):
        buf = np.concatenate([buf, np.zeros(end - len(buf))])
    buf[i:end] += gain * x
    return buf


def finish(x, sr, peak_db=-3.0, fade_in=0.002, fade_out=0.02, dc=True):
    """Remove DC, fade the ends and normalise to a peak of peak_db dBFS."""
    x = np.asarray(x, dtype=np.float64)
    if dc:
        x = x - np.mean(x)
    # Drop a reverb tail that has faded below -70 dB of the peak.
    no = max(1, int(max(fade_out, 0.03) * sr))
    loud = np.nonzero(np.abs(x) > 3e-4 * (np.max(np.abs(x)) or 1.0))[0]
    if len(loud):
        x = x[:min(len(x), loud[-1] + no + 1)].copy()
    ni, no = max(1, int(fade_in * sr)), min(no, len(x))
    x[:ni] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, ni))
    x[-no:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, no))
    p = np.max(np.abs(x)) or 1.0
    return x * (10 ** (peak_db / 20.0) / p)


def write_wav(path, x, sr):
    data = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(data.tobytes())
