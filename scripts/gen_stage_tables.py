#!/usr/bin/env python3
"""Writes the stage tables that the game knows only by their shape:

  src/battle/enemies/NormalEnemyStatRows.h  level, max HP and attack of every stage of the 14 normal areas
  src/data/stages/NormalWaveRows.h        the enemy rows of every room of the 14 normal maps

Both are made once from the rules below and committed as data; run again only to change a rule
(the same seed gives the same rows). Every row that is known exactly stands here as it is: the
attack rules, area 13's hit-point rule, the anchor and irregular rows, the intro rooms and the
rooms quoted for each map. The rest is authored within the known shape: row lengths, how often
each enemy stands in each weather variant, and how the rooms of a block of five relate. The
script checks every one of those rules before it writes anything.

Usage: scripts/gen_stage_tables.py [--check]   (--check compares with the committed files)
"""
import math
import pathlib
import random
import sys
from collections import Counter
from fractions import Fraction as F

ROOT = pathlib.Path(__file__).resolve().parent.parent
STATS_OUT = ROOT / "src/battle/enemies/NormalEnemyStatRows.h"
WAVES_OUT = ROOT / "src/data/stages/NormalWaveRows.h"
SEED = 20240611

# --------------------------------------------------------------------------------------------
# Enemy statistics of the normal areas
# --------------------------------------------------------------------------------------------

BOSS_STAGES = (10, 20, 30, 40)


def band(s):
    """Band factor of the step that reaches stage s."""
    return 1 if s <= 4 else 2 if s <= 14 else 3 if s <= 24 else 4 if s <= 34 else 5


def band_sum(s):
    return sum(band(t) for t in range(2, s + 1))


def round_half_up(x):
    return math.floor(F(x) + F(1, 2))


def attack_multiplier(s):
    return F(1) if s <= 10 else F(105, 100) if s <= 20 else F(110, 100)


def hp_multiplier(s):
    return F(1) if s <= 10 else F(11, 10) if s <= 20 else F(115, 100)


# area: (attack at stage 1, whole step per band 1..5)
BAND_STEP_ATTACK = {2: (177, (1, 2, 3, 4, 5)), 3: (222, (2, 5, 7, 9, 11)), 4: (272, (3, 5, 8, 10, 13))}
# area: (attack at stage 1, step per band factor)
LINEAR_ATTACK = {6: (527, 4), 7: (686, 5), 8: (866, 6), 9: (1068, 7), 12: (1801, 11), 13: (2088, 12),
                 14: (2397, 14)}
# areas whose steps take two sizes: (attack at stage 1, smaller step per band factor, band
# factors of the larger steps), chosen so that stage 40 lands on 873 and 2985
TWO_SIZE_ATTACK = {5: (389, 3, 36), 11: (1536, 9, 71)}


def pick_steps_with_band_sum(total, rng):
    while True:
        stages = list(range(2, 41))
        rng.shuffle(stages)
        chosen, acc = set(), 0
        for s in stages:
            if acc + band(s) <= total:
                chosen.add(s)
                acc += band(s)
        if acc == total:
            return chosen


def attack_rows(area, rng):
    if area in BAND_STEP_ATTACK:
        a1, steps = BAND_STEP_ATTACK[area]
        out = [a1]
        for s in range(2, 41):
            out.append(out[-1] + steps[band(s) - 1])
        return out
    if area in LINEAR_ATTACK:
        a1, t = LINEAR_ATTACK[area]
        return [round_half_up((a1 + t * band_sum(s)) * attack_multiplier(s)) for s in range(1, 41)]
    if area == 1:
        # no bands: 11 steps of 3 and 28 of 2 take 61 to 150
        steps = [3] * 11 + [2] * 28
        rng.shuffle(steps)
        out = [61]
        for d in steps:
            out.append(out[-1] + d)
        return out
    if area == 10:
        # the linear rule of 1291 and 8 up to stage 14, then one point more at every step
        base = [1291]
        for s in range(2, 41):
            base.append(base[-1] + 8 * band(s) + (1 if s >= 15 else 0))
    else:
        a1, small, extra = TWO_SIZE_ATTACK[area]
        big = pick_steps_with_band_sum(extra, rng)
        base = [a1]
        for s in range(2, 41):
            base.append(base[-1] + band(s) * (small + (1 if s in big else 0)))
    return [round_half_up(b * attack_multiplier(s)) for s, b in zip(range(1, 41), base)]


