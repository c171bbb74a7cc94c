# Sound effects and the ten background music loops, synthesised with numpy and
# encoded to MP3 with lame.
#
# The loops are rendered onto a circular buffer: notes that ring past the end
# are folded back onto the start and the reverb is a circular convolution, so
# the end of each track runs straight into its beginning.

import math
import os
import subprocess
import tempfile
import wave

import numpy as np

FX_RATE = 44100
MUSIC_RATE = 22050


# ---------------------------------------------------------------- output

def write_mp3(samples, rate, path, kbps):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = np.clip(samples, -1, 1)
    pcm = (pcm * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), wav, path], check=True)


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def one_pole_lowpass(x, cutoff, rate):
    """A gentle first-order low-pass, done in the frequency domain (circular,
    which is what the loops want anyway)."""
    f = np.fft.rfftfreq(len(x), 1 / rate)
    h = 1 / np.sqrt(1 + (f / cutoff) ** 2)
    return np.fft.irfft(np.fft.rfft(x) * h, len(x))


def highpass(x, cutoff, rate):
    f = np.fft.rfftfreq(len(x), 1 / rate)
    h = (f / cutoff) / np.sqrt(1 + (f / cutoff) ** 2)
    return np.fft.irfft(np.fft.rfft(x) * h, len(x))


def bandpass_noise(n, lo, hi, rate, rng):
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / rate)
    spectrum[(f < lo) | (f > hi)] = 0
    out = np.fft.irfft(spectrum, n)
    return out / (np.max(np.abs(out)) + 1e-9)


# ---------------------------------------------------------------- effects

def chaksu(rng):
    """A stone set down on a wooden board: a hard tick, a few short wooden
    resonances and a low knock of the board."""
    rate = FX_RATE
    t = np.arange(int(0.22 * rate)) / rate
    tick = bandpass_noise(len(t), 2500, 9000, rate, rng) * np.exp(-t / 0.0018)
    modes = sum(a * np.sin(2 * math.pi * f * t + p) * np.exp(-t / tau)
                for f, a, tau, p in ((1720, 0.55, 0.018, 0.3), (2630, 0.35, 0.012, 1.1),
                                     (3910, 0.22, 0.008, 2.0), (960, 0.25, 0.026, 0.7)))
    knock = 0.5 * np.sin(2 * math.pi * 190 * t) * np.exp(-t / 0.03) * (1 - np.exp(-t / 0.001))
    x = 0.8 * tick + modes + knock
    return normalise(x, 0.85)


def click(rng):
    rate = FX_RATE
    t = np.arange(int(0.06 * rate)) / rate
    x = np.sin(2 * math.pi * 2400 * t) * np.exp(-t / 0.006) + 0.4 * np.sin(2 * math.pi * 1200 * t) * np.exp(-t / 0.01)
    x += 0.25 * bandpass_noise(len(t), 3000, 8000, rate, rng) * np.exp(-t / 0.0015)
    return normalise(x, 0.6)


