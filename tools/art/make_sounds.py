#!/usr/bin/env python3
"""Makes the game's sound effects as 16-bit mono WAV files in content/sounds/.

Run from the repository's root: python3 tools/art/make_sounds.py
Only the standard library is used, and the random generator is seeded, so every run writes the
very same files.
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parents[2] / "content" / "sounds"


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def seconds(t):
    return int(t * RATE)


def lowpass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def noise(rng, n):
    return [rng.uniform(-1, 1) for _ in range(n)]


def envelope(n, attack, decay):
    out = []
    for i in range(n):
        t = i / RATE
        out.append(min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def footstep(rng):
    # A heel on stone: a low thud under a short gritty scrape.
    n = seconds(0.18)
    thud = [s * e for s, e in zip(lowpass(noise(rng, n), 300 + rng.uniform(-60, 60)),
                                  envelope(n, 0.004, 0.035))]
    grit = [0.25 * s * e for s, e in zip(highpass(noise(rng, n), 2500), envelope(n, 0.002, 0.02))]
    return mix(thud, grit)


def chime(freqs, length, decay):
    n = seconds(length)
    out = [0.0] * n
    for k, (f, start) in enumerate(freqs):
        s0 = seconds(start)
        for i in range(s0, n):
            t = (i - s0) / RATE
            out[i] += math.sin(2 * math.pi * f * t) * math.exp(-t / decay) * min(1, t / 0.003)
    return out


def gulp(rng, count):
    # Swallows: a falling low tone with a wet click at its start.
    out = []
    for _ in range(count):
        n = seconds(0.16)
        f0 = rng.uniform(380, 460)
        phase = 0.0
        g = []
        for i in range(n):
            t = i / RATE
            f = f0 * (1 - 0.6 * t / 0.16)
            phase += 2 * math.pi * f / RATE
            g.append(math.sin(phase) * math.sin(math.pi * t / 0.16))
        click = [0.4 * s * e for s, e in zip(highpass(noise(rng, n), 1500), envelope(n, 0.001, 0.008))]
        out += mix(g, click) + [0.0] * seconds(rng.uniform(0.05, 0.09))
    return out


def crunch(rng, bites):
    out = []
    for _ in range(bites):
        n = seconds(0.12)
        body = highpass(noise(rng, n), 900)
        crackle = [s if rng.random() < 0.3 else 0.2 * s for s in body]
        out += [s * e for s, e in zip(crackle, envelope(n, 0.003, 0.04))]
        out += [0.0] * seconds(0.06)
    return out


def metal_ring(rng, base, length):
    # A blade drawn and settling: inharmonic partials over a short scrape.
    n = seconds(length)
    partials = [(base, 1.0), (base * 2.76, 0.5), (base * 5.4, 0.3), (base * 8.9, 0.15)]
    ring = [0.0] * n
    for f, amp in partials:
        for i in range(n):
            t = i / RATE
            ring[i] += amp * math.sin(2 * math.pi * f * t) * math.exp(-t / (0.25 * length))
    scrape_n = seconds(0.12)
    scrape = [0.5 * s * e for s, e in zip(highpass(noise(rng, scrape_n), 3000),
                                          envelope(scrape_n, 0.02, 0.05))]
    return mix(scrape, [0.0] * seconds(0.05) + ring)


def thump(rng, length, cutoff):
    n = seconds(length)
    return [s * e for s, e in zip(lowpass(noise(rng, n), cutoff), envelope(n, 0.003, length / 4))]


def whoosh(rng, length):
    n = seconds(length)
    body = lowpass(highpass(noise(rng, n), 400), 2500)
    return [s * math.sin(math.pi * i / n) ** 2 for i, s in enumerate(body)]


def breath(rng, length):
    n = seconds(length)
    body = lowpass(highpass(noise(rng, n), 300), 1800)
    return [s * math.sin(math.pi * i / n) ** 1.5 for i, s in enumerate(body)]


def wind_loop(rng, length):
    # Wind over the walls: slow swells of filtered noise, the end blended into the start so the
    # loop has no seam.
    n = seconds(length)
    fade = seconds(1.0)
    raw = lowpass(lowpass(noise(rng, n + fade), 500), 700)
    swell = [0.6 + 0.4 * math.sin(2 * math.pi * (i / (n)) * 2 + 0.7) *
             math.sin(2 * math.pi * (i / n) * 3) for i in range(n + fade)]
    body = [s * w for s, w in zip(raw, swell)]
    out = body[:n]
    for i in range(fade):
        k = i / fade
        out[i] = out[i] * k + body[n + i] * (1 - k)
    return out


def main():
    rng = random.Random(7)
    for k in range(1, 5):
        write(f"step_{k}.wav", footstep(rng))
    write("pickup.wav", chime([(880, 0), (1318.5, 0.07)], 0.45, 0.12))
    write("book.wav", mix(whoosh(rng, 0.25), [0.5 * s for s in thump(rng, 0.2, 600)]))
    write("drink.wav", gulp(rng, 3))
    write("eat.wav", crunch(rng, 3))
    write("equip_weapon.wav", metal_ring(rng, 620, 0.7))
    write("equip_armour.wav", mix(thump(rng, 0.25, 500), [0.3 * s for s in metal_ring(rng, 1400, 0.3)]))
    write("equip_torch.wav", whoosh(rng, 0.45))
    write("drop.wav", mix(thump(rng, 0.2, 400), [0.0] * seconds(0.12) + [0.4 * s for s in thump(rng, 0.12, 500)]))
    write("stamina_drained.wav", breath(rng, 0.7))
    write("wind_loop.wav", wind_loop(rng, 5.0))


if __name__ == "__main__":
    main()
