#!/usr/bin/env python3
"""The harmonic levels of a sound file of formkurve-export --wav, beside the driven output's
Fourier coefficients computed another way (mpmath quadrature, 30 digits, the period split where
the input crosses the curve's kinks and jumps).

    scripts/klang_spektrum.py FILE.wav --curve 7 --amplitude 0.8 --offset 0.2 [--input cos]
                                        [--frequency 220] [--orders 12]

Only the standard library and mpmath (Debian python3-mpmath). The WAV is read with the
standard library's wave module; the spectrum is the DFT at each harmonic over whole
repetitions of the sound between its fades. Curves: 1 (y = x), 5 (sign), 6 (comparator at 0.5),
7 (limiter at ±0.5).
"""
import argparse
import math
import struct
import wave

import mpmath as mp

KURVEN = {
    1: (lambda u: u, []),
    5: (lambda u: mp.sign(u), [0]),
    6: (lambda u: 1 if u >= 0.5 else 0, [0.5]),
    7: (lambda u: max(-0.5, min(0.5, u)), [-0.5, 0.5]),
}


def referenz(kurve, sinus, a, b, ordnungen):
    """a[n], b[n] and |c_n| of f(B + A·sin φ) (or cos φ), n = 0 … ordnungen."""
    mp.mp.dps = 30
    f, knicke = KURVEN[kurve]
    a, b = mp.mpf(a), mp.mpf(b)
    zwei_pi = 2 * mp.pi
    schnitte = {mp.mpf(0), zwei_pi}
    for x in knicke:
        r = (x - b) / a
        if abs(r) < 1:
            if sinus:
                phis = [mp.asin(r), mp.pi - mp.asin(r)]
            else:
                phis = [mp.acos(r), -mp.acos(r)]
            schnitte.update(p % zwei_pi for p in phis)
    punkte = sorted(schnitte)
    s = mp.sin if sinus else mp.cos
    y = lambda phi: f(b + a * s(phi))
    ergebnis = []
    for n in range(ordnungen + 1):
        an = sum(mp.quad(lambda p: y(p) * mp.cos(n * p), [x0, x1])
                 for x0, x1 in zip(punkte, punkte[1:])) / mp.pi
        bn = sum(mp.quad(lambda p: y(p) * mp.sin(n * p), [x0, x1])
                 for x0, x1 in zip(punkte, punkte[1:])) / mp.pi
        ergebnis.append((an / 2 if n == 0 else an, bn))
    return ergebnis


def wav_lesen(datei):
    with wave.open(datei, 'rb') as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != 44100:
            raise SystemExit(f'{datei}: not 16-bit mono at 44.1 kHz')
        rohdaten = w.readframes(w.getnframes())
    return struct.unpack(f'<{len(rohdaten) // 2}h', rohdaten)


def harmonische(pcm, f0, ordnungen):
    """Cosine and sine parts of each harmonic in LSB, over whole repetitions between the fades."""
    wiederholung = 44100 // math.gcd(44100, f0)
    von = -(-441 // wiederholung) * wiederholung
    anzahl = (len(pcm) - 441 - von) // wiederholung * wiederholung
    if anzahl <= 0:
        raise SystemExit('the sound is too short for a whole repetition between its fades')
    teile = []
    for n in range(ordnungen + 1):
        c = s = 0.0
        for k in range(von, von + anzahl):
            phase = 2 * math.pi * ((n * f0 * k) % 44100) / 44100
            c += pcm[k] * math.cos(phase)
            s += pcm[k] * math.sin(phase)
        faktor = (1 if n == 0 else 2) / anzahl
        teile.append((c * faktor, s * faktor))
    return teile, anzahl


def db(x):
    return 20 * math.log10(x) if x > 0 else float('-inf')


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument('wav')
    p.add_argument('--curve', type=int, choices=sorted(KURVEN), required=True)
    p.add_argument('--input', choices=['sin', 'cos'], default='sin')
    p.add_argument('--amplitude', type=str, default='1')
    p.add_argument('--offset', type=str, default='0')
    p.add_argument('--frequency', type=int, default=220)
    p.add_argument('--orders', type=int, default=12)
    o = p.parse_args()

    pcm = wav_lesen(o.wav)
    gemessen, anzahl = harmonische(pcm, o.frequency, o.orders)
    soll = referenz(o.curve, o.input == 'sin', mp.mpf(o.amplitude), mp.mpf(o.offset), o.orders)
    print(f'{o.wav}: {len(pcm)} samples; spectrum over {anzahl} samples between the fades')
    print(f'reference DC a0 = {mp.nstr(soll[0][0], 12)} (left out of the sound: '
          f'{gemessen[0][0]:+.3f} LSB measured)')
    c1 = math.hypot(*gemessen[1]) if o.orders >= 1 else 0
    print(' n |  WAV |c_n|·16384 |  reference |c_n| | WAV − ref (LSB) |  dBFS  | dB re n=1'
          ' | reference a[n], b[n]')
    for n in range(1, o.orders + 1):
        ist = math.hypot(*gemessen[n])
        an, bn = soll[n]
        ref = float(mp.sqrt(an**2 + bn**2))
        print(f'{n:2d} | {ist:17.3f} | {ref:16.10f} | {ist - ref * 16384:+15.3f} |'
              f' {db(ist / 32768):6.1f} | {db(ist / c1) if c1 else float("nan"):8.1f}'
              f' | {mp.nstr(an, 12)}, {mp.nstr(bn, 12)}')


if __name__ == '__main__':
    main()