ANCHOR_STAGES = (1, 9, 10, 19, 20, 29, 30, 39, 40)
HP_ANCHORS = {
    1: (200, 310, 120, 499, 380, 1052, 700, 2039, 1300),
    2: (474, 667, 350, 1181, 850, 1871, 1600, 3274, 2800),
    3: (628, 860, 700, 1504, 1200, 2402, 1600, 4271, 3800),
    4: (1214, 1828, 1300, 3048, 2500, 5082, 3800, 8478, 5200),
    5: (1811, 2600, 1800, 4088, 3000, 6427, 4000, 10100, 7000),
    6: (2266, 2737, 2500, 5107, 6000, 10524, 12000, 20395, 20000),
    7: (3063, 3718, 4000, 6806, 8000, 13744, 16000, 26282, 30000),
    8: (4489, 5874, 8000, 9546, 12000, 17189, 22000, 30526, 40000),
    9: (5534, 6733, 10000, 12090, 22000, 23821, 35000, 44712, 50000),
    10: (6194, 7750, 10000, 15099, 18000, 31537, 40000, 60830, 65000),
    11: (7485, 9505, 15000, 18851, 30000, 39686, 60000, 76710, 85000),
    12: (10439, 13382, 20000, 26645, 35000, 57320, 70000, 114013, 130000),
    13: (10386, 12486, 12966, 23085, 24537, 45754, 48698, 83819, 88649),
    14: (16120, 16301, 17000, 36534, 36000, 83406, 100000, 167959, 160000),
}
# rows that stand as they are: area 1's slow start up to 400 at stage 16 and the rows that break
# the rise
HP_FIXED = {
    1: {2: 220, 3: 240, 4: 260, 5: 280, 6: 280, 7: 300, 8: 300, 16: 400},
    2: {22: 1415, 23: 1309},
    3: {22: 1803, 23: 1669},
    8: {2: 5073, 3: 5133, 4: 5199},
    14: {2: 12292},
}
# areas that grow by a nearly fixed ratio per stage: (stage 1, ratio)
GEOMETRIC_HP = {4: (1214, 1.05246), 5: (1811, 1.046269)}
# the rise from stage 9 to 11 as a multiple of the step from 8 to 9; 19 to 21 and 29 to 31 follow
JUMP_AFTER_10 = {6: 4.8, 7: 5.2, 8: 4.6, 9: 5.5, 10: 5.0, 11: 5.6, 12: 4.9, 14: 5.3}
JUMP_AFTER_20 = 3.0
RISE_29_TO_31 = 2.1


def fill_segment(hp, s0, s1, weight):
    """Stages between two known ones, each step in proportion to weight(stage reached)."""
    total = hp[s1] - hp[s0]
    ws = [weight(s) for s in range(s0 + 1, s1 + 1)]
    acc = 0
    for i, s in enumerate(range(s0 + 1, s1)):
        acc += ws[i]
        hp[s] = hp[s0] + round_half_up(F(total) * F(acc) / F(sum(ws)))


def area13_hp():
    b = {1: 10386}
    for s in range(1, 40):
        b[s + 1] = b[s] + band(s + 1) * (80 + 20 * (s - 1))
    return [round_half_up(b[s] * hp_multiplier(s)) for s in range(1, 41)]


def hp_rows(area):
    if area == 13:
        return area13_hp()
    anchors = dict(zip(ANCHOR_STAGES, HP_ANCHORS[area]))
    hp = {s: v for s, v in anchors.items() if s not in BOSS_STAGES}
    hp.update(HP_FIXED.get(area, {}))
    if area in GEOMETRIC_HP:
        h1, r = GEOMETRIC_HP[area]
        for s in range(1, 41):
            if s not in hp and s not in BOSS_STAGES:
                hp[s] = round(h1 * r ** (s - 1))
    elif area <= 3:
        # one curve that runs on through the boss stages; the steps follow the attack's bands
        # (area 1 rises slowly up to stage 16 and takes bands only after it)
        def grow(s):
            return band(s) * (20 + s)
        curve = dict(hp)
        known = sorted(curve)
        for s0, s1 in zip(known, known[1:]):
            if s1 - s0 > 1:
                fill_segment(curve, s0, s1, grow)
        hp = curve
    else:
        # area 13's shape: steps that grow within each band, a jump after the boss stages 10 and
        # 20 and none after 30
        def grow(s):
            return band(s) * (2 + s)
        start = max(HP_FIXED.get(area, {1: 0}))
        fill_segment(hp, start, 9, grow)
        for first, jump, last in ((11, JUMP_AFTER_10[area], 19), (21, JUMP_AFTER_20, 29), (31, RISE_29_TO_31, 39)):
            before = hp[first - 2] - hp[first - 3]
            hp[first] = hp[first - 2] + round(before * jump)
            fill_segment(hp, first, last, grow)
    for s in BOSS_STAGES:
        hp[s] = anchors[s]
    return [hp[s] for s in range(1, 41)]


def normal_stat_rows(rng):
    rows = []
    for area in range(1, 15):
        atk = attack_rows(area, rng)
        hp = hp_rows(area)
        rows += [(area * 1000 + s, s, hp[s - 1], atk[s - 1]) for s in range(1, 41)]
    return rows


