#!/usr/bin/env python3
"""Whether a cannon level's route up to the ball's first catch depends on when Play is pressed.

  tools/windowtour/play-moment.py BUILD_DIR WORLD [LEVEL ...]     (all 25 levels by default)

The cannon swings from the level's show on and its catching box turns with it, while a person
presses Play whenever the drawing is done. For each level with a cannon and stored shots, the
stored strokes are played headless with Play pressed 0 .. period-1 frames later than the
stored script presses it (one whole swing), without the shots, and the delays whose first
catch differs from the stored run's are listed: no catch, other stars taken before it, or a
catch more than 10 frames sooner or later. Exits non-zero when a level has such a delay."""
import importlib.util, json, os, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.dirname(os.path.dirname(here))
_spec = importlib.util.spec_from_file_location("window_play", os.path.join(here, "window-play.py"))
window_play = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(window_play)


# Frames by which the first catch may come sooner or later and still be the same catch.
kSameCatchFrames = 10


def first_catch(build, scene, lines, work, tag):
    """The first catch's frame after Play and the stars taken before it (None when no catch)."""
    script, trace = os.path.join(work, tag + ".input"), os.path.join(work, tag + ".jsonl")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([os.path.join(build, "src/game/inkhole"), "--headless", "--start", scene, "--input", script,
                    "--trace", trace, "--data-dir", os.path.join(work, "save-" + tag)],
                   env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"), capture_output=True)
    got = window_play.events(trace)
    play = next(e["frame"] for e in got if e.get("event") == "playState" and e.get("to") == "Rolling")
    catch = next((e["frame"] for e in got if e.get("event") == "cannonCatch"), None)
    if catch is None:
        return None
    return catch - play, sum(1 for e in got if e.get("event") == "starPickup" and e["frame"] <= catch)


def level(build, world, lvl):
    scene = f"mundo{world}.lvls.lvl{lvl}"
    row = json.load(open(os.path.join(source, f"data/levels/mundo{world}.json")))[scene]
    solution = os.path.join(source, f"data/solutions/mundo{world}/lvl{lvl}.json")
    if "cannonMinAngle" not in row or not json.load(open(solution)).get("taps"):
        return None, True
    work = tempfile.mkdtemp()
    try:
        script = os.path.join(work, "stored.input")
        subprocess.run([os.path.join(build, "tools/levelview/levelview"), str(world), str(lvl),
                        os.path.join(work, "stored.png"), solution, "script=" + script], check=True, capture_output=True)
        lines = open(script).read().splitlines()
        at = max(i for i, line in enumerate(lines) if line.startswith("began 380 50"))  # the Play button
        before, press = lines[:at], lines[at:at + 3]
        period = window_play.swing_period(row)
        stored = first_catch(build, scene, before + press + ["wait 300"], work, "stored")
        if stored is None:
            return f"{scene}: the ball starts in the cannon or is never caught; nothing hangs on Play", True
        def same(got):
            # The box's corners meet the ball a few frames sooner or later at other angles:
            # the same catch. Caught much later, not at all, or after other stars: another route.
            return got is not None and got[1] == stored[1] and abs(got[0] - stored[0]) <= kSameCatchFrames
        differ = [d for d in range(1, period)
                  if not same(first_catch(build, scene, before + [f"wait {d}"] + press + ["wait 300"], work, f"d{d}"))]
        line = (f"{scene}: first catch {stored[0]} frames after Play with {stored[1]} stars; "
                f"{len(differ)} of {period} later Play moments change it" + (f" ({differ})" if differ else ""))
        return line, not differ
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    build, world = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    levels = [int(a) for a in sys.argv[3:]] or list(range(1, 26))
    failed = 0
    with ThreadPoolExecutor(max(1, min(8, os.cpu_count() or 1))) as pool:
        for line, ok in pool.map(lambda k: level(build, world, k), levels):
            if line:
                print(line, flush=True)
            failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
