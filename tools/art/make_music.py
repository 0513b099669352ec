#!/usr/bin/env python3
"""Makes the game's music loops as Ogg Vorbis files in content/sounds/music/.

Run from the repository's root: python3 tools/art/make_music.py (--out FOLDER writes elsewhere)
One loop or more for each game state: the main menu, exploring, a dungeon, a fight and a special
event. Each is a chord progression with a bass and a melody over it, made of whole bars, and any
note still sounding at the end rings on at the start, so the loop joins without a seam.

Only the standard library is used, and every random generator is seeded. Python has no Vorbis
encoder, so the samples go through libsndfile (the game's own sound library, loaded with
ctypes); libsndfile numbers each Ogg stream at random, so every page is given a fixed number
after it is written, and the same run writes the very same bytes.
"""

import ctypes
import ctypes.util
import math
import operator
import random
import zlib
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parents[2] / "content" / "sounds" / "music"
QUALITY = 0.3  # libsndfile's Vorbis quality, 0..1
TABLE = 2048

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


def hertz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def wavetable(partials):
    """One cycle of a tone made of (harmonic, level) partials."""
    return [sum(level * math.sin(2 * math.pi * h * i / TABLE) for h, level in partials) for i in range(TABLE)]


# The instruments: their partials, and how a note swells and dies away.
VOICES = {
    "pad": (wavetable([(1, 1.0), (2, 0.35), (3, 0.15), (4, 0.08)]), 0.6, 1.2, None),
    "organ": (wavetable([(1, 1.0), (2, 0.7), (3, 0.3), (4, 0.45), (6, 0.2), (8, 0.15)]), 0.12, 0.6, None),
    "flute": (wavetable([(1, 1.0), (2, 0.2), (3, 0.08)]), 0.05, 0.25, None),
    "harp": (wavetable([(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12), (5, 0.06)]), 0.004, 0.4, 0.9),
    "bass": (wavetable([(1, 1.0), (2, 0.45), (3, 0.12)]), 0.01, 0.15, None),
    "brass": (wavetable([(h, 1.0 / h) for h in range(1, 9)]), 0.03, 0.15, None),
    "bell": (wavetable([(1, 1.0), (2.0, 0.6), (3.0, 0.35), (4.2, 0.25), (5.4, 0.2)]), 0.002, 3.0, 1.6),
    "drone": (wavetable([(1, 1.0), (2, 0.6), (3, 0.4), (5, 0.15)]), 1.5, 2.0, None),
}


class Note:
    __slots__ = ("voice", "midi", "start", "length", "level")

    def __init__(self, voice, midi, start, length, level):
        self.voice, self.midi, self.start, self.length, self.level = voice, midi, start, length, level


_rendered = {}


def render(voice, midi, length, level):
    """The samples of one note: `length` seconds held, then its release."""
    key = (voice, midi, round(length, 4), round(level, 4))
    if key in _rendered:
        return _rendered[key]
    table, attack, release, decay = VOICES[voice]
    held = max(1, int(length * RATE))
    n = held + int(release * RATE)
    step = hertz(midi) * TABLE / RATE
    mask = TABLE - 1
    a = max(1, int(attack * RATE))
    r = max(1, n - held)
    fall = math.exp(-1 / (decay * RATE)) if decay else 1.0
    out = [0.0] * n
    gain = 1.0
    for i in range(n):
        if i < a:
            env = i / a
        elif i < held:
            env = 1.0
        else:
            env = 1.0 - (i - held) / r
        out[i] = table[int(i * step) & mask] * env * gain * level
        gain *= fall
    _rendered[key] = out
    return out


def mix_into(track, samples, at):
    """Adds samples to the loop from `at`, the part past its end wrapping round to its start."""
    n = len(track)
    at %= n
    while samples:
        room = min(len(samples), n - at)
        track[at:at + room] = map(operator.add, track[at:at + room], samples[:room])
        samples = samples[room:]
        at = 0