# rises that are allowed to fall: (area, stage that falls below the stage before)
HP_BREAKS = {(2, 23), (3, 23), (14, 2)}
BOSS_BELOW_BEFORE = {(a, s) for a in range(1, 6) for s in BOSS_STAGES} | {(6, 10), (6, 40), (14, 20), (14, 40)}


def check_stat_rows(rows):
    by_area = {a: rows[(a - 1) * 40:a * 40] for a in range(1, 15)}
    for area, r in by_area.items():
        hp = {s: x[2] for s, x in zip(range(1, 41), r)}
        atk = {s: x[3] for s, x in zip(range(1, 41), r)}
        for s, v in zip(ANCHOR_STAGES, HP_ANCHORS[area]):
            assert hp[s] == v, (area, s)
        for s, v in HP_FIXED.get(area, {}).items():
            assert hp[s] == v, (area, s)
        plain = [s for s in range(1, 41) if s not in BOSS_STAGES]
        for a, b in zip(plain, plain[1:]):
            assert hp[b] >= hp[a] or (area, b) in HP_BREAKS, (area, b)
            assert atk[b] > atk[a], (area, b)
        for s in BOSS_STAGES:
            assert hp[s] % 10 == 0 or area == 13
            assert (hp[s] < hp[s - 1]) == ((area, s) in BOSS_BELOW_BEFORE), (area, s)
        if area in GEOMETRIC_HP:
            h1, ratio = GEOMETRIC_HP[area]
            tolerance = 5 if area == 4 else 1
            # the anchors themselves stray a little further (area 4 at stage 39, area 5 at 29)
            for s in plain:
                assert s in ANCHOR_STAGES or abs(hp[s] - h1 * ratio ** (s - 1)) <= tolerance, (area, s)
        if area >= 6:
            ratio_10 = (hp[11] - hp[9]) / (hp[9] - hp[8])
            ratio_20 = (hp[21] - hp[19]) / (hp[19] - hp[18])
            assert 4.4 <= ratio_10 <= 5.8 and 2.9 <= ratio_20 <= 3.1, area
        if area == 1:
            assert all(0 <= hp[b] - hp[a] <= 20 * (b - a) for a, b in zip(plain, plain[1:]) if b <= 16)
            assert all(atk[s + 1] - atk[s] in (2, 3) for s in range(1, 40))
    assert max(x[2] for x in rows) == 167959 and max(rows, key=lambda x: x[2])[0] == 14039
    assert max(x[3] for x in rows) == 4531 and max(rows, key=lambda x: x[3])[0] == 14040
    ends = {5: (389, 873), 10: (1291, 2531), 11: (1536, 2985), 1: (61, 150)}
    for area, (first, last) in ends.items():
        assert (by_area[area][0][3], by_area[area][39][3]) == (first, last), area


# --------------------------------------------------------------------------------------------
# Wave rows of the normal maps
# --------------------------------------------------------------------------------------------

COMBAT_ROOMS = list(range(1, 21)) + list(range(26, 46))
BLOCKS = [1, 6, 11, 16, 26, 31, 36, 41]  # first room index of each block of five
LONG_ROOM_06 = {1, 2}
WIDE_MAPS = {1, 2, 3, 4, 5, 9, 13, 14}  # rows of six to nine; the other maps have six everywhere


def row_length(area, n):
    if n == 0:
        return 0
    if area not in WIDE_MAPS:
        return 6
    if n == 6:
        return 7 if area in LONG_ROOM_06 else 6
    if 11 <= n <= 15:
        return 7
    if 16 <= n <= 20 or 36 <= n <= 40:
        return 8
    if 41 <= n <= 45:
        return 9
    return 6


