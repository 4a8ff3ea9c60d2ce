#!/usr/bin/env python3
"""Prints the sounds heard in a WAV file, one line each: its onset and its end in seconds.

Reads the RIFF chunks itself: OpenAL Soft's wave writer writes WAVE_FORMAT_EXTENSIBLE, which
Python's wave module refuses. 16-bit PCM and 32-bit float samples, any number of channels. A sound
is a stretch of samples above the threshold; one ends after 40 ms below it.

usage: wave_onsets.py FILE [SECONDS_FROM]   (sounds before SECONDS_FROM are left out)
"""
import struct
import sys

THRESHOLD = 0.01
GAP = 0.040


def read_wave(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a RIFF WAVE file")
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", body, 0)
            bits = struct.unpack_from("<H", body, 14)[0]
            if tag == 0xFFFE:  # WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes
                tag = struct.unpack_from("<H", body, 24)[0]
            fmt = (tag, channels, rate, bits)
        elif kind == b"data":
            samples = body  # a writer still running may leave the size short: take what is there
            if size == 0 or size > len(data) - at - 8:
                samples = data[at + 8:]
        at += 8 + size + (size & 1)
    if fmt is None or samples is None:
        sys.exit(f"{path}: no fmt or no data chunk")
    tag, channels, rate, bits = fmt
    if (tag, bits) == (1, 16):
        count = len(samples) // 2
        values = [v / 32768.0 for v in struct.unpack_from(f"<{count}h", samples)]
    elif (tag, bits) == (3, 32):
        count = len(samples) // 4
        values = list(struct.unpack_from(f"<{count}f", samples))
    else:
        sys.exit(f"{path}: format {tag} with {bits} bits is not read here")
    frames = len(values) // channels
    loudest = [max(abs(values[i * channels + c]) for c in range(channels)) for i in range(frames)]
    return rate, loudest


def sounds(rate, loudest):
    found, start, quiet = [], None, 0
    gap = int(GAP * rate)
    for i, level in enumerate(loudest):
        if level > THRESHOLD:
            if start is None:
                start = i
            quiet = 0
            end = i
        elif start is not None:
            quiet += 1
            if quiet > gap:
                found.append((start, end))
                start = None
    if start is not None:
        found.append((start, end))
    return [(s / rate, e / rate) for s, e in found]


def main():
    rate, loudest = read_wave(sys.argv[1])
    since = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
    for onset, end in sounds(rate, loudest):
        if onset >= since:
            print(f"{onset:.4f} {end:.4f}")


main()