def bell(freq, dur, rate, decay=0.6, bright=1.0):
    t = np.arange(int(dur * rate)) / rate
    x = np.zeros_like(t)
    for ratio, amp, dk in ((1, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (3.01, 0.22 * bright, 0.4), (4.2, 0.12 * bright, 0.25)):
        x += amp * np.sin(2 * math.pi * freq * ratio * t) * np.exp(-t / (decay * dk))
    return x * (1 - np.exp(-t / 0.003))


def place(buf, x, start):
    end = min(len(buf), start + len(x))
    buf[start:end] += x[:end - start]


def success(rng):
    """A bright rising chime: right answer."""
    rate = FX_RATE
    buf = np.zeros(int(1.3 * rate))
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        place(buf, bell(f, 1.0, rate, decay=0.45) * (0.8 + 0.1 * k), int(k * 0.09 * rate))
    return normalise(buf, 0.7)


def fail(rng):
    """Two soft falling wooden tones: wrong or half right."""
    rate = FX_RATE
    buf = np.zeros(int(0.9 * rate))
    for k, f in enumerate((392.0, 311.13)):
        t = np.arange(int(0.55 * rate)) / rate
        x = (np.sin(2 * math.pi * f * t) + 0.3 * np.sin(2 * math.pi * 4 * f * t) * np.exp(-t / 0.02)) * np.exp(-t / 0.16)
        place(buf, x * (1 - np.exp(-t / 0.004)), int(k * 0.2 * rate))
    return normalise(buf, 0.65)


def buzzer(rng):
    """A short low double buzz: the move is not in the answer."""
    rate = FX_RATE
    buf = np.zeros(int(0.42 * rate))
    for k in range(2):
        t = np.arange(int(0.13 * rate)) / rate
        f = 150.0
        x = sum(np.sin(2 * math.pi * f * h * t) / h for h in range(1, 9))
        env = np.minimum(1, t / 0.008) * np.minimum(1, (t[-1] - t) / 0.02)
        place(buf, x * env, int(k * 0.17 * rate))
    return normalise(one_pole_lowpass(buf, 1400, rate), 0.42)


# ---------------------------------------------------------------- music

NOTE = {"C": 0, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "Gb": 6, "G": 7, "Ab": 8, "A": 9, "Bb": 10, "B": 11}
MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
}


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def env_adsr(n, rate, a, r):
    t = np.arange(n) / rate
    e = np.minimum(1, t / max(a, 1e-4))
    return e * np.minimum(1, (t[-1] - t) / max(r, 1e-4) + 1e-9)


def inst_pluck(f, dur, rate, bright=1.0):
    n = int((dur + 1.2) * rate)
    t = np.arange(n) / rate
    x = np.zeros(n)
    for k in range(1, 9):
        if f * k > rate / 2.2:
            break
        x += (bright ** (k - 1)) / k ** 1.4 * np.sin(2 * math.pi * f * k * t + 0.3 * k) * np.exp(-t * (1.6 + 1.4 * k))
    return x * (1 - np.exp(-t / 0.002))


def inst_kalimba(f, dur, rate):
    n = int(1.6 * rate)
    t = np.arange(n) / rate
    x = np.sin(2 * math.pi * f * t) * np.exp(-t / 0.5) + 0.25 * np.sin(2 * math.pi * f * 5.4 * t) * np.exp(-t / 0.05)
    return x * (1 - np.exp(-t / 0.002))


def inst_bell(f, dur, rate):
    return 0.8 * bell(f, 2.8, rate, decay=1.1, bright=0.6)


def inst_musicbox(f, dur, rate):
    n = int(1.8 * rate)
    t = np.arange(n) / rate
    x = np.sin(2 * math.pi * f * t) * np.exp(-t / 0.6) + 0.3 * np.sin(2 * math.pi * f * 3 * t) * np.exp(-t / 0.15)
    return x * (1 - np.exp(-t / 0.001))


def inst_flute(f, dur, rate, rng=None):
    n = int((dur + 0.3) * rate)
    t = np.arange(n) / rate
    vib = 1 + 0.004 * np.sin(2 * math.pi * 5 * t) * np.minimum(1, t / 0.4)
    ph = 2 * math.pi * f * np.cumsum(vib) / rate
    x = np.sin(ph) + 0.18 * np.sin(2 * ph) + 0.06 * np.sin(3 * ph)
    e = np.minimum(1, t / 0.09) * np.clip((dur + 0.3 - t) / 0.3, 0, 1)
    return x * e * 0.8


def inst_pad(freqs, dur, rate, attack=1.5, release=1.8):
    n = int((dur + release) * rate)
    t = np.arange(n) / rate
    x = np.zeros(n)
    for f in freqs:
        for det in (-0.12, 0.0, 0.11):
            ff = f * 2 ** (det / 12)
            x += np.sin(2 * math.pi * ff * t + det * 7) + 0.25 * np.sin(4 * math.pi * ff * t + det * 3)
    e = np.minimum(1, t / attack) * np.clip((dur + release - t) / release, 0, 1)
    return x * e / (3 * len(freqs))


