#!/usr/bin/env python3
"""Writes assets/Maze/AllMazeData.json, the maze set the game ships.

Floor 1 is laid out below as a 6 x 5 grid: one letter per cell, the doors between cells as the
characters between them. Run it from the repository root; it needs nothing but Python 3 and gives
the same file every time (the difficulty weights are drawn from a fixed seed).

Cell letters: '.' no room, 'S' start, 'E' exit, 'B' boss room, 'o' room.
Between two cells of a row, and below a cell: ' ' no door, '-' or '|' open, 'n' normal lock,
'b' boss lock.
"""
import json
import random
import sys

WIDTH = 6
# rows of cells with the doors between them, each followed by the doors to the row below
LAYOUT = [
    "S-o-o-ono-o",
    "|   |      ",
    "o . o-o . .",
    "|   |      ",
    "o o-o-o-B .",
    "|       |  ",
    "o . . . o .",
    "n       |  ",
    "o-o . . obE",
]
# room index -> (treasure boxes, normal keys, boss keys)
CONTENTS = {1: (0, 1, 0), 5: (1, 0, 0), 9: (1, 0, 0), 14: (0, 1, 0), 16: (0, 0, 1), 25: (1, 0, 0)}
BOSS_OF_FLOOR = 62001  # the first boss of map 800001's list
DOOR = {" ": 0, "-": 1, "|": 1, "n": 2, "b": 3}
SEED = 20261228


def parse():
    cells, doors = [], {}
    rows = LAYOUT[0::2]
    links = LAYOUT[1::2]
    for r, row in enumerate(rows):
        for c in range(WIDTH):
            cells.append(row[2 * c])
            if c + 1 < WIDTH:
                doors[(r * WIDTH + c, "R")] = DOOR[row[2 * c + 1]]
        if r < len(links):
            for c in range(WIDTH):
                doors[(r * WIDTH + c, "D")] = DOOR[links[r][2 * c]]
    return cells, doors


def main():
    cells, doors = parse()
    count = len(cells)
    rng = random.Random(SEED)
    start = cells.index("S")
    exit_ = cells.index("E")
    template = {".": 0, "S": 1, "o": 1, "E": 2, "B": 2}
    numbers = [template[c] for c in cells]

    def door(i, side):
        r, c = divmod(i, WIDTH)
        if side == "R":
            return doors.get((i, "R"), 0) if c + 1 < WIDTH else 0
        if side == "L":
            return doors.get((i - 1, "R"), 0) if c > 0 else 0
        if side == "D":
            return doors.get((i, "D"), 0) if i + WIDTH < count else 0
        return doors.get((i - WIDTH, "D"), 0) if i - WIDTH >= 0 else 0

    # graded by grid distance from the start, as the floor generator grades
    scaler = [0.0] * count
    scaler[start] = 1.0
    level = [start]
    for g in range(1, 10):
        nxt = []
        for i in level:
            r, c = divmod(i, WIDTH)
            for n in (i - WIDTH if r > 0 else -1, i + WIDTH if i + WIDTH < count else -1,
                      i - 1 if c > 0 else -1, i + 1 if c + 1 < WIDTH else -1):
                if n >= 0 and scaler[n] == 0 and n != start:
                    scaler[n] = round(rng.uniform(0.75, 1.25) * g, 2)
                    nxt.append(n)
        level = nxt
    scaler[exit_] = 10.0

    rooms = {}
    for i, n in enumerate(numbers):
        rooms[str(i)] = {
            "MazeId": n,
            "mapStyleId": 0,
            "mapPrefabId": (rng.randint(1, 2) if n else 0),
            "UpDoor": door(i, "U") if n else 0,
            "DownDoor": door(i, "D") if n else 0,
            "LeftDoor": door(i, "L") if n else 0,
            "RightDoor": door(i, "R") if n else 0,
            "DifficultScaler": fmt(scaler[i]),
        }
    for i, n in enumerate(numbers):
        for side, other, back in (("R", i + 1, "L"), ("D", i + WIDTH, "U")):
            if door(i, side) and (other >= count or numbers[other] == 0 or n == 0):
                sys.exit(f"cell {i}: a door leads to no room")

    def vec(pairs):
        return [{"x": fmt(x), "y": fmt(y)} for x, y in pairs]

    text = ""
    for i, n in enumerate(numbers):
        text += f"{n},"
        if (i + 1) % WIDTH == 0:
            text += "\n"
    floor = {
        "floor": 1,
        "treasureBox": vec((i, t[0]) for i, t in sorted(CONTENTS.items()) if t[0]),
        "doorKey": vec((i, t[1]) for i, t in sorted(CONTENTS.items()) if t[1]),
        "bossKey": vec((i, t[2]) for i, t in sorted(CONTENTS.items()) if t[2]),
        "bossId": vec((i, BOSS_OF_FLOOR) for i, c in enumerate(cells) if c in "BE"),
        "StartIndex": start,
        "ExitIndex": exit_,
        "MapWithString": text,
        "singleMazeData": rooms,
    }
    data = {
        "AllSingleMazeData": {
            "0": {"MazeId": 0, "mapPrefabId": 0, "EnemyId": []},
            "1": {"MazeId": 1, "mapPrefabId": 0, "EnemyId": []},
            "2": {"MazeId": 2, "mapPrefabId": 0, "EnemyId": [BOSS_OF_FLOOR]},
        },
        "AllMazeFloorData": {"1": floor},
    }
    with open("assets/Maze/AllMazeData.json", "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def fmt(value):
    value = float(value)
    return str(int(value)) if value.is_integer() else repr(value)


if __name__ == "__main__":
    main()