def drum(rng, kind):
    if kind == "kick":
        n = int(0.35 * RATE)
        phase, out = 0.0, []
        for i in range(n):
            t = i / RATE
            phase += 2 * math.pi * (50 + 90 * math.exp(-t * 30)) / RATE
            out.append(math.sin(phase) * math.exp(-t * 9))
        return out
    if kind == "snare":
        n = int(0.22 * RATE)
        out, y = [], 0.0
        for i in range(n):
            t = i / RATE
            y += 0.5 * (rng.uniform(-1, 1) - y)
            out.append((0.7 * y + 0.3 * math.sin(2 * math.pi * 190 * t)) * math.exp(-t * 18))
        return out
    n = int(0.06 * RATE)  # a hat: bright noise, very short
    out, prev = [], 0.0
    for i in range(n):
        s = rng.uniform(-1, 1)
        out.append(0.35 * (s - prev) * math.exp(-i / RATE * 60))
        prev = s
    return out


def chord_notes(key, scale, degree, quality=None):
    """The triad on a scale degree (0 = the tonic) as semitones above the key's root; `quality`
    ("maj" or "min") overrides the scale's own third, for a raised leading-note chord."""
    root = scale[degree % 7] + 12 * (degree // 7)
    third = scale[(degree + 2) % 7] + 12 * ((degree + 2) // 7)
    fifth = scale[(degree + 4) % 7] + 12 * ((degree + 4) // 7)
    if quality == "maj":
        third = root + 4
    elif quality == "min":
        third = root + 3
    return [key + root, key + third, key + fifth]


def nearest(pitches, target):
    return min(pitches, key=lambda p: (abs(p - target), p))


def in_range(pitches, low, high):
    """Every octave of the pitch classes of `pitches` between low and high."""
    classes = {p % 12 for p in pitches}
    return [m for m in range(low, high + 1) if m % 12 in classes]


RHYTHMS = [
    [2, 1, 1],
    [1, 1, 2],
    [1.5, 0.5, 1, 1],
    [1, 1, 1, 1],
    [3, 1],
    [2, 2],
    [1, 0.5, 0.5, 2],
]


def melody(rng, piece, chords, beat):
    """A line over the chords: chord notes on the strong beats, steps of the scale between, and
    the last bar coming home to the tonic so that the loop's first bar follows it."""
    key, scale = piece["key"], piece["scale"]
    low, high = piece["melody_range"]
    scale_notes = in_range([key + s for s in scale], low, high)
    rhythms = piece.get("rhythms", RHYTHMS)
    notes, at = [], 0.0
    pitch = nearest(in_range([key], low, high), (low + high) // 2)
    for bar, chord in enumerate(chords):
        beats = rng.choice(rhythms) if bar < len(chords) - 1 else [2, 2]
        tones = in_range(chord, low, high)
        place = 0.0
        for k, length in enumerate(beats):
            strong = place == int(place) and int(place) % 2 == 0
            if bar == len(chords) - 1 and k == len(beats) - 1:
                pitch = nearest(in_range([key], low, high), pitch)
            elif strong or rng.random() < 0.4:
                pitch = nearest([t for t in tones if t != pitch] or tones, pitch + rng.choice([-3, -1, 1, 3]))
            else:
                i = scale_notes.index(nearest(scale_notes, pitch))
                i = min(len(scale_notes) - 1, max(0, i + rng.choice([-2, -1, -1, 1, 1, 2])))
                pitch = scale_notes[i]
            if rng.random() > piece.get("rests", 0.0) or k == 0:
                notes.append(Note(piece["lead"], pitch, at + place * beat, length * beat * 0.92,
                                  piece["lead_level"]))
            place += length
        at += piece["meter"] * beat
    return notes


def accompaniment(rng, piece, chords, beat):
    notes = []
    meter = piece["meter"]
    bar_length = meter * beat
    for bar, chord in enumerate(chords):
        at = bar * bar_length
        voiced = [nearest(in_range([p], 48, 72), 58 + k * 4) for k, p in enumerate(chord)]
        style = piece["style"]
        if style in ("pad", "organ", "drone"):
            for p in voiced:
                notes.append(Note("organ" if style == "organ" else "pad", p, at, bar_length * 0.98,
                                  piece["chord_level"]))
        if piece.get("arpeggio"):
            pattern = piece["arpeggio"]
            step = bar_length / len(pattern)
            tones = sorted(voiced) + [sorted(voiced)[0] + 12]
            for k, index in enumerate(pattern):
                notes.append(Note("harp", tones[index] + 12 * piece.get("arpeggio_octave", 0), at + k * step,
                                  step, piece["arp_level"]))
        bass_root = nearest(in_range([chord[0]], 33, 47), 40)
        for hit, length in piece["bass"]:
            pitch = bass_root + (7 if hit < 0 else 0)
            notes.append(Note("bass", pitch, at + abs(hit) * beat, length * beat * 0.9, piece["bass_level"]))
        if style == "drone" and bar % 2 == 0:
            notes.append(Note("drone", nearest(in_range([piece["key"]], 26, 38), 30), at, 2 * bar_length,
                              piece["chord_level"]))
        for when, pitch_class in piece.get("bells", {}).get(bar % len(piece["progression"]), []):
            bell = nearest(in_range([pitch_class + piece["key"]], 72, 88), 79)
            notes.append(Note("bell", bell, at + when * beat, beat, piece["bell_level"]))
    return notes


def drums(rng, piece, bars, beat, track):
    sounds = {kind: drum(rng, kind) for kind in ("kick", "snare", "hat")}
    levels = {"kick": 0.9, "snare": 0.55, "hat": 0.5}
    for bar in range(bars):
        for kind, hits in piece["drums"].items():
            for hit in hits:
                mix_into(track, [s * levels[kind] for s in sounds[kind]],
                         int(((bar * piece["meter"]) + hit) * beat * RATE))
        if bar % 4 == 3:  # a fill into the next phrase
            for k in range(4):
                mix_into(track, [s * 0.35 for s in sounds["snare"]],
                         int((bar * piece["meter"] + 3 + k * 0.25) * beat * RATE))


def echo(track, delay, feedback):
    """A room: the loop added to itself a few times, later and softer, round the loop's end."""
    n = len(track)
    d = int(delay * RATE) % n
    out = list(track)
    tap = track
    level = 1.0
    for _ in range(4):
        level *= feedback
        tap = tap[-d:] + tap[:-d]
        out = list(map(operator.add, out, [s * level for s in tap]))
    return out


def lowpass_loop(track, cutoff):
    """A one-pole low-pass, run twice round so the filter's state at the end is its state at the
    start, and the loop joins smoothly."""
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    for s in track:
        y += a * (s - y)
    out = []
    for s in track:
        y += a * (s - y)
        out.append(y)
    return out


def compose(name, piece):
    rng = random.Random(piece["seed"])
    beat = 60.0 / piece["tempo"]
    progression = [chord_notes(piece["key"], piece["scale"], *(c if isinstance(c, tuple) else (c,)))
                   for c in piece["progression"]]
    chords = progression * piece["repeats"]
    length = int(len(chords) * piece["meter"] * beat * RATE)
    track = [0.0] * length
    notes = accompaniment(rng, piece, chords, beat)
    for _ in range(piece.get("melodies", 1)):
        notes += melody(rng, piece, chords, beat)
    for note in notes:
        mix_into(track, list(render(note.voice, note.midi, note.length, note.level)), int(note.start * RATE))
    if piece.get("drums"):
        drums(rng, piece, len(chords), beat, track)
    if piece.get("lowpass"):
        track = lowpass_loop(track, piece["lowpass"])
    track = echo(track, piece.get("echo", 0.23), piece.get("feedback", 0.3))
    peak = max(1e-9, max(abs(s) for s in track))
    write_ogg(name, [0.8 * s / peak for s in track])


# The loops: key (a MIDI note), scale, tempo, chords as scale degrees (with a quality where the
# chord leaves the scale), and the parts over them.
PIECES = {
    # The main menu: calm, a slow harp over soft strings, a flute drifting above.
    "menu.ogg": dict(seed=101, key=62, scale=MAJOR, tempo=72, meter=4, repeats=3,
                     progression=[0, 5, 3, 4], style="pad", arpeggio=[0, 1, 2, 3, 2, 1, 2, 1],
                     bass=[(0, 4)], melody_range=(69, 86), lead="flute",
                     rhythms=[[2, 2], [3, 1], [4], [2, 1, 1]], rests=0.15,
                     chord_level=0.12, arp_level=0.2, bass_level=0.35, lead_level=0.4, echo=0.31, feedback=0.4),
    # Exploring: light and moving, a plucked line and a flute over a walking bass.
    "exploring_1.ogg": dict(seed=202, key=67, scale=MAJOR, tempo=100, meter=4, repeats=4,
                            progression=[0, 4, 5, 3], style="pad", arpeggio=[0, 2, 1, 2, 0, 2, 1, 3],
                            bass=[(0, 1), (1, 1), (-2, 1), (3, 1)], melody_range=(67, 86), lead="flute",
                            chord_level=0.07, arp_level=0.22, bass_level=0.4, lead_level=0.38),
    "exploring_2.ogg": dict(seed=203, key=65, scale=MAJOR, tempo=92, meter=4, repeats=3,
                            progression=[0, 3, 1, 4], style="pad", arpeggio=[0, 1, 2, 1, 3, 1, 2, 1],
                            bass=[(0, 2), (-2, 1.5), (3.5, 0.5)], melody_range=(65, 84), lead="flute",
                            chord_level=0.08, arp_level=0.2, bass_level=0.4, lead_level=0.38),
    "exploring_3.ogg": dict(seed=204, key=69, scale=MAJOR, tempo=108, meter=3, repeats=4,
                            progression=[0, 3, 4, 0, 5, 1, 4, 4], style="pad", arpeggio=[0, 1, 2, 3, 2, 1],
                            bass=[(0, 1), (-1, 1), (2, 1)], melody_range=(69, 88), lead="harp",
                            rhythms=[[1, 1, 1], [2, 1], [1, 2], [3]],
                            chord_level=0.07, arp_level=0.16, bass_level=0.4, lead_level=0.42),
    # A dungeon: dark and slow, a low drone, minor chords and a lone line low down, a bell far off.
    "dungeon.ogg": dict(seed=303, key=50, scale=MINOR, tempo=58, meter=4, repeats=2,
                        progression=[0, 5, 3, (4, "maj")], style="drone", bass=[(0, 4)],
                        melody_range=(57, 72), lead="flute", rhythms=[[4], [3, 1], [2, 2]], rests=0.35,
                        bells={0: [(0, 2)], 2: [(2, 5)]}, bell_level=0.12,
                        chord_level=0.13, bass_level=0.4, lead_level=0.3, lowpass=1800, echo=0.41,
                        feedback=0.45),
    # A fight: driving, drums and an eighth-note bass under brass.
    "fighting_1.ogg": dict(seed=404, key=64, scale=MINOR, tempo=144, meter=4, repeats=4,
                           progression=[0, 5, 6, 0], style="pad",
                           bass=[(k * 0.5, 0.5) for k in range(8)], melody_range=(64, 83), lead="brass",
                           rhythms=[[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2]],
                           drums={"kick": [0, 1.5, 2], "snare": [1, 3], "hat": [k * 0.5 for k in range(8)]},
                           chord_level=0.08, bass_level=0.5, lead_level=0.32, echo=0.17, feedback=0.2),
    "fighting_2.ogg": dict(seed=405, key=62, scale=MINOR, tempo=132, meter=4, repeats=4,
                           progression=[0, 3, 6, (4, "maj")], style="pad",
                           bass=[(0, 0.5), (0.5, 0.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3.5, 0.5)],
                           melody_range=(62, 81), lead="brass",
                           rhythms=[[1, 1, 2], [0.5, 0.5, 1, 1, 1], [1.5, 0.5, 2], [1, 1, 1, 1]],
                           drums={"kick": [0, 0.5, 2, 2.5], "snare": [1, 3], "hat": [k * 0.5 for k in range(8)]},
                           chord_level=0.08, bass_level=0.5, lead_level=0.32, echo=0.17, feedback=0.2),
    # A special event: solemn, an organ chorale in long chords, bells on each phrase.
    "special_event.ogg": dict(seed=505, key=58, scale=MAJOR, tempo=56, meter=4, repeats=1,
                              progression=[0, 3, 5, 4, 0, 1, 4, 0], style="organ", bass=[(0, 2), (2, 2)],
                              melody_range=(65, 82), lead="flute", rhythms=[[2, 2], [4], [2, 1, 1]],
                              bells={0: [(0, 0)], 4: [(0, 7)]}, bell_level=0.18,
                              chord_level=0.1, bass_level=0.4, lead_level=0.34, echo=0.37, feedback=0.4),
}


# libsndfile, loaded as the game loads it.
class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


SF_FORMAT_OGG = 0x200000
SF_FORMAT_VORBIS = 0x0060
SFM_WRITE = 0x20
SFC_SET_VBR_ENCODING_QUALITY = 0x1300


def sndfile():
    try:
        lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    except OSError:
        raise SystemExit("make_music.py needs libsndfile (Debian: libsndfile1) to write Ogg Vorbis")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    lib.sf_writef_float.restype = ctypes.c_int64
    lib.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    lib.sf_strerror.restype = ctypes.c_char_p
    lib.sf_strerror.argtypes = [ctypes.c_void_p]
    return lib


def ogg_crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xFFFFFFFF)
    return table


CRC = ogg_crc_table()


def renumber_pages(data, serial):
    """Gives every Ogg page the stream number `serial` and its checksum anew."""
    out = bytearray(data)
    at = 0
    while at < len(out):
        if out[at:at + 4] != b"OggS":
            raise SystemExit("libsndfile wrote something that is not an Ogg page")
        segments = out[at + 26]
        size = 27 + segments + sum(out[at + 27:at + 27 + segments])
        out[at + 14:at + 18] = serial.to_bytes(4, "little")
        out[at + 22:at + 26] = b"\0\0\0\0"
        crc = 0
        for byte in out[at:at + size]:
            crc = ((crc << 8) & 0xFFFFFFFF) ^ CRC[(crc >> 24) ^ byte]
        out[at + 22:at + 26] = crc.to_bytes(4, "little")
        at += size
    return bytes(out)


def write_ogg(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / name
    lib = sndfile()
    info = SfInfo(0, RATE, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, 0)
    handle = lib.sf_open(str(path).encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        raise SystemExit(f"libsndfile cannot write {path}: {lib.sf_strerror(None).decode()}")
    quality = ctypes.c_double(QUALITY)
    lib.sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, ctypes.byref(quality), ctypes.sizeof(quality))
    buffer = (ctypes.c_float * len(samples))(*samples)
    written = lib.sf_writef_float(handle, buffer, len(samples))
    lib.sf_close(handle)
    if written != len(samples):
        raise SystemExit(f"libsndfile wrote {written} of the {len(samples)} samples of {path}")
    path.write_bytes(renumber_pages(path.read_bytes(), zlib.crc32(name.encode())))


def main(only=None):
    for name, piece in PIECES.items():
        if only is None or name in only:
            compose(name, piece)


if __name__ == "__main__":
    import sys

    args = sys.argv[1:]
    if args[:1] == ["--out"]:
        OUT = Path(args[1])
        args = args[2:]
    main(set(args) or None)
