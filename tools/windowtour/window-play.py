#!/usr/bin/env python3
"""Plays levels' stored solutions in a real window as a person would, and says which won.

  tools/windowtour/window-play.py BUILD_DIR WORLD [LEVEL ...]     (all 25 levels by default)

Each level starts on a fresh save. Level 1's tutorial is read and closed with its button. The
strokes are drawn as mouse drags through xdotool (a point every 4 units, 10 ms apart, so the
window sees a few points a frame, snapped to its pixels), then Play is clicked. A person fires
the cannon by watching its aim, not by counting frames from Play: each shot is fired when the
cannon stands at the same moment of its swing as the stored shot, timed from the frame the
trace says the ball was loaded. Without a display it starts a virtual one (Xvfb); SDL's
software renderer draws. Prints one line per level (won, stars, each shot's frame after Play
and angle beside the stored one's, frames over 33 ms after the first) and exits non-zero when
a level is not won with three stars."""
import json, math, os, shutil, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.dirname(os.path.dirname(here))


def events(path):
    out = []
    try:
        with open(path) as f:
            for line in f:
                try:
                    out.append(json.loads(line))
                except ValueError:
                    pass  # the line being written
    except FileNotFoundError:
        pass
    return out


def wait_event(trace, pred, after=0, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        for e in events(trace)[after:]:
            if pred(e):
                return e, time.time()
        time.sleep(0.003)
    return None, time.time()


def swing_period(lv):
    """Frames until the cannon's swing repeats, turned as the cannon turns it each frame."""
    lo, hi, step = lv["cannonMinAngle"], lv["cannonMaxAngle"], lv["cannonSweepStep"]
    clockwise = lv.get("cannonFirstSweep", "clockwise") == "clockwise"
    r, phase, seen = float(lv.get("cannonStartRotation", 0)), 0, {}
    for f in range(100000):
        if (r, phase) in seen:
            return f - seen[(r, phase)]
        seen[(r, phase)] = f
        if (phase == 0) == clockwise:
            if r < hi: r += step
            else: phase = 1 - phase
        else:
            if r > lo: r -= step
            else: phase = 1 - phase
    return 1


def xd(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def play(build, world, level, work):
    game_bin = os.path.join(build, "src/game/inkhole")
    scene = f"mundo{world}.lvls.lvl{level}"
    solution = os.path.join(source, f"data/solutions/mundo{world}/lvl{level}.json")
    sol = json.load(open(solution))
    taps = sol.get("taps", [])
    lv = json.load(open(os.path.join(source, f"data/levels/mundo{world}.json")))[scene]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software")
    stored_trace = os.path.join(work, "stored.jsonl")
    period, stored_play = 1, 0
    if taps:
        # The stored run, headless: the frame its Play was pressed, and its shots.
        script = os.path.join(work, "stored.input")
        subprocess.run([os.path.join(build, "tools/levelview/levelview"), str(world), str(level),
                        os.path.join(work, "stored.png"), solution, "script=" + script],
                       check=True, capture_output=True)
        subprocess.run([game_bin, "--headless", "--start", scene, "--input", script, "--trace",
                        stored_trace, "--data-dir", os.path.join(work, "stored")],
                       env=dict(env, SDL_VIDEODRIVER="dummy"), check=True, capture_output=True)
        stored_play = next(e["frame"] for e in events(stored_trace)
                           if e.get("event") == "playState" and e.get("to") == "Rolling")
        period = swing_period(lv)
    trace = os.path.join(work, "window.jsonl")
    frame_times = os.path.join(work, "frames.tsv")
    game = subprocess.Popen([game_bin, "--start", scene, "--data-dir", os.path.join(work, "save"),
                             "--trace", trace, "--frame-times", frame_times],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                             capture_output=True, text=True, timeout=20).stdout.split()[0]
        time.sleep(2)  # the level's show
        geo = dict(l.split("=") for l in subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                                                        capture_output=True, text=True).stdout.split())
        X, Y, W, H = (float(geo[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        s = min(W / 640, H / 960)
        ox, oy = (W - 640 * s) / 2, (H - 960 * s) / 2

        def at(p):
            return int(round(X + ox + p[0] * s)), int(round(Y + oy + p[1] * s))

        if level == 1:
            for _ in range(6):
                xd("mousemove", *at((320, 830))); xd("mousedown", 1); time.sleep(0.1); xd("mouseup", 1)
                e, _ = wait_event(trace, lambda e: e.get("event") == "playState" and e.get("from") == "Tutorial",
                                  timeout=1.5)
                if e:
                    break
            time.sleep(0.5)
        for stroke in sol["strokes"]:
            points = [stroke[0]]
            for a, b in zip(stroke, stroke[1:]):
                n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 4))
                points += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
            xd("mousemove", *at(points[0])); xd("mousedown", 1)
            for p in points[1:]:
                xd("mousemove", *at(p)); time.sleep(0.01)
            xd("mouseup", 1); time.sleep(0.2)
        xd("mousemove", *at((380, 50))); xd("click", 1)
        e, _ = wait_event(trace, lambda e: e.get("event") == "playState" and e.get("to") == "Rolling", timeout=5)
        if not e:
            return f"{scene}: Play was not taken", False
        window_play = e["frame"]
        # The same moment of the swing as the stored shot: shift by whole swings.
        shift = (stored_play - window_play) % period
        for i, (f, x, y) in enumerate(taps):
            target = window_play + f + shift
            seen_before = len(events(trace))
            e, seen = wait_event(trace, lambda e: e.get("event") == "cannonLoaded", seen_before if i else 0)
            if not e:
                break
            if e["frame"] > target - 2:
                target += period * math.ceil((e["frame"] - target + 2) / period)
            xd("mousemove", *at((x, y)))
            t = seen + (target - e["frame"]) / 30.0 - 0.02
            while time.time() < t:
                time.sleep(0.002)
            xd("click", 1)
            time.sleep(0.2)
        wait_event(trace, lambda e: e.get("event") == "win", timeout=25)
        time.sleep(1)
    finally:
        game.terminate()
        game.wait()
    got = events(trace)
    won = [e for e in got if e.get("event") == "win"]
    stars = won[0].get("stars", 0) if won else max(
        [e.get("starsCollected", 0) for e in got if e.get("event") == "starPickup"] or [0])
    fires = [(e["frame"] - window_play, e["rotation"]) for e in got if e.get("event") == "cannonFire"]
    stored = [(e["frame"] - stored_play, e["rotation"]) for e in events(stored_trace)
              if e.get("event") == "cannonFire"]
    rows = [l.split("\t") for l in open(frame_times).read().splitlines()[1:]] if os.path.exists(frame_times) else []
    slow = sum(1 for r in rows[1:] if float(r[2]) + float(r[3]) > 33)
    shots = "".join(f"; shot {k + 1} at {f} after Play, {a:g} deg (stored {sf}, {sa:g})"
                    for k, ((f, a), (sf, sa)) in enumerate(zip(fires, stored)))
    ok = bool(won) and stars == 3
    return f"{scene}: {'won' if won else 'NOT WON'}, {stars} stars{shots}; {len(rows)} frames, {slow} over 33 ms after the first", ok


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    world = int(sys.argv[2])
    levels = [int(a) for a in sys.argv[3:]] or list(range(1, 26))
    xvfb = None
    if not os.environ.get("DISPLAY"):
        display = f":{90 + os.getpid() % 100}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        os.environ["DISPLAY"] = display
    failed = 0
    try:
        for level in levels:
            work = tempfile.mkdtemp()
            try:
                line, ok = play(build, world, level, work)
            finally:
                shutil.rmtree(work, ignore_errors=True)
            print(line, flush=True)
            failed += not ok
    finally:
        if xvfb:
            xvfb.terminate()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