# how often each enemy stands in the 40 combat rows of a map and weather variant
COUNTS = {
    (800001, 0): {60001: 169, 60006: 5, 60008: 27, 60009: 15, 61078: 50, 61086: 15},
    (800001, 1): {60011: 102, 60012: 78, 60017: 15, 60019: 15, 61083: 71},
    (800001, 2): {60005: 103, 60008: 46, 60009: 37, 60016: 1, 60019: 15, 61086: 79},
    (800001, 3): {60009: 12, 60016: 49, 60019: 69, 61042: 101, 61078: 15, 61083: 35},
    (800002, 0): {61086: 60, 61088: 140, 61089: 46, 61093: 35},
    (800002, 1): {60012: 52, 61088: 119, 61097: 95, 61104: 15},
    (800002, 2): {61021: 40, 61086: 95, 61089: 41, 61102: 105},
    (800002, 3): {60012: 40, 61088: 99, 61089: 10, 61091: 42, 61093: 85, 61104: 5},
    (800003, 0): {61040: 50, 61044: 60, 61164: 155, 61166: 15},
    (800003, 1): {61067: 140, 61081: 50, 61104: 10, 61114: 40, 61165: 40},
    (800003, 2): {61040: 60, 61044: 40, 61164: 100, 61165: 80},
    (800003, 3): {61044: 10, 61104: 5, 61114: 40, 61164: 90, 61165: 45, 61166: 90},
    (800004, 0): {61022: 85, 61055: 145, 61073: 15, 61143: 35},
    (800004, 1): {60008: 50, 61104: 10, 61131: 115, 61140: 90, 61143: 15},
    (800004, 2): {60009: 25, 61055: 135, 61140: 45, 61143: 15, 61165: 60},
    (800004, 3): {61022: 10, 61073: 45, 61104: 5, 61131: 80, 61140: 20, 61143: 75, 61165: 45},
    (800005, 0): {60004: 15, 61065: 170, 61120: 70, 61181: 25},
    (800005, 1): {61020: 35, 61094: 60, 61104: 15, 61120: 25, 61157: 145},
    (800005, 2): {61065: 95, 61074: 55, 61120: 75, 61157: 5, 61181: 50},
    (800005, 3): {60004: 20, 61020: 40, 61074: 55, 61104: 5, 61120: 45, 61157: 115},
    (800006, 0): {60009: 25, 61174: 75, 61175: 60, 61177: 55, 61197: 25},
    (800006, 1): {61097: 45, 61104: 15, 61174: 145, 61194: 35},
    (800006, 2): {60009: 35, 61097: 20, 61174: 40, 61175: 50, 61177: 25, 61197: 50, 61199: 20},
    (800006, 3): {61097: 37, 61104: 5, 61174: 100, 61175: 20, 61177: 20, 61194: 40, 61199: 18},
    (800007, 0): {61022: 30, 61108: 45, 61187: 10, 61189: 140, 61191: 15},
    (800007, 1): {61022: 5, 61104: 15, 61108: 10, 61187: 115, 61189: 50, 61195: 45},
    (800007, 2): {61022: 50, 61108: 50, 61140: 40, 61187: 5, 61189: 95},
    (800007, 3): {61104: 5, 61108: 15, 61140: 60, 61187: 100, 61189: 40, 61191: 20},
    (800008, 0): {61198: 50, 61201: 15, 61205: 155, 61206: 20},
    (800008, 1): {61104: 15, 61198: 65, 61200: 74, 61203: 35, 61205: 46, 61206: 5},
    (800008, 2): {61198: 55, 61200: 5, 61203: 15, 61205: 80, 61206: 40, 61209: 45},
    (800008, 3): {61104: 5, 61198: 20, 61200: 80, 61201: 35, 61203: 10, 61205: 35, 61209: 55},
    (800009, 0): {60017: 10, 60019: 35, 61231: 115, 61234: 70, 61243: 50},
    (800009, 1): {61040: 61, 61073: 40, 61104: 15, 61143: 10, 61231: 70, 61234: 84},
    (800009, 2): {60017: 40, 60019: 35, 61143: 55, 61189: 55, 61231: 60, 61234: 5, 61243: 30},
    (800009, 3): {61040: 20, 61073: 10, 61104: 5, 61189: 65, 61231: 25, 61234: 85, 61243: 70},
    (800010, 0): {60016: 45, 61042: 30, 61055: 15, 61065: 10, 61067: 20, 61081: 40, 61083: 30, 61094: 15,
                  61097: 15, 61102: 20},
    (800010, 1): {61102: 15, 61104: 30, 61108: 55, 61167: 5, 61175: 10, 61197: 35, 61198: 15, 61200: 10,
                  61229: 40, 61231: 15, 61234: 10},
    (800010, 2): {61055: 20, 61065: 10, 61081: 35, 61108: 10, 61197: 15, 61198: 40, 61233: 15, 61234: 25,
                  61235: 5, 61236: 15, 61248: 20, 61251: 20, 62016: 10},
    (800010, 3): {60016: 20, 61022: 15, 61055: 10, 61104: 10, 61108: 15, 61198: 40, 61200: 5, 61229: 40,
                  61230: 15, 61233: 20, 61234: 30, 61251: 10, 62024: 10},
    (800011, 0): {61020: 10, 61021: 30, 61094: 20, 61191: 80, 61207: 30, 61234: 70},
    (800011, 1): {60009: 5, 61021: 15, 61073: 30, 61094: 30, 61104: 15, 61191: 15, 61199: 10, 61200: 45,
                  61207: 30, 61234: 45},
    (800011, 2): {61021: 35, 61077: 40, 61104: 35, 61182: 60, 61191: 55, 61234: 5, 61235: 10},
    (800011, 3): {61021: 75, 61022: 10, 61077: 90, 61143: 10, 61211: 55},
    (800012, 0): {61020: 30, 61021: 30, 61022: 10, 61077: 20, 61078: 65, 61140: 30, 61181: 15, 61243: 20,
                  61244: 20},
    (800012, 1): {61021: 40, 61022: 20, 61077: 50, 61078: 50, 61104: 1, 61140: 10, 61181: 5, 61200: 9,
                  61234: 5, 61242: 5, 61243: 10, 61244: 35},
    (800012, 2): {61020: 20, 61077: 20, 61104: 10, 61114: 20, 61140: 15, 61165: 15, 61181: 35, 61199: 20,
                  61200: 5, 61234: 15, 61243: 50, 62002: 10, 62009: 4, 62010: 1},
    (800012, 3): {61020: 30, 61022: 10, 61077: 35, 61078: 25, 61140: 15, 61165: 45, 61199: 5, 61200: 20,
                  61243: 10, 62002: 15, 62004: 5, 62028: 10, 62037: 15},
    (800013, 0): {60019: 35, 61074: 15, 61094: 10, 61108: 50, 61120: 15, 61166: 40, 61181: 30, 61187: 20,
                  61231: 10, 61243: 10, 61249: 20, 61250: 25},
    (800013, 1): {60019: 40, 61074: 10, 61108: 40, 61166: 20, 61181: 30, 61187: 30, 61231: 10, 61243: 20,
                  61249: 35, 61250: 45},
    (800013, 2): {60019: 30, 61074: 20, 61094: 20, 61108: 25, 61120: 25, 61166: 45, 61181: 40, 61187: 10,
                  61231: 5, 61243: 5, 61249: 30, 61250: 25},
    (800013, 3): {60019: 30, 61074: 20, 61094: 15, 61108: 35, 61120: 20, 61166: 40, 61181: 25, 61187: 20,
                  61231: 5, 61243: 15, 61249: 25, 61250: 30},
    (800014, 0): {61252: 145, 61255: 35, 61256: 85, 61257: 15},
    (800014, 1): {61093: 50, 61104: 10, 61255: 105, 61258: 115},
    (800014, 2): {61104: 5, 61165: 45, 61255: 95, 61256: 10, 61257: 45, 61258: 80},
    (800014, 3): {61252: 145, 61255: 35, 61256: 85, 61257: 15},
}