def inst_bass(f, dur, rate):
    n = int((dur + 0.4) * rate)
    t = np.arange(n) / rate
    x = np.sin(2 * math.pi * f * t) + 0.25 * np.sin(4 * math.pi * f * t)
    e = np.minimum(1, t / 0.01) * np.exp(-t / max(0.4, dur * 0.8)) * np.clip((dur + 0.4 - t) / 0.4, 0, 1)
    return x * e


def inst_shaker(rate, rng):
    n = int(0.09 * rate)
    t = np.arange(n) / rate
    return bandpass_noise(n, 5000, 10000, rate, rng) * np.minimum(1, t / 0.01) * np.exp(-t / 0.025)


def inst_wood(f, rate):
    n = int(0.12 * rate)
    t = np.arange(n) / rate
    return np.sin(2 * math.pi * f * t) * np.exp(-t / 0.018) * (1 - np.exp(-t / 0.0005))


def inst_chirp(rate, rng):
    """A small bird call: a few quick falling whistles."""
    out = []
    for _ in range(rng.integers(2, 5)):
        n = int(rng.uniform(0.05, 0.09) * rate)
        t = np.arange(n) / rate
        f0 = rng.uniform(3000, 4200)
        f = f0 * (1 - 0.25 * t / t[-1])
        ph = 2 * math.pi * np.cumsum(f) / rate
        out.append(np.sin(ph) * np.sin(math.pi * t / t[-1]) ** 2)
        out.append(np.zeros(int(0.04 * rate)))
    return np.concatenate(out)


class Loop:
    """A circular mix buffer of whole bars."""

    def __init__(self, seconds, rate):
        self.rate = rate
        self.n = int(round(seconds * rate))
        self.buf = np.zeros(self.n)

    def add(self, x, at_seconds, gain):
        start = int(round(at_seconds * self.rate)) % self.n
        x = x * gain
        while len(x):
            take = min(len(x), self.n - start)
            self.buf[start:start + take] += x[:take]
            x = x[take:]
            start = 0


def reverb(x, rate, seconds, wet, rng):
    n = len(x)
    m = int(seconds * rate)
    t = np.arange(m) / rate
    ir = rng.standard_normal(m) * np.exp(-t / (seconds / 5))
    ir = one_pole_lowpass(np.concatenate([ir, np.zeros(n - m)]), 3000, rate)
    ir[:int(0.012 * rate)] *= np.linspace(0, 1, int(0.012 * rate))
    wetsig = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir), n)
    wetsig *= np.std(x) / (np.std(wetsig) + 1e-9)
    return x * (1 - wet) + wetsig * wet


TRACKS = [
    # name, key, mode, bpm, beats per bar, bars, progression (scale degrees), voices
    ("indie-folk-127573", "G", "major", 84, 4, 12, [0, 4, 5, 3], ("pluck_arp", "bass", "flute", "shaker")),
    ("nature-walk-124997", "D", "major", 76, 4, 12, [0, 3, 5, 4], ("kalimba_mel", "pad", "bass", "birds")),
    ("sakura-117030", "A", "minor", 66, 4, 10, [0, 5, 3, 4], ("koto_mel", "pad")),
    ("sedative-110241", "F", "lydian", 56, 4, 8, [0, 1, 0, 4], ("pad", "bell_sparse")),
    ("sinnesloschen-beam-117362", "E", "minor", 70, 4, 10, [0, 5, 2, 6], ("pad", "bell_arp", "bass")),
    ("solo-path-135972", "C", "major", 72, 4, 10, [0, 5, 3, 4], ("piano_mel", "bass")),
    ("the-beat-of-nature-122841", "D", "dorian", 90, 4, 12, [0, 3, 0, 6], ("kalimba_ost", "wood", "shaker", "bass")),
    ("the-cradle-of-your-soul-15700", "Eb", "major", 60, 3, 16, [0, 3, 4, 0], ("musicbox_mel", "pad")),
    ("uneven-111379", "B", "minor", 80, 5, 10, [0, 3, 5, 4], ("pluck_uneven", "bass", "pad")),
    ("where-the-light-is-15702", "A", "major", 64, 4, 10, [0, 4, 5, 3], ("pad", "bell_mel")),
]


