#!/usr/bin/env python3
"""Writes root/photoSound.wav: a short two-click camera shutter, synthesised from noise."""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050


def click(length, decay, tone):
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        envelope = math.exp(-t / decay)
        out.append(envelope * (0.7 * random.uniform(-1, 1) + 0.3 * math.sin(2 * math.pi * tone * t)))
    return out


def main():
    random.seed(7)
    samples = click(0.04, 0.008, 2200) + [0.0] * int(RATE * 0.05) + click(0.06, 0.012, 1500)
    path = Path(__file__).resolve().parent / "root" / "photoSound.wav"
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 26000)) for s in samples))


if __name__ == "__main__":
    main()
