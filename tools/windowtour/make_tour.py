#!/usr/bin/env python3
"""Writes the input script of a tour through every screen of the game, for frame timing.

From a first start: the splash, the main menu, the options, the line colours, the carousel
(swiped both ways), World 1's grid, then levels 1 to 3 through the loading screen, each drawn
from its stored solution as a real drag (a point every 4 units, three points a frame), played
and won, and the next level reached from the win panel (the cross-fade). In level 3 a long
scribble is drawn and undone, the pause menu is opened, and the tour goes back to the grid.

    make_tour.py SOLUTIONS_DIR [long] > tour.input
    inkhole --input tour.input --frames N --frame-times times.tsv

Every tap lands on a button's place on the 640 x 960 screen."""
import json
import math
import sys

out = []


def wait(n):
    out.append(f"wait {n}")


def tap(x, y, after=10):
    out.append(f"began {x} {y}")
    wait(1)
    out.append(f"ended {x} {y}")
    wait(after)


def drag(points, per_frame=3, spacing=4.0):
    """A finger that moves along the points at a steady speed, snapped to whole pixels."""
    dense = [points[0]]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / spacing))
        dense += [(ax + (bx - ax) * k / n, ay + (by - ay) * k / n) for k in range(1, n + 1)]
    dense = [(round(x), round(y)) for x, y in dense]
    out.append("began %d %d" % dense[0])
    for i, p in enumerate(dense[1:], 1):
        out.append("moved %d %d" % p)
        if i % per_frame == 0:
            wait(1)
    out.append("ended %d %d" % dense[-1])
    wait(2)


def solve(solutions, level, tutorial_taps=0):
    """Draws a stored solution, presses Play and fires at its stored frames after Play."""
    for _ in range(tutorial_taps):
        tap(320, 830, 21)
    with open(f"{solutions}/lvl{level}.json") as f:
        sol = json.load(f)
    for stroke in sol["strokes"]:
        drag(stroke)
    tap(380, 50, 0)  # Play


def swipe_left(times):
    for _ in range(times):
        out.append("began 500 500")
        for k in range(1, 9):
            wait(1)
            out.append(f"moved {500 - 45 * k} 500")
        wait(1)
        out.append("ended 140 500")
        wait(30)


def stored(solutions, level, tutorial_taps=0):
    """A stored solution as the level viewer plays it: a point a frame, then Play, then the
    cannon taps at their stored frames. On a cannon level the aim follows the clock from the
    level's show, so this, begun at the show, fires where the solution fires."""
    with open(f"{solutions}/lvl{level}.json") as f:
        sol = json.load(f)
    wait(1)
    for _ in range(tutorial_taps):
        tap(320, 830, 21)
    for stroke in sol["strokes"]:
        out.append("began %d %d" % tuple(stroke[0]))
        for p in stroke[1:]:
            wait(1)
            out.append("moved %d %d" % tuple(p))
        wait(1)
        out.append("ended %d %d" % tuple(stroke[-1]))
        wait(1)
    out.append("began 380 50")  # Play
    wait(1)
    out.append("ended 380 50")
    last = -1
    for frame, x, y in sol.get("taps", []):
        wait(frame - last - 1 if last >= 0 else frame)
        tap(x, y, 0)
        last = frame


def world_level_one(root, world, swipes, tutorial_taps):
    """From the carousel on World 1: to World N's grid, its level 1 through the loading
    screen, played as stored from its show (79 frames after the level is chosen)."""
    swipe_left(swipes)
    tap(320, 440, 40)    # the world's grid
    tap(96, 195, 0)      # level 1
    wait(81)
    stored(f"{root}/mundo{world}", 1, tutorial_taps)
    wait(760)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data/solutions"
    solutions = f"{root}/mundo1"
    out.append("# A tour through every screen, for frame timing (tools/windowtour/make_tour.py)")
    wait(110)            # the splash
    tap(320, 740, 40)    # main menu: options
    tap(90, 880, 40)     # options: back
    tap(320, 610, 40)    # main menu: the line colours
    tap(90, 880, 40)     # line colours: back
    tap(320, 480, 40)    # main menu: play, to the carousel
    for x0, x1 in ((500, 140), (140, 500)):  # swipe to World 2 and back
        out.append(f"began {x0} 500")
        for k in range(1, 9):
            wait(1)
            out.append(f"moved {x0 + (x1 - x0) * k // 8} 500")
        wait(1)
        out.append(f"ended {x1} 500")
        wait(30)
    tap(320, 440, 40)    # World 1's grid
    tap(96, 195, 0)      # level 1: the loading screen, then the level
    wait(130)
    solve(solutions, 1, tutorial_taps=2)
    wait(760)            # the run, the capture and the win panel
    tap(448, 602, 60)    # the win panel's next: a cross-fade into level 2
    solve(solutions, 2)
    wait(760)            # the run, the capture and the win panel
    tap(448, 602, 60)    # into level 3
    # A long scribble across the board, then undone. With "long", strokes of 20,000
    # segments in all, the last one undone.
    rows = 40
    zig = [(60 + (k % 2) * 520, 300 + k * 8) for k in range(rows)]
    drag(zig, per_frame=6)
    if "long" in sys.argv[2:]:
        for _ in range(3):
            drag(zig, per_frame=25)
            drag(list(reversed(zig)), per_frame=25)
    wait(10)
    tap(480, 50, 20)     # undo
    tap(580, 50, 40)     # pause
    tap(320, 690, 120)   # the pause menu's level select: the loading screen, World 1's grid
    tap(90, 880, 60)     # back to the carousel
    world_level_one(root, 3, 2, 1)
    tap(448, 602, 60)    # the win panel's next: World 3 level 2
    tap(580, 50, 40)     # pause
    tap(320, 690, 120)   # World 3's grid
    tap(90, 880, 60)     # back to the carousel, on World 3
    world_level_one(root, 4, 1, 1)
    print("\n".join(out))


if __name__ == "__main__":
    main()
