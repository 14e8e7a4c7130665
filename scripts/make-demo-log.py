#!/usr/bin/env python3
"""Writes the demo spot log of data/: a full day of spots of the six call
signs of the demo settings and of many other stations. Deterministic, so the
committed log and the golden screen stay in step."""
import math
import random
import sys

listed = ["QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"]
# Hours around which each listed station is heard best, and how well.
openings = [(7, -4), (10, 6), (13, -16), (16, 2), (19, -9), (22, -20)]
grids = ["JO01", "IO91", "FN31", "PM95", "QF56", "KP20", "EM12", "GG87"]

rng = random.Random(17)
others = ["Q%s%d%s" % (rng.choice("ABCDEFGHJKLMNPRSTUVW"), rng.randint(0, 9),
                       "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randint(2, 3))))
          for _ in range(40)]

records = []
for minute in range(0, 24 * 60, 2):
    for station, (peak, best) in zip(listed, openings):
        distance = min(abs(minute / 60 - peak), 24 - abs(minute / 60 - peak))
        if distance < 3.5 and rng.random() < 0.35:
            snr = round(best - 4 * distance + rng.gauss(0, 2.5) + 2 * math.sin(minute / 17))
            records.append((minute, station, snr))
    if rng.random() < 0.45:
        snr = round(rng.gauss(-12, 7))
        records.append((minute, rng.choice(others), snr))

out = sys.stdout
out.write("Velkaro demo spot log\r\n")
for minute, station, snr in records:
    freq = "%.3f" % rng.choice([7.074, 10.136, 14.074, 18.100, 21.074])
    out.write("%s,%s,%02d:%02d,FT8,%d,%s\r\n" % (station, freq, minute // 60, minute % 60, snr, rng.choice(grids)))