INTRO_ROWS = [
    (-10, [60001, 60001, 60001]),
    (-9, [60001, 60001, 60001, 61086, 61086]),
    (-8, [60001, 60001, 60001, 61078, 61078, 61078]),
    (-7, [60001, 60019, 60001, 61078, 60019, 61078]),
    (-6, [60016, 60016]),
    (-5, [60016, 60016, 60001, 60001, 61078, 61078]),
    (-4, [60001, 60001, 60001, 61078, 61078, 61078]),
    (-3, [60001, 60001, 60001, 61086, 61086, 61086]),
    (-2, [60019, 60019, 61086, 61086, 61078, 61078]),
    (-1, [62040]),
]

# rooms whose rows are known: (map, weather variant, room index) -> ids in spawn order
KNOWN_ROWS = {
    (800001, 0, 6): [60001] * 6 + [60008],
    (800001, 0, 16): [60008, 60001, 60008, 60001, 60001, 60001, 61086, 61086],
    (800001, 0, 26): [60001, 60001, 60001, 61078, 60001, 61078],
    (800001, 0, 31): [60001, 60009, 60001, 60009, 60001, 60001],
    (800001, 0, 36): [60001, 60001, 60008, 60008, 61078, 60006, 61078, 61078],
    (800006, 1, 16): [61174, 61194, 61174, 61194, 61174, 61104],
    (800007, 0, 6): [61189, 61108, 61189, 61189, 61189, 61108],
    (800007, 1, 16): [61108, 61189, 61187, 61189, 61187, 61104],
    (800007, 1, 17): [61108, 61104, 61187, 61189, 61187, 61189],
    (800008, 2, 41): [61200, 61198, 61206, 61209, 61205, 61206],
    (800009, 2, 26): [60019, 60017, 61231, 60017, 61243, 61231],
    (800009, 3, 41): [61234, 61189, 61189, 61189, 61234, 61189, 61189, 61234, 61189],
}
for n in (1, 2, 3, 4, 5, 7, 8, 9, 10):
    KNOWN_ROWS[(800001, 0, n)] = [60001] * 6
for n in range(11, 16):
    KNOWN_ROWS[(800001, 0, n)] = [60001] * 6 + [61086]
for n in range(1, 6):
    KNOWN_ROWS[(800006, 1, n)] = [61174] * 6
for n in range(41, 46):
    KNOWN_ROWS[(800006, 1, n)] = [61174, 61097, 61097, 61174, 61097, 61097]
