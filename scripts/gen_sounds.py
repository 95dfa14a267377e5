#!/usr/bin/env python3
"""Writes the game's sounds and music, assets/Sound/<name>.wav, one file per clip name.

The names come from the clip list in src/data/content/SoundClips.h; each has a recipe here
(clicks, chimes, whooshes, hits, booms for the effects, short seamless loops for the music,
another key and tune for every area and for the home screen). Everything is synthesised: no
recording or sample of anyone else is used. The output is the same on every run (the only
randomness is a fixed-seed generator per clip), 16-bit mono PCM, which the sound loader reads
without any decoder. Files under assets/Sound that the list no longer names are removed.

Run it again after adding a name to the list:  python3 scripts/gen_sounds.py
"""
import math
import pathlib
import re
import struct
import sys
import wave
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
LIST = ROOT / "src/data/content/SoundClips.h"
OUT = ROOT / "assets/Sound"

EFFECT_RATE = 22050
MUSIC_RATE = 16000
TAU = 2.0 * math.pi


# ---- small tools ---------------------------------------------------------------------------

class Noise:
    """A xorshift generator: the same numbers on every machine and every Python."""

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 0x9E3779B9

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self):  # -1 .. 1
        return self.next() / 2147483647.5 - 1.0

    def pick(self, items):
        return items[self.next() % len(items)]


def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(seconds * rate)


def mix(into, sound, at=0, gain=1.0, wrap=False):
    """Adds `sound` into `into` from sample `at`; with `wrap` the tail continues at the start
    (so a loop has no seam)."""
    n = len(into)
    for i, v in enumerate(sound):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        into[j] += v * gain