def render_track(track, rng):
    name, key, mode, bpm, beats, bars, prog, voices = track
    rate = MUSIC_RATE
    beat = 60.0 / bpm
    bar = beat * beats
    total = bar * bars
    loop = Loop(total, rate)
    scale = MODES[mode]
    root = 48 + NOTE[key]  # the octave below middle C

    def degree(d, octave=0):
        o, i = divmod(d, 7)
        return root + 12 * (o + octave) + scale[i]

    def chord(d):
        return [degree(d), degree(d + 2), degree(d + 4)]

    # A pentatonic subset of the mode for the tunes: degrees 0 1 2 4 5 of the mode.
    penta = [0, 1, 2, 4, 5]
    if mode in ("minor", "dorian"):
        penta = [0, 2, 3, 4, 6]

    def tune_notes(octave):
        return [degree(d, octave) for d in penta] + [degree(penta[0] + 7, octave)]

    def melody(octave, rhythm_choices, rest=0.25):
        """A two-bar phrase, repeated with small changes through the track:
        A A' B A'' over each eight bars."""
        notes = tune_notes(octave)
        phrase = []
        pos, idx = 0.0, rng.integers(0, len(notes))
        while pos < 2 * beats - 1e-6:
            dur = float(rng.choice(rhythm_choices))
            dur = min(dur, 2 * beats - pos)
            if rng.random() > rest:
                idx = int(np.clip(idx + rng.integers(-2, 3), 0, len(notes) - 1))
                phrase.append((pos, dur, idx))
            pos += dur
        events = []
        for b in range(0, bars, 2):
            section = (b // 2) % 4
            for pos, dur, idx in phrase:
                i = idx
                if section == 1 and rng.random() < 0.3:
                    i = int(np.clip(idx + rng.choice([-1, 1]), 0, len(notes) - 1))
                if section == 2:
                    i = int(np.clip(idx + 2, 0, len(notes) - 1)) if rng.random() < 0.6 else idx
                events.append((b * bar + pos * beat, dur * beat, notes[i]))
        return events

    for v in voices:
        for b in range(bars):
            d = prog[b % len(prog)]
            t0 = b * bar
            c = chord(d)
            if v == "pad":
                loop.add(inst_pad([midi_freq(m + 12) for m in c], bar, rate), t0, 0.16)
            elif v == "bass":
                loop.add(inst_bass(midi_freq(c[0] - 12), bar * 0.9, rate), t0, 0.22)
                if beats >= 4:
                    loop.add(inst_bass(midi_freq(c[0] - 12), beat * 1.5, rate), t0 + beat * (beats // 2 + (beats % 2)), 0.12)
            elif v == "pluck_arp":
                pattern = [0, 1, 2, 1, 0, 2, 1, 2]
                for k in range(beats * 2):
                    m = c[pattern[k % 8]] + 12
                    loop.add(inst_pluck(midi_freq(m), beat / 2, rate, bright=0.7), t0 + k * beat / 2, 0.16)
            elif v == "pluck_uneven":
                # Five beats grouped three plus two.
                for k, m in zip((0, 1, 2, 3, 4), (c[0], c[1], c[2], c[0] + 12, c[1] + 12)):
                    loop.add(inst_pluck(midi_freq(m + 12), beat, rate, bright=0.65), t0 + k * beat, 0.17 if k in (0, 3) else 0.12)
            elif v == "bell_arp":
                for k in range(beats):
                    m = (c + [c[0] + 12])[k % 4] + 24
                    loop.add(inst_bell(midi_freq(m), beat, rate), t0 + k * beat, 0.05)
            elif v == "kalimba_ost":
                for k, m in enumerate([c[0], c[2], c[1] + 12, c[2]] * (beats // 2)):
                    loop.add(inst_kalimba(midi_freq(m + 24), beat / 2, rate), t0 + k * beat / 2, 0.13)
            elif v == "wood":
                for k in range(beats):
                    loop.add(inst_wood(880 if k % 2 == 0 else 660, rate), t0 + k * beat, 0.10 if k == 0 else 0.06)
            elif v == "shaker":
                for k in range(beats * 2):
                    loop.add(inst_shaker(rate, rng), t0 + k * beat / 2 + 0.008 * rng.standard_normal(), 0.04 if k % 2 else 0.025)
            elif v == "bell_sparse":
                if b % 2 == 0:
                    for k, m in enumerate(rng.choice(tune_notes(2), size=2, replace=False)):
                        loop.add(inst_bell(midi_freq(int(m)), bar, rate), t0 + beat * (1 + 2 * k), 0.07)
            elif v == "birds" and b % 3 == 1:
                loop.add(inst_chirp(rate, rng), t0 + rng.uniform(0, bar), 0.025)
        if v == "flute":
            for t, dur, m in melody(1, [1, 1, 2, 0.5], rest=0.35):
                loop.add(inst_flute(midi_freq(m), dur, rate), t, 0.10)
        elif v == "kalimba_mel":
            for t, dur, m in melody(2, [0.5, 1, 1, 1.5]):
                loop.add(inst_kalimba(midi_freq(m), dur, rate), t, 0.14)
        elif v == "koto_mel":
            for t, dur, m in melody(1, [0.5, 1, 1.5, 2], rest=0.2):
                loop.add(inst_pluck(midi_freq(m + 12), dur, rate, bright=0.6), t, 0.2)
        elif v == "piano_mel":
            for t, dur, m in melody(1, [1, 1, 2, 0.5], rest=0.2):
                loop.add(inst_pluck(midi_freq(m + 12), dur, rate, bright=0.5), t, 0.22)
        elif v == "musicbox_mel":
            for t, dur, m in melody(2, [1, 1, 0.5, 2], rest=0.15):
                loop.add(inst_musicbox(midi_freq(m), dur, rate), t, 0.14)
        elif v == "bell_mel":
            for t, dur, m in melody(2, [2, 1, 3], rest=0.3):
                loop.add(inst_bell(midi_freq(m), dur, rate), t, 0.09)

    x = reverb(loop.buf, rate, 2.4, 0.32, rng)
    x = one_pole_lowpass(x, 4200, rate)
    x = highpass(x, 40, rate)
    x -= x.mean()
    # Quiet: an even loudness across the ten tracks, with the peaks well below full scale.
    x *= 0.09 / (np.sqrt(np.mean(x * x)) + 1e-9)
    peak = np.max(np.abs(x))
    if peak > 0.6:
        x *= 0.6 / peak
    return x


# Effects are matched by their loudest 25 ms, which is what the ear judges in a sound this
# short; the peak stays below full scale.
EFFECT_LOUDNESS = 0.14  # RMS over the loudest 25 ms, about -17 dBFS
EFFECT_PEAK = 0.95
FADE_OUT = 0.004


def finish_effect(x, rate):
    """Starts on the first sample that sounds, ends in a short fade, and is set to the effects'
    common loudness."""
    loud = np.flatnonzero(np.abs(x) > 1e-3 * np.max(np.abs(x)))
    if len(loud):
        x = x[loud[0]:]
    n = int(FADE_OUT * rate)
    x = x.copy()
    x[-n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, n))
    w = int(0.025 * rate)
    power = np.convolve(x * x, np.ones(w) / w, mode="valid") if len(x) > w else [np.mean(x * x)]
    x *= EFFECT_LOUDNESS / (math.sqrt(np.max(power)) + 1e-9)
    peak = np.max(np.abs(x))
    return x * (EFFECT_PEAK / peak) if peak > EFFECT_PEAK else x


def make_all(out, rng):
    effects = {
        "chaksu_sound.mp3": chaksu,
        "success.mp3": success,
        "fail.mp3": fail,
        "buzzer_1.mp3": buzzer,
        "click.mp3": click,
    }
    for name, fn in effects.items():
        write_mp3(finish_effect(fn(rng), FX_RATE), FX_RATE, os.path.join(out, "sound", name), 64)
    for track in TRACKS:
        # Each track has its own generator, so tuning one leaves the others as they are.
        trng = np.random.default_rng(int(rng.integers(0, 2 ** 31)))
        x = render_track(track, trng)
        write_mp3(x, MUSIC_RATE, os.path.join(out, "sound", "background", track[0] + ".mp3"), 48)