# the first room and the first room of the last block in variant 0 of every map
FIRST_AND_LAST_BLOCK = {
    1: ([60001] * 6, [60001, 61078, 60009, 61078, 60008, 60001, 61078, 61078, 61078]),
    2: ([61088] * 6, [61088, 61086, 61088, 61093, 61086, 61093, 61086, 61086, 61086]),
    3: ([61164] * 6, [61164, 61044, 61164, 61044, 61164, 61040, 61040, 61040, 61040]),
    4: ([61055] * 6, [61055, 61022, 61143, 61022, 61143, 61143, 61022, 61022, 61022]),
    5: ([61065] * 6, [61065, 61065, 61120, 61120, 61065, 61181, 61120, 61120, 61120]),
    6: ([61174] * 5 + [60009], [61175, 61175, 61177, 61177, 61175, 61197]),
    7: ([61189, 61189, 61187, 61189, 61189, 61189], [61189, 61189, 61108, 61108, 61189, 61022]),
    8: ([61205] * 6, [61205, 61205, 61198, 61198, 61205, 61206]),
    9: ([61231] * 3 + [61234] * 3, [61243, 61243, 61231, 61231, 61231, 61231, 61243, 61231, 61231]),
    10: ([60016] * 6, [61094, 61102, 61102, 61102, 61102, 61097]),
    11: ([61234] * 6, [61020, 61020, 61094, 61094, 61094, 61094]),
    12: ([61020] * 4 + [61021] * 2, [61077, 61077, 61243, 61077, 61077, 61243]),
    13: ([60019] * 4 + [61074] * 2, [61250, 61250, 61108, 61108, 61250, 61250, 61108, 61108, 61250]),
    14: ([61252] * 6, [61252, 61256, 61255, 61256, 61255, 61255, 61256, 61256, 61256]),
}
for area, (first, last) in FIRST_AND_LAST_BLOCK.items():
    KNOWN_ROWS[(800000 + area, 0, 1)] = first
    KNOWN_ROWS[(800000 + area, 0, 41)] = last

# the extra id that room 06 carries in the maps with a seven-id room 06
ROOM_06_EXTRA = {
    (800001, 0): 60008, (800001, 1): 61083, (800001, 2): 60016, (800001, 3): 61042,
    (800002, 0): 61089, (800002, 1): 60012, (800002, 2): 61089, (800002, 3): 61091,
}

# Blocks whose rooms differ by replaced ids: (from, to, rooms affected, ids replaced per room,
# block or None for any). Replacements that cancel out in pairs give the blocks of map 800001
# that differ without changing its counts.
REPLACEMENTS = {
    (800001, 0): [(60001, 60008, 1, 1, None), (61078, 60001, 1, 2, None), (60001, 61078, 1, 2, None)],
    (800001, 1): [(60012, 60011, 1, 1, None), (60012, 60011, 1, 1, None), (60017, 60012, 1, 1, None),
                  (60012, 60017, 1, 1, None)],
    (800001, 2): [(60005, 60009, 2, 1, None), (61086, 60008, 1, 1, None), (60008, 60005, 1, 1, None),
                  (60005, 60008, 1, 1, None)],
    (800001, 3): [(60016, 60009, 1, 1, None), (60019, 60009, 1, 1, None), (61083, 61042, 1, 1, None),
                  (61042, 61083, 1, 1, None)],
    (800002, 1): [(61088, 60012, 1, 1, 6)],
    (800002, 3): [(61088, 61091, 1, 1, 6)],
    (800006, 3): [(61199, 61097, 2, 1, None)],
    (800008, 1): [(61200, 61205, 1, 1, None)],
    (800009, 1): [(61234, 61040, 1, 1, None)],
    (800012, 1): [(61200, 61104, 1, 1, None)],
    (800012, 2): [(62009, 62010, 1, 1, None)],
}
PERMUTED_BLOCKS = 30
KNOWN_PERMUTED = {(800007, 1, 16)}
TOWER_ENEMY = 61104  # stands in many maps, mostly once per row


def forced_uniform(map_id, weather):
    area = map_id - 800000
    return area in (10, 11, 13) or (weather == 0 and area >= 3) or (area == 14 and weather == 3)


def block_rooms(first):
    return list(range(first, first + 5))


class Variant:
    def __init__(self, map_id, weather):
        self.map_id, self.weather = map_id, weather
        self.area = map_id - 800000
        self.rows = {}          # room index -> list of ids
        self.base = {}          # block -> Counter of ids of its base row
        self.kind = {}          # block -> 'uniform' | 'permuted' | 'replaced' | 'extra'
        self.ops = {}           # block -> replacement


def base_size(area, block):
    return row_length(area, block + 1 if block == 6 else block)


