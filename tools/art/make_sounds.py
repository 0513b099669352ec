#!/usr/bin/env python3
"""Makes the game's sound effects as 16-bit mono WAV files in content/sounds/.

Run from the repository's root: python3 tools/art/make_sounds.py (--out FOLDER writes elsewhere)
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


def resonator(samples, freq, bandwidth):
    # A two-pole band-pass: a body's ringing mode, or a voice's formant.
    r = math.exp(-math.pi * bandwidth / RATE)
    c = 2 * r * math.cos(2 * math.pi * freq / RATE)
    gain = 1 - r
    out, y1, y2 = [], 0.0, 0.0
    for s in samples:
        y = gain * s + c * y1 - r * r * y2
        out.append(y)
        y1, y2 = y, y1
    return out


def scaled(samples, k):
    return [s * k for s in samples]


def swing(rng):
    # A blade through the air: a band of noise sweeping up and back down as it passes.
    length = rng.uniform(0.28, 0.4)
    n = seconds(length)
    raw = noise(rng, n)
    out, y1, y2 = [], 0.0, 0.0
    top = rng.uniform(1400, 2200)
    for i, s in enumerate(raw):
        t = i / n
        f = 350 + top * math.sin(math.pi * t) ** 2
        r = math.exp(-math.pi * 500 / RATE)
        c = 2 * r * math.cos(2 * math.pi * f / RATE)
        y = (1 - r) * s + c * y1 - r * r * y2
        y1, y2 = y, y1
        out.append(y * math.sin(math.pi * t) ** 1.5)
    return out


def hit_flesh(rng):
    # A blow landing on a body: a dull low thud and a short wet slap over it.
    n = seconds(0.3)
    thud = [s * e for s, e in zip(lowpass(lowpass(noise(rng, n), 180 + rng.uniform(-30, 30)), 260),
                                  envelope(n, 0.002, 0.06))]
    slap = [s * e for s, e in zip(resonator(noise(rng, n), rng.uniform(700, 1000), 600),
                                  envelope(n, 0.001, 0.025))]
    return mix(scaled(thud, 3.0), scaled(slap, 1.6))


def hit_bone(rng):
    # Bone struck: a hard crack with short dry knocks in the middle of the range.
    n = seconds(0.25)
    crack = [s * e for s, e in zip(highpass(noise(rng, n), 2000), envelope(n, 0.0005, 0.008))]
    knock = mix(*[scaled(resonator(crack, f, 120), 6) for f in (rng.uniform(850, 1000),
                                                                rng.uniform(1500, 1800),
                                                                rng.uniform(2600, 3000))])
    body = [s * e for s, e in zip(lowpass(noise(rng, n), 400), envelope(n, 0.001, 0.03))]
    return mix(crack, knock, body)


def knock_wood(rng, low, length):
    # Wood struck: a few low body modes that die quickly under a soft click.
    n = seconds(length)
    click = [s * e for s, e in zip(noise(rng, n), envelope(n, 0.0005, 0.004))]
    modes = [scaled(resonator(click, low * k, 12 + 8 * k), 10 / k) for k in (1, 2.3, 3.9, 5.6)]
    out = mix(click, *modes)
    return [s * e for s, e in zip(out, envelope(n, 0.0, length / 3))]


def clang(rng, base, length):
    # Metal on metal: bright inharmonic partials that ring on, struck with a burst of noise.
    n = seconds(length)
    ratios = [1, 1.47, 2.09, 2.56, 3.78, 5.2]
    out = [0.0] * n
    for k, ratio in enumerate(ratios):
        f = base * ratio * rng.uniform(0.99, 1.01)
        amp = 1 / (1 + 0.6 * k)
        decay = length * rng.uniform(0.18, 0.32) / (1 + 0.3 * k)
        phase = rng.uniform(0, 2 * math.pi)
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(2 * math.pi * f * t + phase) * math.exp(-t / decay)
    burst = [0.8 * s * e for s, e in zip(highpass(noise(rng, n), 3000), envelope(n, 0.0005, 0.01))]
    return mix(out, burst)


def voice(rng, f0, f1, length, formants, breathiness=0.15):
    # A throat: a buzz of pulses gliding from f0 to f1, shaped by the mouth's formants.
    n = seconds(length)
    buzz, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = (f0 + (f1 - f0) * t) * (1 + 0.02 * math.sin(2 * math.pi * 5.5 * i / RATE))
        phase = (phase + f / RATE) % 1.0
        buzz.append((1 - 2 * phase) + breathiness * rng.uniform(-1, 1))
    shaped = mix(*[scaled(resonator(buzz, fr, bw), g) for fr, bw, g in formants])
    return shaped


def hurt(rng):
    # A short grunt of pain: a sharp rise and a falling vowel.
    length = rng.uniform(0.3, 0.42)
    f0 = rng.uniform(120, 165)
    v = voice(rng, f0 * 1.3, f0 * 0.85, length,
              [(rng.uniform(600, 750), 90, 1.0), (rng.uniform(1050, 1250), 110, 0.6), (2500, 200, 0.2)])
    n = len(v)
    return [s * min(1, i / seconds(0.02)) * (1 - i / n) ** 0.8 for i, s in enumerate(v)]


def death_cry(rng):
    # A last groan: long, falling in pitch and breath, the vowel closing as it fades.
    length = rng.uniform(1.0, 1.3)
    f0 = rng.uniform(115, 150)
    v = voice(rng, f0 * 1.15, f0 * 0.55, length,
              [(650, 100, 1.0), (1000, 120, 0.5), (2400, 250, 0.15)], breathiness=0.35)
    n = len(v)
    return [s * min(1, i / seconds(0.05)) * (1 - i / n) ** 1.6 for i, s in enumerate(v)]


def rain_loop(rng, length):
    # Steady rain: a hiss of soft noise with many small drops ticking in it, the end blended
    # into the start so that the loop has no seam.
    n = seconds(length)
    fade = seconds(0.8)
    total = n + fade
    hiss = lowpass(highpass(noise(rng, total), 600), 5000)
    body = scaled(hiss, 0.35)
    for _ in range(int(length * 90)):
        at = rng.randrange(total)
        m = seconds(0.012)
        freq = rng.uniform(2500, 6000)
        amp = rng.uniform(0.2, 0.8)
        for i in range(m):
            if at + i < total:
                t = i / RATE
                body[at + i] += amp * math.sin(2 * math.pi * freq * t) * math.exp(-t / 0.003)
    out = body[:n]
    for i in range(fade):
        k = i / fade
        out[i] = out[i] * k + body[n + i] * (1 - k)
    return out


def thunder(rng, length):
    # A clap close by, then the long rumble rolling away in uneven swells.
    n = seconds(length)
    crack_n = seconds(0.35)
    crack = [s * e for s, e in zip(highpass(noise(rng, crack_n), 1200), envelope(crack_n, 0.003, 0.08))]
    rumble = lowpass(lowpass(noise(rng, n), 120), 160)
    swells = [(rng.uniform(0.05, 0.7) * length, rng.uniform(0.2, 0.6), rng.uniform(0.5, 1.0)) for _ in range(5)]
    shaped = []
    for i, s in enumerate(rumble):
        t = i / RATE
        level = sum(a * math.exp(-((t - c) / w) ** 2) for c, w, a in swells)
        shaped.append(s * level * math.exp(-t / (0.45 * length)) * min(1, t / 0.05))
    return mix(scaled(crack, 0.5), scaled(shaped, 14))


def bow_string(rng):
    # A bowstring let go: a plucked string's twang and the hiss of the arrow leaving.
    n = seconds(0.5)
    period = int(RATE / rng.uniform(150, 175))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(n):
        s = ring[i % period]
        nxt = ring[(i + 1) % period]
        ring[i % period] = 0.996 * 0.5 * (s + nxt)
        out.append(s)
    thwip = [0.5 * s * e for s, e in zip(highpass(noise(rng, n), 2500), envelope(n, 0.004, 0.05))]
    return mix([s * e for s, e in zip(out, envelope(n, 0.001, 0.12))], thwip)


def arrow_thud(rng, body, length):
    # An arrow driving in: a sharp tick as the head bites, then the shaft's short buzz.
    n = seconds(length)
    tick = [0.6 * s * e for s, e in zip(highpass(noise(rng, n), 3000), envelope(n, 0.001, 0.015))]
    buzz = resonator(noise(rng, n), rng.uniform(body * 0.9, body * 1.1), 40)
    return mix(tick, [0.5 * s * e for s, e in zip(buzz, envelope(n, 0.002, length / 3))])


def arrow_sounds():
    # Its own generator, so that adding these changes no other sound.
    rng = random.Random(31)
    for k in range(1, 3):
        write(f"arrow_hit_flesh_{k}.wav", mix(scaled(hit_flesh(rng), 0.6), arrow_thud(rng, 140, 0.25)))
    for k in range(1, 3):
        write(f"arrow_hit_wood_{k}.wav", arrow_thud(rng, 320, 0.3))


def fight_sounds():
    # Its own generator, so that the sounds above come out as they always have.
    rng = random.Random(12)
    for k in range(1, 4):
        write(f"swing_{k}.wav", swing(rng))
    for k in range(1, 4):
        write(f"hit_flesh_{k}.wav", hit_flesh(rng))
    for k in range(1, 3):
        write(f"hit_bone_{k}.wav", hit_bone(rng))
    for k in range(1, 3):
        write(f"hit_wood_{k}.wav", knock_wood(rng, rng.uniform(180, 240), 0.35))
    write("block_wood.wav", mix(knock_wood(rng, 140, 0.45), scaled(thump(rng, 0.2, 300), 0.8)))
    for k in range(1, 3):
        write(f"block_metal_{k}.wav", clang(rng, rng.uniform(480, 620), 0.9))
    for k in range(1, 4):
        write(f"npc_hurt_{k}.wav", hurt(rng))
    for k in range(1, 3):
        write(f"npc_death_{k}.wav", death_cry(rng))
    write("rain_loop.wav", rain_loop(rng, 6.0))
    for k in range(1, 3):
        write(f"thunder_{k}.wav", thunder(rng, 4.5))
    write("bow_string.wav", bow_string(rng))


def creak(rng, length, low, high):
    # A hinge turning: stick-slip, a train of tiny clicks whose rate glides up and back down
    # as the leaf swings and catches, sung through the wood's body modes.
    n = seconds(length)
    out = [0.0] * n
    phase = 0.0
    wobble = rng.uniform(0, 2 * math.pi)
    for i in range(n):
        t = i / n
        rate = low + (high - low) * math.sin(math.pi * t) ** 0.7
        rate *= 1 + 0.06 * math.sin(2 * math.pi * 5.5 * t * length + wobble)
        phase += rate / RATE
        if phase >= 1.0:
            phase -= 1.0
            out[i] = rng.uniform(0.6, 1.0)
    grip = envelope(n, 0.08, length * 0.6)
    out = [s * g for s, g in zip(out, grip)]
    body = mix(*[scaled(resonator(out, f, bw), k) for f, bw, k in
                 ((620, 60, 1.0), (1340, 90, 0.7), (2650, 160, 0.35))])
    return mix(scaled(highpass(out, 1500), 0.15), body)


def latch(rng, base):
    # An iron latch dropping into its keeper: a short bright tick.
    return scaled(clang(rng, base, 0.12), 0.5)


def door_sounds():
    # Its own generator, so that the sounds above come out as they always have.
    rng = random.Random(47)
    write("door_open.wav", mix(latch(rng, 1900), [0.0] * seconds(0.08) + creak(rng, 1.4, 240, 520)))
    write("door_close.wav", mix(knock_wood(rng, 85, 0.6), scaled(thump(rng, 0.35, 220), 1.2),
                                [0.0] * seconds(0.05) + latch(rng, 1600)))
    # A key turning the wards, then the bolt shooting back with a clunk.
    turn = mix(scaled(highpass(noise(rng, seconds(0.18)), 2500), 0.05), latch(rng, 2400))
    bolt = mix(knock_wood(rng, 160, 0.3), scaled(clang(rng, 420, 0.35), 0.6))
    write("door_unlock.wav", turn + [0.0] * seconds(0.12) + bolt)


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
    fight_sounds()
    arrow_sounds()
    door_sounds()


if __name__ == "__main__":
    import sys

    if sys.argv[1:2] == ["--out"]:
        OUT = Path(sys.argv[2])
    main()