def envelope(length, attack, decay_rate, rate=EFFECT_RATE, release=0.006):
    """An attack ramp of `attack` seconds, then exponential decay (per second), and a short
    release at the end so that a note cut off while still sounding does not click."""
    a = max(1, int(attack * rate))
    r = max(1, min(length // 2, int(release * rate)))
    out = []
    for i in range(length):
        if i < a:
            v = i / a
        else:
            v = math.exp(-decay_rate * (i - a) / rate)
        if i >= length - r:
            v *= (length - 1 - i) / r
        out.append(v)
    return out


def tone(freq, seconds, decay=6.0, attack=0.004, shape="sine", rate=EFFECT_RATE, glide=1.0, vibrato=0.0):
    """One note; `glide` is the frequency ratio reached at the end."""
    n = int(seconds * rate)
    env = envelope(n, attack, decay, rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq * (glide ** t)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * i / rate)
        phase += f / rate
        p = phase - math.floor(phase)
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:  # a soft organ: the first partials of a square
            v = math.sin(TAU * p) + 0.3 * math.sin(3 * TAU * p) + 0.15 * math.sin(5 * TAU * p)
        out.append(v * env[i])
    return out


def noise(seconds, rng, decay=20.0, attack=0.001, rate=EFFECT_RATE):
    n = int(seconds * rate)
    env = envelope(n, attack, decay, rate)
    return [rng.uniform() * env[i] for i in range(n)]


def lowpass(sound, cutoff, rate=EFFECT_RATE, end_cutoff=None):
    """A one-pole low-pass whose cut-off may slide to `end_cutoff`."""
    out = []
    y = 0.0
    n = len(sound)
    for i, x in enumerate(sound):
        c = cutoff if end_cutoff is None else cutoff * ((end_cutoff / cutoff) ** (i / max(1, n - 1)))
        k = 1.0 - math.exp(-TAU * c / rate)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(sound, cutoff, rate=EFFECT_RATE):
    low = lowpass(sound, cutoff, rate)
    return [x - l for x, l in zip(sound, low)]


def bandpass(sound, start, end, q=4.0, rate=EFFECT_RATE):
    """A state-variable band-pass sweeping from `start` to `end` Hz."""
    out = []
    low = band = 0.0
    n = len(sound)
    damp = 1.0 / q
    for i, x in enumerate(sound):
        f = start * ((end / start) ** (i / max(1, n - 1)))
        k = 2.0 * math.sin(math.pi * min(f, rate / 6.0) / rate)
        high = x - low - damp * band
        band += k * high
        low += k * band
        out.append(band)
    return out


def ring(freqs, seconds, decay, rate=EFFECT_RATE):
    """Inharmonic partials that ring out: metal."""
    out = silence(seconds, rate)
    for j, f in enumerate(freqs):
        mix(out, tone(f, seconds, decay=decay * (1.0 + 0.35 * j), attack=0.0005, rate=rate), gain=1.0 / (1 + j))
    return out


def thump(freq, seconds, drop=0.4, decay=14.0, rate=EFFECT_RATE):
    return tone(freq, seconds, decay=decay, attack=0.001, glide=drop, rate=rate)


def finish(sound, peak=0.7, fade=0.003, rate=EFFECT_RATE):
    """Normalises to `peak` and fades both ends so no clip starts or stops with a click."""
    top = max((abs(v) for v in sound), default=0.0)
    if top > 0:
        sound = [v * peak / top for v in sound]
    f = max(1, int(fade * rate))
    n = len(sound)
    for i in range(min(f, n)):
        sound[i] *= i / f
        sound[n - 1 - i] *= i / f
    return sound


def note(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# ---- effects -------------------------------------------------------------------------------

def click(rng, pitch=2400.0, length=0.05):
    out = silence(length)
    mix(out, tone(pitch, length, decay=90.0, attack=0.0005))
    mix(out, highpass(noise(0.012, rng, decay=300.0), 2000.0), gain=0.5)
    return finish(out)


def double_click(rng, a, b):
    out = silence(0.14)
    mix(out, click(rng, a, 0.05))
    mix(out, click(rng, b, 0.06), at=int(0.06 * EFFECT_RATE))
    return finish(out)


def whoosh(rng, start, end, length, gain_tone=0.0, tone_from=0.0, tone_to=0.0):
    n = noise(length, rng, decay=2.0, attack=length * 0.45)
    out = bandpass(n, start, end, q=3.0)
    if gain_tone:
        mix(out, tone(tone_from, length * 0.8, decay=8.0, attack=0.01, glide=tone_to / tone_from), gain=gain_tone)
    return finish(out, peak=0.6)


def chime(rng, notes, step=0.08, length=0.5, shape="sine", decay=7.0):
    out = silence(step * (len(notes) - 1) + length)
    for i, m in enumerate(notes):
        t = tone(note(m), length, decay=decay, shape=shape)
        mix(t, tone(note(m) * 2.0, length, decay=decay * 1.8), gain=0.25)
        mix(out, t, at=int(i * step * EFFECT_RATE), gain=1.0)
    return finish(out, peak=0.6)


def sword_hit(rng, body, metal):
    out = silence(0.35)
    mix(out, highpass(noise(0.12, rng, decay=40.0), 900.0), gain=0.9)
    mix(out, thump(body, 0.18, drop=0.5, decay=22.0), gain=0.8)
    mix(out, ring(metal, 0.35, decay=14.0), gain=0.35)
    return finish(out)


def soft_hit(rng, body):
    out = silence(0.22)
    mix(out, lowpass(noise(0.15, rng, decay=30.0), 1800.0), gain=1.0)
    mix(out, thump(body, 0.2, drop=0.45, decay=20.0), gain=0.9)
    return finish(out)


def blood(rng, cutoff):
    out = silence(0.3)
    n = noise(0.28, rng, decay=12.0, attack=0.01)
    mix(out, bandpass(n, cutoff, cutoff * 0.35, q=6.0))
    mix(out, thump(180.0, 0.15, drop=0.6, decay=25.0), gain=0.4)
    return finish(out, peak=0.55)


def block(rng, base):
    out = silence(0.45)
    mix(out, ring([base, base * 2.76, base * 5.40, base * 8.93], 0.45, decay=9.0))
    mix(out, highpass(noise(0.02, rng, decay=200.0), 3000.0), gain=0.6)
    return finish(out)


def crate_break(rng, cracks):
    out = silence(0.6)
    mix(out, thump(110.0, 0.25, drop=0.6, decay=16.0), gain=0.8)
    at = 0
    for i in range(cracks):
        crack = bandpass(noise(0.06, rng, decay=60.0), 1500 + 500 * i, 700, q=2.5)
        mix(out, crack, at=at, gain=0.9 - 0.12 * i)
        at += int((0.03 + 0.05 * ((rng.next() % 100) / 100.0)) * EFFECT_RATE)
    return finish(out)


def boom(rng, length=1.2, freq=70.0):
    out = silence(length)
    mix(out, lowpass(noise(length, rng, decay=3.5, attack=0.005), 900.0, end_cutoff=150.0), gain=1.0)
    mix(out, thump(freq, length * 0.7, drop=0.35, decay=5.0), gain=0.9)
    return finish(out, peak=0.75)


def stomp(rng):
    out = silence(0.5)
    mix(out, thump(90.0, 0.45, drop=0.4, decay=9.0))
    mix(out, lowpass(noise(0.3, rng, decay=14.0), 600.0), gain=0.6)
    return finish(out)


def coin(rng, a=83, b=88):
    out = silence(0.35)
    mix(out, tone(note(a), 0.07, decay=20.0, shape="square"))
    mix(out, tone(note(b), 0.28, decay=9.0, shape="square"), at=int(0.06 * EFFECT_RATE))
    return finish(lowpass(out, 6000.0), peak=0.5)


def roll_loop(rng):
    # a ratchet whose clicks divide the clip exactly, so the loop has no seam
    length = 0.8
    out = silence(length)
    clicks = 10
    step = len(out) // clicks
    for i in range(clicks):
        mix(out, click(rng, 1800.0 + (i % 2) * 500.0, 0.035), at=i * step, gain=0.8)
    return finish(out, peak=0.6, fade=0.0005)


def digit_count(rng):
    out = silence(0.4)
    for i in range(6):
        mix(out, tone(2000.0 + 120.0 * i, 0.03, decay=120.0, shape="square"), at=int(i * 0.06 * EFFECT_RATE))
    return finish(out, peak=0.45)


def footsteps(rng):
    out = silence(0.7)
    for at in (0.0, 0.35):
        step = lowpass(noise(0.12, rng, decay=35.0), 700.0)
        mix(step, thump(75.0, 0.12, drop=0.7, decay=30.0), gain=0.7)
        mix(out, step, at=int(at * EFFECT_RATE))
    return finish(out)


def die(rng):
    out = silence(0.9)
    mix(out, tone(note(62), 0.85, decay=3.0, shape="triangle", glide=0.45, vibrato=0.02))
    mix(out, tone(note(69), 0.6, decay=4.0, shape="sine", glide=0.5), gain=0.4)
    mix(out, thump(80.0, 0.3, drop=0.5, decay=10.0), at=int(0.5 * EFFECT_RATE), gain=0.7)
    return finish(out)


def meow(rng):
    n = int(0.55 * EFFECT_RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = 550.0 + 350.0 * math.sin(math.pi * min(1.0, t * 1.3))  # up, then down
        phase += f / EFFECT_RATE
        env = math.sin(math.pi * t) ** 0.6
        v = sum(math.sin(TAU * phase * h) / h for h in (1, 2, 3, 4))
        out.append(v * env)
    return finish(bandpass(out, 900.0, 1400.0, q=1.5), peak=0.55)


def shooting(rng):
    out = silence(0.25)
    mix(out, tone(1400.0, 0.2, decay=12.0, shape="square", glide=0.25))
    mix(out, highpass(noise(0.05, rng, decay=80.0), 1500.0), gain=0.5)
    return finish(lowpass(out, 5000.0), peak=0.5)


def flame(rng):
    length = 1.6
    n = noise(length, rng, decay=0.8, attack=0.15)
    out = lowpass(n, 700.0)
    crackle = [0.0] * len(out)
    for _ in range(14):
        at = rng.next() % len(out)
        mix(crackle, highpass(noise(0.01, rng, decay=400.0), 2500.0), at=at)
    mix(out, crackle, gain=0.5)
    return finish(out, peak=0.6, fade=0.05)


def door(rng):
    out = silence(1.0)
    creak = tone(130.0, 0.6, decay=2.0, attack=0.05, shape="saw", glide=1.35, vibrato=0.04)
    mix(out, lowpass(creak, 1200.0), gain=0.5)
    mix(out, thump(65.0, 0.4, drop=0.6, decay=10.0), at=int(0.6 * EFFECT_RATE))
    mix(out, lowpass(noise(0.3, rng, decay=12.0), 500.0), at=int(0.6 * EFFECT_RATE), gain=0.5)
    return finish(out)


def fire_door(rng):
    out = silence(1.0)
    mix(out, whoosh(rng, 300.0, 2500.0, 0.7), gain=0.8)
    mix(out, boom(rng, 0.7, 60.0), at=int(0.3 * EFFECT_RATE), gain=0.8)
    return finish(out)


def level_up_zoom(rng):
    out = whoosh(rng, 400.0, 4000.0, 0.45, gain_tone=0.5, tone_from=note(60), tone_to=note(72))
    out = out + [0.0] * int(0.4 * EFFECT_RATE)
    mix(out, chime(rng, [72, 76, 79, 84], step=0.06, length=0.4), at=int(0.35 * EFFECT_RATE))
    return finish(out, peak=0.6)


def get_exp(rng):
    out = silence(0.5)
    for i, m in enumerate((76, 79, 83, 88)):
        mix(out, tone(note(m), 0.18, decay=18.0, shape="triangle"), at=int(i * 0.05 * EFFECT_RATE))
    return finish(out, peak=0.5)


EFFECTS = {
    "MenuEffect/NormalMenuSelect": lambda r: click(r, 2600.0),
    "MenuEffect/OpenOverlayPanel": lambda r: whoosh(r, 500.0, 3500.0, 0.25),
    "MenuEffect/QuickShowNotice": lambda r: whoosh(r, 3000.0, 450.0, 0.22),
    "MenuEffect/WeaponLevelUp": lambda r: chime(r, [67, 71, 74, 79, 83], step=0.07, length=0.5, shape="organ"),
    "MenuEffect/changeRunes_sound": lambda r: chime(r, [81, 76, 84], step=0.09, length=0.45, decay=6.0),
    "MenuEffect/PageFlipClick": lambda r: double_click(r, 1500.0, 2100.0),
    "MenuEffect/EquipSoundEffect": lambda r: block(r, 620.0),
    "MenuEffect/OpenMenu": lambda r: whoosh(r, 700.0, 4200.0, 0.3, gain_tone=0.3, tone_from=note(72), tone_to=note(79)),
    "MenuEffect/OpenMenu_2": lambda r: chime(r, [79, 86], step=0.06, length=0.3, decay=10.0),
    "MenuEffect/SmallMenu_2": lambda r: click(r, 1900.0, 0.06),
    "MenuEffect/GetEXP": get_exp,
    "MenuEffect/digitcount": digit_count,
    "SoundEffect/Menu_Gain_Confirm": lambda r: chime(r, [72, 76, 79, 84], step=0.07, length=0.6),
    "SoundEffect/LevelUpZoom": level_up_zoom,
    "Spell/Stomp": stomp,
    "Coin_Pick_Sound": coin,
    "Roll1": roll_loop,
    "roll2": lambda r: chime(r, [76, 83], step=0.05, length=0.35, shape="triangle", decay=9.0),
    "QTE_Success": lambda r: chime(r, [67, 72, 76, 79, 84, 88], step=0.09, length=0.9, shape="organ", decay=4.0),
    "Footsteps_1-old1": footsteps,
    "Attack/Sword_Hit2": lambda r: sword_hit(r, 160.0, [1250.0, 3380.0]),
    "Attack/Sword_Hit3": lambda r: sword_hit(r, 140.0, [1410.0, 3720.0]),
    "Attack/Sword_Hit4": lambda r: sword_hit(r, 175.0, [1120.0, 3010.0]),
    "Attack/Sword_Hit5": lambda r: sword_hit(r, 150.0, [1560.0, 4090.0]),
    "Attack/Hit1": lambda r: soft_hit(r, 120.0),
    "Attack/Hit2": lambda r: soft_hit(r, 100.0),
    "Attack/Blood1": lambda r: blood(r, 1400.0),
    "Attack/Blood2": lambda r: blood(r, 1100.0),
    "Attack/Blood3": lambda r: blood(r, 1700.0),
    "Attack/Blood4": lambda r: blood(r, 900.0),
    "OrlenSound/Block_1": lambda r: block(r, 880.0),
    "OrlenSound/Block_2": lambda r: block(r, 790.0),
    "OrlenSound/Block_3": lambda r: block(r, 960.0),
    "Dead/Boy_Die_1": die,
    "VeshiSound/meow5": meow,
    "QVQuorinSound/Shooting": shooting,
    "enemy_drop_coin_1": lambda r: coin(r, 88, 93),
    "Environment/wood_crate_break1": lambda r: crate_break(r, 4),
    "Environment/wood_crate_break2": lambda r: crate_break(r, 5),
    "Environment/wood_crate_break3": lambda r: crate_break(r, 3),
    "OrlenSound/Flame_4S": flame,
    "FireExplosion6": lambda r: boom(r, 1.3, 65.0),
    "DoorOpenSound": door,
    "DoorFireOpen": fire_door,
}


# ---- music ---------------------------------------------------------------------------------

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]
HARMONIC = [0, 2, 3, 5, 7, 8, 11]

# per track: tonic (midi), scale, beats per minute, chord roots (scale degrees, one per bar),
# lead and bass timbres, and whether the drums play
TRACKS = {
    "Home_BGM": dict(tonic=60, scale=MAJOR, bpm=100, chords=[0, 5, 3, 4], lead="triangle", bass="sine", drums=False),
    "BGM/Overworld": dict(tonic=62, scale=MAJOR, bpm=132, chords=[0, 4, 5, 3], lead="square", bass="triangle", drums=True),
    "BGM/FirstJourney": dict(tonic=65, scale=DORIAN, bpm=120, chords=[0, 6, 3, 4], lead="organ", bass="triangle", drums=True),
    "BGM/Halloween": dict(tonic=57, scale=HARMONIC, bpm=110, chords=[0, 5, 3, 4], lead="saw", bass="square", drums=True),
    "BGM/ForestJungle": dict(tonic=64, scale=MINOR, bpm=140, chords=[0, 5, 6, 4], lead="triangle", bass="square", drums=True),
    "BGM/CrystalCave": dict(tonic=59, scale=MINOR, bpm=90, chords=[0, 3, 5, 4], lead="sine", bass="sine", drums=False),
}


def degree(scale, tonic, d):
    octave, step = divmod(d, len(scale))
    return tonic + 12 * octave + scale[step]


def music(name, rng):
    spec = TRACKS[name]
    rate = MUSIC_RATE
    beat = 60.0 / spec["bpm"]
    bars = len(spec["chords"])
    n = int(round(bars * 4 * beat * rate))
    out = [0.0] * n
    scale, tonic = spec["scale"], spec["tonic"]

    def at(beats):
        return int(round(beats * beat * rate)) % n

    # pads: the chord of each bar, held, soft
    for bar, root in enumerate(spec["chords"]):
        for k in (0, 2, 4):
            f = note(degree(scale, tonic - 12, root + k))
            pad = tone(f, 4 * beat, decay=0.6, attack=0.15, shape="sine", rate=rate)
            mix(out, pad, at=at(bar * 4), gain=0.10, wrap=True)
    # bass: root on each beat, the fifth on the off beats of the last two
    for bar, root in enumerate(spec["chords"]):
        for b in range(4):
            d = root + (4 if b in (1, 3) and bar % 2 else 0)
            f = note(degree(scale, tonic - 24, d))
            mix(out, tone(f, beat * 0.9, decay=4.0, attack=0.01, shape=spec["bass"], rate=rate), at=at(bar * 4 + b),
                gain=0.28, wrap=True)
    # lead: a walk over the scale that leans on the chord tones, in eighths, with rests
    pos = 7
    for bar, root in enumerate(spec["chords"]):
        for e in range(8):
            r = rng.next() % 100
            if r < 18 and e % 2 == 1:
                continue  # a rest
            if e % 4 == 0:
                pos = 7 + root + rng.pick([0, 2, 4])  # a chord tone on the strong eighths
            else:
                pos += rng.pick([-2, -1, -1, 1, 1, 2])
                pos = max(5, min(14, pos))
            length = beat * (0.9 if r > 80 else 0.45)
            f = note(degree(scale, tonic, pos - 7))
            mix(out, tone(f, length, decay=5.0, attack=0.008, shape=spec["lead"], rate=rate, vibrato=0.004),
                at=at(bar * 4 + e * 0.5), gain=0.22, wrap=True)
    # drums: kick on the beats, a noise hat on the off-beats, a snare on 2 and 4
    if spec["drums"]:
        for b in range(bars * 4):
            mix(out, thump(95.0, 0.18, drop=0.4, decay=20.0, rate=rate), at=at(b), gain=0.4, wrap=True)
            hat = highpass(noise(0.04, rng, decay=90.0, rate=rate), 4000.0, rate=rate)
            mix(out, hat, at=at(b + 0.5), gain=0.12, wrap=True)
            if b % 2 == 1:
                snare = bandpass(noise(0.12, rng, decay=30.0, rate=rate), 1800.0, 1200.0, q=1.2, rate=rate)
                mix(out, snare, at=at(b), gain=0.3, wrap=True)
    # soften the edges of the square and saw leads; filtered over two rounds of the loop so the
    # filter has settled when the kept round starts, and the seam stays smooth
    out = lowpass(out + out, 4500.0, rate=rate)[n:]
    top = max(abs(v) for v in out)
    return [v * 0.6 / top for v in out]


# ---- files ---------------------------------------------------------------------------------

def write_wav(path, samples, rate):
    path.parent.mkdir(parents=True, exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def listed_clips():
    text = LIST.read_text(encoding="utf-8")
    return re.findall(r'Clip\{"([^"]+)",\s*Use::(\w+)\}', text)


def main():
    clips = listed_clips()
    names = [n for n, _ in clips]
    recipes = set(EFFECTS) | set(TRACKS)
    missing = [n for n in names if n not in recipes]
    unused = sorted(recipes - set(names))
    if missing or unused:
        if missing:
            print("gen_sounds: no recipe for " + ", ".join(missing), file=sys.stderr)
        if unused:
            print("gen_sounds: recipes for names the list does not hold: " + ", ".join(unused), file=sys.stderr)
        return 1
    wanted = set()
    total = 0
    for name, use in clips:
        rng = Noise(seed_of(name))
        if use == "Music":
            samples, rate = music(name, rng), MUSIC_RATE
        else:
            samples, rate = EFFECTS[name](rng), EFFECT_RATE
        path = OUT / (name + ".wav")
        write_wav(path, samples, rate)
        wanted.add(path.resolve())
        total += path.stat().st_size
    for old in OUT.rglob("*.wav"):
        if old.resolve() not in wanted:
            old.unlink()
    print(f"gen_sounds: {len(clips)} clips, {total / 1e6:.2f} MB under {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