def build_variant(map_id, weather, rng):
    v = Variant(map_id, weather)
    area = v.area
    known = {n: ids for (m, w, n), ids in KNOWN_ROWS.items() if m == map_id and w == weather}
    extra = ROOM_06_EXTRA.get((map_id, weather))
    remaining = Counter(COUNTS[(map_id, weather)])
    if extra:
        remaining[extra] -= 1
    # undo the replacements so that what is left is five times the base rows
    for (x, y, rooms, per_row, _) in REPLACEMENTS.get((map_id, weather), []):
        remaining[x] += rooms * per_row
        remaining[y] -= rooms * per_row
    free = []
    for b in BLOCKS:
        first_known = known.get(b)
        if b == 6 and first_known and extra:
            first_known = first_known[:-1]
        if first_known is not None:
            v.base[b] = Counter(first_known)
            for k, c in v.base[b].items():
                remaining[k] -= 5 * c
        else:
            free.append(b)
    assert all(c >= 0 and c % 5 == 0 for c in remaining.values()), (map_id, weather, remaining)
    units = Counter({k: c // 5 for k, c in remaining.items() if c})
    # replacements that must sit in a block without a known row take their id there first
    reserved = []
    for op in REPLACEMENTS.get((map_id, weather), []):
        x, _, _, per_row, block = op
        if block:
            candidates = [block]
        else:
            candidates = [b for b in BLOCKS if b not in reserved and not (b == 6 and extra)
                          and (b in free or v.base[b][x] >= per_row)
                          and sum(n not in known for n in block_rooms(b)) >= op[2]]
        rng.shuffle(candidates)
        options = [b for b in candidates if b in free and units[x] >= per_row] + \
                  [b for b in candidates if b not in free]
        b = options[0]
        reserved.append(b)
        v.ops.setdefault(b, []).append(op)
        if b in free:
            v.base.setdefault(b, Counter())[x] += per_row
            units[x] -= per_row
    fill_free_blocks(v, free, units, rng)
    for b in BLOCKS:
        assert sum(v.base[b].values()) == base_size(area, b), (map_id, weather, b)
    v.known = known
    v.extra = extra
    return v


def fill_free_blocks(v, free, units, rng):
    capacity = {b: base_size(v.area, b) - sum(v.base.get(b, Counter()).values()) for b in free}
    order = free[:]
    rng.shuffle(order)
    # the tower enemy goes once into as many blocks as it needs, never in a heap
    n = units.pop(TOWER_ENEMY, 0)
    while n:
        for b in order:
            if n and capacity[b] > 1:
                v.base.setdefault(b, Counter())[TOWER_ENEMY] += 1
                capacity[b] -= 1
                n -= 1
    pool = []
    for k, c in sorted(units.items(), key=lambda kc: (-kc[1], kc[0])):
        pool += [k] * c
    i = 0
    for b in order:
        for _ in range(capacity[b]):
            v.base.setdefault(b, Counter())[pool[i]] += 1
            i += 1
    assert i == len(pool)


def shuffled(counter, rng):
    ids = list(counter.elements())
    rng.shuffle(ids)
    return ids


def write_rows(v, permuted, rng):
    for b in BLOCKS:
        rooms = block_rooms(b)
        known_first = v.known.get(b)
        if b == 6 and v.extra and 6 in v.known:
            known_first = v.known[6][:-1]
        first = known_first or shuffled(v.base[b], rng)
        for n in rooms:
            if n in v.known and not (n == 6 and v.extra):
                v.rows[n] = list(v.known[n])
            elif (v.map_id, v.weather, b) in permuted and n != b:
                while True:
                    row = shuffled(v.base[b], rng)
                    if row != first:
                        break
                v.rows[n] = row
            else:
                v.rows[n] = list(first)
        for (x, y, count, per_row, _) in v.ops.get(b, []):
            targets = [n for n in rooms if n != b and n not in v.known]
            for n in rng.sample(targets, count):
                places = [i for i, k in enumerate(v.rows[n]) if k == x]
                for i in rng.sample(places, per_row):
                    v.rows[n][i] = y
        if b == 6 and v.extra:
            v.rows[6] = v.rows[6] + [v.extra]
            if 6 in v.known:
                assert v.rows[6] == v.known[6]


def choose_permuted(variants, rng):
    chosen = set(KNOWN_PERMUTED)
    eligible = []
    for v in variants:
        if forced_uniform(v.map_id, v.weather):
            continue
        for b in BLOCKS:
            key = (v.map_id, v.weather, b)
            fully_known = all(n in v.known for n in block_rooms(b))
            if key in chosen or fully_known or b in v.ops or (b == 6 and v.extra) or len(v.base[b]) < 2:
                continue
            eligible.append(key)
    rng.shuffle(eligible)
    chosen |= set(eligible[:PERMUTED_BLOCKS - len(chosen)])
    return chosen


def normal_wave_rows(rng):
    variants = [build_variant(800000 + a, w, rng) for a in range(1, 15) for w in range(4) if (a, w) != (14, 3)]
    permuted = choose_permuted(variants, rng)
    for v in variants:
        write_rows(v, permuted, rng)
    by_key = {(v.map_id, v.weather): v.rows for v in variants}
    by_key[(800014, 3)] = {n: list(r) for n, r in by_key[(800014, 0)].items()}
    rows = []
    for area in range(1, 15):
        map_id = 800000 + area
        if area == 1:
            rows += [(map_id, 0, room, ids) for room, ids in INTRO_ROWS]
        for w in range(4):
            for n in COMBAT_ROOMS:
                rows.append((map_id, w, 90000 + area * 100 + n, by_key[(map_id, w)][n]))
            rows.append((map_id, w, 90000 + area * 100, []))
    return rows


def check_wave_rows(rows):
    table = {}
    for m, w, room, ids in rows:
        assert (m, w, room) not in table and 0 not in ids and len(ids) <= 10
        table[(m, w, room)] = ids
    assert len(rows) == 14 * 164 + 10
    blocks = Counter()
    replaced_in_map_1 = by_two = 0
    for (m, w), counts in COUNTS.items():
        area = m - 800000
        rows_of = {n: table[(m, w, 90000 + area * 100 + n)] for n in COMBAT_ROOMS}
        assert all(len(rows_of[n]) == row_length(area, n) for n in COMBAT_ROOMS), (m, w)
        assert Counter(k for r in rows_of.values() for k in r) == Counter(counts), (m, w)
        assert table[(m, w, 90000 + area * 100)] == []
        for r in rows_of.values():
            assert r.count(TOWER_ENEMY) <= 4 and (w > 0 or TOWER_ENEMY not in r)
            assert all(k < 62000 for k in r) or (area in (10, 12) and w >= 2)
        for b in BLOCKS:
            rs = [rows_of[n] for n in block_rooms(b)]
            if area in LONG_ROOM_06 and b == 6:
                rs[0] = rs[0][:-1]
            if all(r == rs[0] for r in rs) and not (area in LONG_ROOM_06 and b == 6):
                kind = 'uniform'
            elif all(Counter(r) == Counter(rs[0]) for r in rs) and not (area in LONG_ROOM_06 and b == 6):
                kind = 'permuted'
            else:
                kind = 'differs'
                worst = max(sum((Counter(r) - Counter(s)).values()) for r in rs for s in rs)
                assert worst <= 2 and (worst <= 1 or not (area in LONG_ROOM_06 and b == 6))
                by_two += worst == 2
                replaced_in_map_1 += area == 1
            assert kind == 'uniform' or not forced_uniform(m, w), (m, w, b)
            blocks[kind] += 1
    assert blocks == Counter(uniform=390, permuted=30, differs=28), blocks
    assert replaced_in_map_1 == 19 and by_two == 2
    for (m, w, n), ids in KNOWN_ROWS.items():
        assert table[(m, w, 90000 + (m - 800000) * 100 + n)] == ids, (m, w, n)
    for room, ids in INTRO_ROWS:
        assert table[(800001, 0, room)] == ids
    variants = {}
    for (m, w, room), ids in table.items():
        if room > 0:
            variants.setdefault((m, w), {})[room] = ids
    for area in range(1, 15):
        v = [variants[(800000 + area, w)] for w in range(4)]
        equal = {(a, b) for a in range(4) for b in range(a + 1, 4) if v[a] == v[b]}
        assert equal == ({(0, 3)} if area == 14 else set()), area


# --------------------------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------------------------

HEADER = "#pragma once\n// Generated by scripts/gen_stage_tables.py; change the script and run it again, never this file."


def stats_text(rows):
    lines = [HEADER, "// Level, max HP and attack of the enemies of every stage of the 14 normal areas, one row",
             "// per mission id (area x 1000 + stage), in ascending id.", '#include "enemies/EnemyStatRow.h"', "",
             "inline constexpr EnemyStatRow kNormalEnemyStatRows[] = {"]
    lines += ["    {%d, %d, %d, %d}," % row for row in rows]
    lines += ["};", ""]
    return "\n".join(lines)


def waves_text(rows):
    lines = [HEADER, "// The wave rows of the 14 normal maps in fill order: the intro rooms of map 800001 first,",
             "// then for each map and weather variant the rooms 01 to 20, 26 to 45 and the empty boss room.",
             "// Each row holds its enemy template ids in spawn order; the rest of its ten places is zero.",
             '#include "stages/WaveRowTypes.h"', "",
             "inline constexpr NormalWaveRow kNormalWaveRows[] = {"]
    lines += ["    {%d, %d, %d, {%s}}," % (m, w, room, ", ".join(str(k) for k in ids)) for m, w, room, ids in rows]
    lines += ["};", ""]
    return "\n".join(lines)


def main():
    rng = random.Random(SEED)
    stats = normal_stat_rows(rng)
    check_stat_rows(stats)
    waves = normal_wave_rows(rng)
    check_wave_rows(waves)
    outputs = {STATS_OUT: stats_text(stats), WAVES_OUT: waves_text(waves)}
    if "--check" in sys.argv:
        stale = [str(p.relative_to(ROOT)) for p, text in outputs.items() if not p.exists() or p.read_text() != text]
        if stale:
            sys.exit("out of date: " + ", ".join(stale))
        return
    for path, text in outputs.items():
        path.write_text(text)
        print("wrote", path.relative_to(ROOT))


if __name__ == "__main__":
    main()
