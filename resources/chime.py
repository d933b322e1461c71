#!/usr/bin/env python3
"""Writes the default reminder melody: three rising bell tones, as a mono WAV.

    python3 resources/chime.py chime.wav
    lame --quiet -m m -b 64 --noreplaygain chime.wav resources/data/eat.mp3
"""
import math
import struct
import sys
import wave

RATE = 22050
NOTES = [(880.0, 0.0), (1318.5, 0.35), (1760.0, 0.7)]  # frequency, start in seconds
LENGTH = 1.8


def sample(t):
    value = 0.0
    for frequency, start in NOTES:
        if t >= start:
            u = t - start
            envelope = math.exp(-u * 3.0) * min(1.0, u / 0.005)
            value += envelope * (math.sin(2 * math.pi * frequency * u)
                                 + 0.3 * math.sin(2 * math.pi * 2 * frequency * u))
    return int(max(-1.0, min(1.0, value * 0.3)) * 32767)


def main(path):
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = (sample(i / RATE) for i in range(int(RATE * LENGTH)))
        out.writeframes(b''.join(struct.pack('<h', s) for s in frames))


if __name__ == '__main__':
    main(sys.argv[1])
