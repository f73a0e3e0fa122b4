#!/usr/bin/env python3
"""Finds an --input replay that beats a boss: a search over input segments from saved points.

The game is deterministic under --seed N --wait-loads, so the input of a run so far is a saved point:
feeding it again brings the fight back to the same frame. The game reads an --input that is a named pipe a
line at a time, flushing its log and printing "input stream: frame N ended" before each read, so this tool
plays it closed-loop: it reads the traces of each frame (NUKU_TRACE_STAGE, NUKU_TRACE_PLAYER,
NUKU_TRACE_BOSS and NUKU_TRACE_KINDS for the threats) and chooses the next frame's keys with a policy.

Each round, TRIES games (--tries, default --jobs; --jobs of them side by side) are fed the saved input (at
simulation speed) and then played by the policy with random choices of their own for up to SEGMENT frames,
until a life is lost, the goal is reached or the game is over. The round keeps the safe part of the try that
took most from the boss (its frames up to MARGIN frames before its lost life, or all of them); when no try
has a safe part, it keeps the whole of the try that took most before its life was lost. The kept frames are
appended to the saved input, which is written to OUT after every round; the tool stops once the goal is
reached (the boss state Finished, or --goal-regex in the log), then adds --tail frames with nothing held, or
gives up after --max-lives-lost lives or --max-frames frames.

What a try took from the boss: the phases ended (boss "phase_end" lines) plus the share of the current
phase's HP taken (the "bossframe" line; with --hp-kinds the summed HP of those objects against the most they
held together in this phase of the battle). While the in-game sub-state is Talk (12) or BossResult (13) the
policy only carries the talk or the panel: Decide for two frames every twenty, with Down ten frames later (an
answer where a talk asks).

A mid-boss is a stage object, not the boss slot: --hp-kinds (with --hp-types for a class made with Kind 0)
names it, --goal-hp-zero ends the search once it has no HP left, and --travel lets the stomp and flank
policies bounce across the rooms between; flank keeps the Ball just beside one that hurts to touch (her
rolling body hits what lies within 48 px of her middle) and away from it in its casting states. The door policy then rolls to the door at --door-x and presses Up (the goal: the
next stage's load line, --goal-regex). The swim policy is for a spell that strokes in water: it strokes up to
the boss's height, keeps --flank pixels beside it and swings.

Usage (from anywhere; the game runs in its own folder, where it finds its data):
  python3 tools/replay_search/replay_search.py --game build-release/nukunuku --stage 1:5 \\
      --seed 1 --policy ram --out sample/play/boss_1_5.txt
"""

import argparse
import concurrent.futures
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading

TALK_SUBSTATE = 12
RESULT_SUBSTATE = 13
GAME_OVER_SUBSTATE = 4
BATTLE = 2
THREAT_KINDS = "1,37,100,216,506"


def parse_fields(line):
    fields = {}
    for word in line.split()[1:]:
        k, sep, v = word.partition("=")
        if sep:
            fields[k] = v
    return fields


def parse_shots(text):
    """A shots line's list (NUKU_TRACE_SHOTS): kind:mode:x:y:radius:speed:angle:accel a shot, "-" none."""
    shots = []
    if text == "-":
        return shots
    for item in text.split(","):
        w = item.split(":")
        if len(w) < 8:
            continue
        shots.append((int(w[0]), int(w[1]), float(w[2]), float(w[3]), float(w[4]), float(w[5]), int(w[6]),
                      float(w[7])))
    return shots


def read_input(path):
    """An --input file as one entry per frame (the keys held)."""
    frames = []
    with open(path) as f:
        for raw in f:
            has_comment = ";" in raw
            line = raw.split(";", 1)[0].strip()
            if not line and has_comment:
                continue
            count = 1
            m = re.search(r"\*(\d+)$", line)
            if m:
                count = int(m.group(1))
                line = line[: m.start()].strip()
            frames.extend([" ".join(w.upper() for w in line.split())] * count)
    return frames


def input_text(frames):
    """Frames as the --input format, equal neighbours folded into "keys *n"."""
    out = []
    i = 0
    while i < len(frames):
        j = i
        while j < len(frames) and frames[j] == frames[i]:
            j += 1
        n = j - i
        if n > 1:
            out.append((frames[i] + " *%d" % n).strip())
        else:
            out.append(frames[i])
        i = j
    return "\n".join(out) + "\n"


class State:
    """What the traces said about the last frame that ended."""

    def __init__(self):
        self.frame = 0
        self.stage = None  # the stage line's fields
        self.player = None
        self.boss = None  # the bossframe line's fields
        self.objects = []  # (kind, state, x, y, hp, type) of the traced kinds
        self.scored_seen = False  # a scored object with HP was seen (--goal-hp-zero)
        self.phase_ends = 0
        self.first_lives = None
        self.lives = None
        self.sub = None
        self.goal = False
        self.kinds_max = {}
        self.shots = []  # (kind, mode, x, y, radius, speed, angle, accel) of the live enemy shots (--shots)
        self.action = None  # the boss's last selected action ("set:number")

    def boss_progress(self, args, kinds_full):
        """Phases ended plus the share of the current one taken, in phases. With --hp-kinds the share is
        the summed HP of those objects against the most they held together in this phase of the battle."""
        p = float(self.phase_ends)
        if args.hp_kinds:
            alive = [o for o in self.objects if args.scored(o)]
            hp = sum(max(0.0, o[4]) for o in alive)
            full = self.kinds_max.get(self.phase_ends, 0.0)
            if full > 0:
                p += 1.0 - hp / full
            return p
        b = self.boss
        if b and int(b["state"]) == BATTLE and int(b["maxhp_x100"]) > 0:
            if getattr(args, "damageable_share", False) and int(b.get("damageable", "1")) == 0:
                return p  # a phase end refilling her HP: nothing of the next phase is taken yet
            p += max(0.0, 1.0 - int(b["hp_x100"]) / int(b["maxhp_x100"]))
        return p

    def target_state(self, args):
        """The state of the nearest scored object with HP left (--hp-kinds); None."""
        if args.hp_kinds and self.stage:
            px = float(self.stage["x"])
            alive = [o for o in self.objects if args.scored(o) and o[4] > 0]
            if alive:
                return min(alive, key=lambda o: abs(o[2] - px))[1]
        return None

    def target(self, args):
        """Where to go: the nearest scored object with HP left (--hp-kinds), else the boss; None."""
        if args.hp_kinds and self.stage:
            px = float(self.stage["x"])
            alive = [o for o in self.objects if args.scored(o) and o[4] > 0]
            if alive:
                o = min(alive, key=lambda o: abs(o[2] - px))
                return o[2], o[3]
            return None
        if self.boss:
            return float(self.boss["x"]), float(self.boss["y"])
        return None


class Game:
    """One headless game whose input is a named pipe, played a frame at a time."""

    def __init__(self, args, kinds, limit):
        self.args = args
        self.folder = tempfile.mkdtemp(prefix="replay_search_")
        save = os.path.join(self.folder, "save")
        os.makedirs(save)
        self.fifo = os.path.join(self.folder, "input")
        os.mkfifo(self.fifo)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="1",
                   NUKU_TRACE_BOSS="1", NUKU_TRACE_STAGE="1", NUKU_TRACE_PLAYER="1", NUKU_TRACE_KINDS=kinds,
                   ASAN_OPTIONS="detect_leaks=0")
        if getattr(args, "shots", False):
            env["NUKU_TRACE_SHOTS"] = "1"
        cmd = [args.game] + ([] if args.from_title else ["--stage", args.stage]) + [
            "--wait-loads", "--turbo", "--draw", "none", "--seed", str(args.seed), "--frames", str(limit),
            "--save-dir", save, "--input", self.fifo] + args.option
        self.proc = subprocess.Popen(cmd, env=env, cwd=args.cwd, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.pipe = open(self.fifo, "w")
        self.log_path = os.path.join(save, "log.txt")
        self.log = None
        self.pending = ""
        self.state = State()
        self.frames = []  # the keys sent, one entry per frame
        self.ended = self.wait_end()

    def wait_end(self):
        """Reads standard output up to the next "frame N ended"; None when the game has quit."""
        while True:
            line = self.proc.stdout.readline()
            if not line:
                return None
            m = re.match(r"input stream: frame (\d+) ended", line)
            if m:
                self.read_log()
                return int(m.group(1))

    def read_log(self):
        if self.log is None:
            if not os.path.exists(self.log_path):
                return
            self.log = open(self.log_path, errors="replace")
        data = self.pending + self.log.read()
        lines = data.split("\n")
        self.pending = lines.pop()
        s = self.state
        for line in lines:
            if line.startswith("player "):
                s.player = parse_fields(line)
            elif line.startswith("stage frame="):
                f = parse_fields(line)
                s.stage = f
                s.frame = int(f["frame"])
                s.lives = int(f["lives"])
                if s.first_lives is None:
                    s.first_lives = s.lives
                s.sub = int(f["sub"])
                s.objects = []
                if f.get("objects", "-") != "-":
                    for item in f["objects"].split(","):
                        k, st, x, y, hp, ty = item.split(":")[:6]
                        s.objects.append((int(k), int(st), float(x), float(y), float(hp), int(ty)))
                s.shots = []
                if self.args.goal_hp_zero:
                    scored = [o for o in s.objects if self.args.scored(o)]
                    if any(o[4] > 0 for o in scored):
                        s.scored_seen = True
                    elif s.scored_seen:
                        s.goal = True
                if self.args.hp_kinds and (s.boss is None or int(s.boss["state"]) == BATTLE):
                    # The most HP the scored objects held together in this phase of the battle (with no
                    # boss in the slot, a mid-boss: in the whole run).
                    hp = sum(max(0.0, o[4]) for o in s.objects if self.args.scored(o))
                    s.kinds_max[s.phase_ends] = max(s.kinds_max.get(s.phase_ends, 0.0), hp)
            elif line.startswith("shots "):
                s.shots.extend(parse_shots(parse_fields(line).get("list", "-")))
            elif line.startswith("bossframe "):
                s.boss = parse_fields(line)
                if self.args.goal_state is not None and int(s.boss["state"]) >= self.args.goal_state:
                    s.goal = True
            elif line.startswith("boss "):
                if "phase_end=" in line:
                    s.phase_ends += 1
                if " set=" in line and " action=" in line:
                    f = parse_fields(line)
                    s.action = "%s:%s" % (f["set"], f["action"])  # the boss's action, as set:number
            if self.args.goal_re and self.args.goal_re.search(line):
                s.goal = True

    def feed(self, frames):
        """Sends saved frames at simulation speed."""
        if not frames:
            return
        text = "\n".join(frames) + "\n"
        writer = threading.Thread(target=lambda: (self.pipe.write(text), self.pipe.flush()))
        writer.start()
        for _ in frames:
            self.ended = self.wait_end()
            if self.ended is None:
                break
        writer.join()
        self.frames.extend(frames)

    def step(self, keys):
        self.pipe.write(keys + "\n")
        self.pipe.flush()
        self.frames.append(keys)
        self.ended = self.wait_end()
        return self.ended is not None

    def close(self):
        try:
            self.pipe.close()
        except OSError:
            pass
        try:
            self.proc.kill()
        except OSError:
            pass
        self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


# ---- policies: the keys of the next frame from the state of the last one ----

def talk_keys(frame):
    k = frame % 20
    return "Z" if k < 2 else ("DOWN" if 10 <= k < 12 else "")


class Policy:
    """Base: carries talks; subclasses choose the fighting keys."""

    def __init__(self, rng, args):
        self.rng = rng
        self.args = args
        self.dir = 1 if rng.random() < 0.5 else -1
        self.overshoot = rng.uniform(args.turn_min, args.turn_max)
        self.jump_left = 0
        self.jump_chance = rng.uniform(0.0, 0.05)
        self.jump_len = rng.randint(6, 30)
        self.look = rng.uniform(80, 220)
        self.wait = 0
        self.last_bx = None

    def boss_vx(self, bx):
        """The target's move since the last frame (0 on the first sight, or after a jump of over 20 px)."""
        bvx = 0.0 if self.last_bx is None or abs(bx - self.last_bx) > 20 else bx - self.last_bx
        self.last_bx = bx
        return bvx

    def keys(self, s):
        if s.sub in (TALK_SUBSTATE, RESULT_SUBSTATE):
            return talk_keys(s.frame)
        if not s.player or not s.stage:
            return ""
        return self.fight(s)

    def threat_near(self, s, px, py, ahead):
        for k, st, x, y, hp, _ in s.objects:
            if k not in self.args.threat_set or hp <= 0:
                continue
            dx = (x - px) * self.dir
            if -30 < dx < ahead and -260 < y - py < 80:
                return True
        return False

    def jump(self, s, px, py):
        if self.jump_left > 0:
            self.jump_left -= 1
            return True
        if self.threat_near(s, px, py, self.look) or self.rng.random() < self.jump_chance:
            self.jump_left = self.jump_len
            return True
        return False


class Ram(Policy):
    """The Ball: roll through the boss, turn beyond it, roll back; jump threats."""

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        t = s.target(self.args)
        if t is None:
            return ""
        bx, by = t
        if self.dir > 0 and px > bx + self.overshoot:
            self.dir = -1
            self.overshoot = self.rng.uniform(self.args.turn_min, self.args.turn_max)
        elif self.dir < 0 and px < bx - self.overshoot:
            self.dir = 1
            self.overshoot = self.rng.uniform(self.args.turn_min, self.args.turn_max)
        keys = "RIGHT" if self.dir > 0 else "LEFT"
        if self.jump(s, px, py) or (by < py - 70 and abs(bx - px) < 160):
            keys += " X"
        return keys


class Track(Policy):
    """The Ball against a boss that does not hurt to touch: stay inside it, moving with it (a hit of the
    rolling body every few frames), now and then a little to one side; jump threats."""

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.offset = 0.0
        self.gain = rng.uniform(0.04, 0.12)

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        t = s.target(self.args)
        if t is None:
            return ""
        bx, by = t
        bvx = self.boss_vx(bx)
        if self.rng.random() < 0.02:
            self.offset = self.rng.uniform(-self.args.turn_max, self.args.turn_max)
        vx = float(s.player["vx"]) / 100.0
        want = max(-4.0, min(4.0, self.gain * (bx + self.offset - px) + bvx))
        self.dir = 1 if want > 0 else -1
        keys = ""
        if vx < want - 0.15:
            keys = "RIGHT"
        elif vx > want + 0.15:
            keys = "LEFT"
        if self.jump(s, px, py) or (by < py - 70 and abs(bx - px) < 120):
            keys += " X"
        return keys.strip()


class Stomp(Policy):
    """The Ball on a boss that hurts to touch: jump high, come down on its head and keep bouncing there."""

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        t = s.target(self.args)
        if t is None:
            return ""
        bx, by = t
        above = py < by - self.args.above
        dx = bx - px
        keys = ""
        if abs(dx) > self.args.travel:
            # Far away (other rooms between): bounce toward it over what lies on the way.
            return ("RIGHT" if dx > 0 else "LEFT") + " X"
        if s.target_state(self.args) in self.args.away_state_set:
            # It casts: keep --keep-away pixels from it, bouncing now and then.
            if abs(dx) < self.args.keep_away:
                keys = "LEFT" if dx > 0 else "RIGHT"
            elif abs(dx) > self.args.keep_away + 80:
                keys = "RIGHT" if dx > 0 else "LEFT"
            if self.jump(s, px, py):
                keys += " X"
            return keys.strip()
        if above:
            # Over its head: follow it.
            if abs(dx) > self.rng.uniform(4, 20):
                keys = "RIGHT" if dx > 0 else "LEFT"
            return (keys + " X").strip()
        # Below its top: stay away while rising, then drift in.
        far = abs(dx) > 160
        vy = float(s.player["vy"]) / 100.0
        if far and vy < 0 and py < by:
            keys = "RIGHT" if dx > 0 else "LEFT"
        elif abs(dx) < 220:
            keys = "LEFT" if dx > 0 else "RIGHT"
        if self.threat_near(s, px, py, self.look) and self.rng.random() < 0.5:
            keys = ""
        return (keys + " X").strip()


class Shoot(Policy):
    """A casting spell: face the boss from a distance, cast, jump threats."""

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.dist = rng.uniform(120, 400)
        self.cast = 0

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        target = s.target(self.args)
        if target is None:
            return ""
        dx = target[0] - px
        self.dir = 1 if dx > 0 else -1
        keys = ""
        if abs(dx) > self.dist + 40:
            keys = "RIGHT" if dx > 0 else "LEFT"
        elif abs(dx) < self.dist - 40:
            keys = "LEFT" if dx > 0 else "RIGHT"
        elif self.rng.random() < 0.3:
            keys = "RIGHT" if dx > 0 else "LEFT"  # a step to turn to it
        self.cast = (self.cast + 1) % self.args.cast_period
        if self.cast < self.args.cast_hold:
            keys += " Z"
        if self.jump(s, px, py):
            keys += " X"
        return keys.strip()


class Flank(Policy):
    """The Ball beside a mid-boss that hurts to touch: her rolling body hits what lies within 48 px of her
    middle, so she keeps --flank pixels from its middle on her side of it (outside its box), moving with it;
    while it casts (--away-states) she keeps --keep-away pixels from it; farther than --travel she bounces
    straight toward it."""

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.flank = args.flank + rng.uniform(-8, 8)
        self.gain = rng.uniform(0.08, 0.2)

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        t = s.target(self.args)
        if t is None:
            return ""
        bx, by = t
        dx = bx - px
        if abs(dx) > self.args.travel:
            return ("RIGHT" if dx > 0 else "LEFT") + " X"
        bvx = self.boss_vx(bx)
        side = -1 if dx > 0 else 1  # her side of it
        away = s.target_state(self.args) in self.args.away_state_set
        if away:
            goal = bx + side * self.args.keep_away
        else:
            goal = bx + side * self.flank
        vx = float(s.player["vx"]) / 100.0
        want = max(-5.0, min(5.0, self.gain * (goal - px) + bvx))
        keys = ""
        if vx < want - 0.2:
            keys = "RIGHT"
        elif vx > want + 0.2:
            keys = "LEFT"
        if self.jump(s, px, py) or (away and self.args.away_bounce):
            keys += " X"
        return keys.strip()


class Door(Policy):
    """After a fight: bounce to the door at --door-x, let the ball settle on the floor and press Up."""

    def fight(self, s):
        px = float(s.stage["x"])
        dx = self.args.door_x - px
        vx = float(s.player["vx"]) / 100.0
        want = max(-3.0, min(3.0, 0.04 * dx))
        keys = ""
        if vx < want - 0.3:
            keys = "RIGHT"
        elif vx > want + 0.3:
            keys = "LEFT"
        if abs(dx) > 80:
            keys += " X"  # bouncing over what lies on the floor on the way
        if abs(dx) < 12 and int(s.player["ground"]) == 1 and abs(vx) < 1.0:
            # Held three frames: a button reads as pressed on its second frame down.
            self.wait += 1
            if self.wait % 6 < 3:
                keys = "UP"
        return keys.strip()


class Swim(Policy):
    """In water with a spell that strokes on Jump (Swim, BasicShotLarge): stroke up or sink to the boss's
    height, keep --flank pixels from its middle on her side of it, face it and swing (Magic) now and then;
    a key is held two frames (a press reads on its second frame down)."""

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.flank = args.flank + rng.uniform(-30, 30)
        self.height = rng.uniform(-60, 40)
        self.side = 0
        self.stroke = 0
        self.cast = rng.randint(0, args.cast_period - 1)

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        t = s.target(self.args)
        if t is None:
            return ""
        bx, by = t
        dx = bx - px
        if self.side == 0 or self.rng.random() < 0.003:
            self.side = -1 if dx > 0 else 1
        if self.rng.random() < 0.01:
            self.height = self.rng.uniform(-60, 40)
        goal = bx + self.side * self.flank
        keys = ""
        if px < goal - 12:
            keys = "RIGHT"
        elif px > goal + 12:
            keys = "LEFT"
        elif abs(dx) > 8:
            keys = "RIGHT" if dx > 0 else "LEFT"  # facing her
        self.stroke = (self.stroke + 1) % 4
        if py > by + self.height and self.stroke < 2:
            keys += " X"
        self.cast = (self.cast + 1) % self.args.cast_period
        if self.cast < self.args.cast_hold and abs(dx) < self.flank + 120 and abs(by - py) < 160:
            keys += " Z"
        return keys.strip()


class Dodge(Flank):
    """Flank with the enemy shots in view (the shot trace): each frame the keys flank would press are tried
    against the shots' paths over the next --horizon frames with a rough model of the ball's roll and
    bounce; when they pass closer than --clearance to a shot, the plan (a direction or none, Jump held or
    not) that keeps farthest from every shot is pressed instead. A shot counts as ended once it reaches the
    floor. While the target casts she keeps --keep-away pixels from it, on the side of --away-x when given
    (the wider part of its room)."""

    PLANS = [(h, j) for h in (-1, 0, 1) for j in (False, True)]

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.ground_y = None
        self.keep = args.keep_away + rng.uniform(-args.keep_spread, args.keep_spread)
        self.bias = rng.uniform(0.0, 0.2)  # how much a later threat counts less, per frame
        self.last_state = None
        self.state_frames = 0
        self.aim_low = None
        self.waited = False
        self.jump_chance = rng.uniform(0.0, 0.01)  # fewer jumps of her own: a high bounce is slow to settle

    def away_now(self, s):
        """In one of --away-states, or within an --away-frames window of the frames since its state began."""
        st = s.target_state(self.args)
        if st != self.last_state:
            self.last_state = st
            self.state_frames = 0
        else:
            self.state_frames += 1
        if st in self.args.away_state_set:
            return True
        for state, first, end, period in self.args.away_windows:
            f = self.state_frames % period if period else self.state_frames
            if st == state and first <= f < end:
                return True
        return False

    def simulate(self, p, plan, shots, floor):
        """The least clearance (distance minus both radii) between her and the shots under a plan."""
        h, jump = plan
        x, y, vx, vy = p
        on = self.on_ground
        held = 0
        gy = self.ground_y
        moving = [list(sh) for sh in shots]
        worst = 1e9
        for t in range(1, self.args.horizon + 1):
            if h:
                vx = max(-5.0, min(5.0, vx + 0.2 * h))
            else:
                drag = 0.1 if on else 0.05
                vx = 0.0 if abs(vx) <= drag else vx - drag * (1 if vx > 0 else -1)
            if on and jump:
                vy = -12.0
                on = False
                held = 0
            if jump and held < 15 and vy < 0:
                held += 1
                vy -= 0.6
                if -15.0 < vy <= -12.0:
                    vy = -12.0
            vy = min(10.0, vy + (0.35 if -1.5 <= vy <= 1.5 else 0.75))
            x += vx
            y += vy
            if floor is not None:
                for x0, x1, height in self.args.wall_list:
                    if y + 30 > floor - height and x0 - 15 < x < x1 + 15:
                        x -= vx  # the ball rebounds from a low wall
                        vx = -0.9 * vx
            if gy is not None and y >= gy:
                y = gy
                if vy > 2:
                    vy = -0.9 * vy
                    on = False
                else:
                    vy = 0.0
                    on = True
            for sh in moving:
                if sh[0] is None:
                    continue
                mode, sx, sy, r, v, c, sn, acc = sh
                if mode in (1, 4, 7, 12):
                    sx += c * v
                    sy += sn * v
                    if mode == 7:
                        v += acc
                if floor is not None and sy + r > floor:
                    sh[0] = None
                    continue
                if floor is not None and any(x0 < sx + r and sx - r < x1 and sy + r > floor - height
                                             for x0, x1, height in self.args.wall_list):
                    sh[0] = None  # a low wall stops it
                    continue
                sh[1], sh[2], sh[4] = sx, sy, v
                d = math.hypot(x - sx, y - sy) - r - 14.0 + self.bias * t
                if d < worst:
                    worst = d
        return worst

    def hop(self, keys, p, bx):
        """Jump when a low wall (--walls) stands within 130 px ahead, between her and where she heads."""
        words = keys.split()
        h = 1 if "RIGHT" in words else -1 if "LEFT" in words else 0
        if h == 0 or "X" in words:
            return keys
        for x0, x1, _ in self.args.wall_list + [(bx - 60, bx + 60, 0)]:
            ahead = x0 - p[0] if h > 0 else p[0] - x1
            if 0 <= ahead < 130:
                return keys + " X"
        return keys

    def fight(self, s):
        away = self.away_now(s)
        keys = super().fight(s)
        t = s.target(self.args)
        if t is None or not s.player:
            return keys
        bx, by = t
        self.waited = self.waited or self.last_state == self.args.wait_state or self.args.wait_x is None
        if not self.waited:
            # Before its first --wait-state: wait at --wait-x (behind a low wall) instead.
            px = float(s.stage["x"])
            vx = float(s.player["vx"]) / 100.0
            want = max(-5.0, min(5.0, 0.1 * (self.args.wait_x - px)))
            keys = "RIGHT" if vx < want - 0.2 else "LEFT" if vx > want + 0.2 else ""
            if abs(self.args.wait_x - px) > 150:
                # Bouncing straight there over what stands on the way.
                keys = ("RIGHT" if self.args.wait_x > px else "LEFT") + " X"
            away = False
            bx = px + 100000.0  # no target to hop over
        if self.waited and self.last_state == self.args.aim_state and self.state_frames <= self.args.aim_frame:
            # It aims at her on this frame: low beside it (the aimed line then dives into the floor
            # close to it) or, from farther off, high in the air (the line then rises over the floor).
            px = float(s.stage["x"])
            if self.state_frames == 0 or self.aim_low is None:
                self.aim_low = abs(bx - px) < 160 and int(s.player["ground"]) == 1
            if self.aim_low:
                return keys.replace("X", "").strip()
            return ((keys.replace("X", "").strip() + " X").strip())
        if self.waited and not away and self.args.flank_side and abs(bx - float(s.stage["x"])) <= self.args.travel:
            # Flank it from the side asked for (over its head when she is on the other side).
            px = float(s.stage["x"])
            vx = float(s.player["vx"]) / 100.0
            want = max(-5.0, min(5.0, self.gain * (bx + self.args.flank_side * self.flank - px) + self.boss_vx(bx)))
            jump = "X" in keys.split()
            keys = ""
            if vx < want - 0.2:
                keys = "RIGHT"
            elif vx > want + 0.2:
                keys = "LEFT"
            if jump:
                keys += " X"
            keys = keys.strip()
        if away and abs(bx - float(s.stage["x"])) <= self.args.travel:
            # Keep away on the chosen side of it.
            if self.args.away_x is not None:
                side = -1 if self.args.away_x < bx else 1
            else:
                side = -1 if bx > float(s.stage["x"]) else 1
            goal = bx + side * self.keep
            px = float(s.stage["x"])
            vx = float(s.player["vx"]) / 100.0
            want = max(-5.0, min(5.0, self.gain * (goal - px)))
            keys = ""
            if vx < want - 0.2:
                keys = "RIGHT"
            elif vx > want + 0.2:
                keys = "LEFT"
            if self.jump(s, px, float(s.stage["y"])) or self.args.away_bounce:
                keys += " X"
            keys = keys.strip()
        p = (float(s.player["x"]) / 100.0, float(s.player["y"]) / 100.0, float(s.player["vx"]) / 100.0,
             float(s.player["vy"]) / 100.0)
        self.on_ground = int(s.player["ground"]) == 1
        if self.on_ground:
            self.ground_y = p[1]
        if not s.shots:
            return self.hop(keys, p, bx)
        floor = self.ground_y + 30.0 if self.ground_y is not None else None
        shots = []
        for kind, mode, sx, sy, r, v, a, acc in s.shots:
            ang = a * 2.0 * math.pi / 65536.0
            if math.hypot(sx - p[0], sy - p[1]) > 700:
                continue
            shots.append((mode, sx, sy, r, v, math.cos(ang), math.sin(ang), acc))
        if not shots:
            return keys
        keys = self.hop(keys, p, bx)
        return safe_keys(self, p, keys, shots, floor)


def safe_keys(policy, p, keys, shots, floor):
    """The keys a policy wants when their plan keeps --clearance from the shots (Dodge.simulate on the
    policy's own ball state); else the safe plan nearest to them (their direction, then none, then the other
    way), or, when none is safe, the one that keeps farthest from the shots."""
    words = keys.split()
    base = ((1 if "RIGHT" in words else -1 if "LEFT" in words else 0), "X" in words)
    if Dodge.simulate(policy, p, base, shots, floor) >= policy.args.clearance:
        return keys
    scored = [(Dodge.simulate(policy, p, plan, shots, floor) + policy.rng.uniform(0, 2), plan)
              for plan in Dodge.PLANS]
    safe = [plan for score, plan in scored if score >= policy.args.clearance]
    if safe:
        h, j = min(safe, key=lambda plan: (abs(plan[0] - base[0]), plan[1] != base[1], policy.rng.random()))
    else:
        h, j = max(scored)[1]
    return (("RIGHT" if h > 0 else "LEFT" if h < 0 else "") + (" X" if j else "")).strip()


class Climb(Policy):
    """The Ball against a boss that floats above one-way platforms (the last boss): while it is above her she
    keeps bouncing (Jump held) and steers under it, so each bounce lands on the next platform up and carries
    her rolling body through it; level with it she rolls with it as track does; while it is far below her she
    stops bouncing and rolls on over a platform's edge. Below --stair-below (the first floor of a fight that
    climbs) with the boss above that line she bounces to the steps at --stair-x first. Heights are read in
    her own gravity (the stage line's gravity sign)."""

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.offset = rng.uniform(-30, 30)
        self.gain = rng.uniform(0.05, 0.15)
        self.reach = rng.uniform(20, 70)
        self.last_g = 1  # for --climb-shots, as dodge keeps them
        self.ground_y = None
        self.on_ground = False
        self.bias = rng.uniform(0.0, 0.2)

    def fight(self, s):
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        g = -1 if int(s.stage.get("gravity", "1")) < 0 else 1
        t = s.target(self.args)
        if t is None:
            return ""
        bx, by = t
        if self.rng.random() < 0.01:
            self.offset = self.rng.uniform(-40, 40)
        bvx = self.boss_vx(bx)
        goal = bx + self.offset
        stairs = (self.args.stair_x is not None and g > 0 and py > self.args.stair_below and
                  by < self.args.stair_below)
        if stairs:
            goal, bvx = self.args.stair_x, 0.0
        rise = (py - by) * g  # how far the boss is above her, in her gravity
        vx = float(s.player["vx"]) / 100.0
        if px < 120:
            self.dir = 1
        elif px > self.args.map_width - 120:
            self.dir = -1
        if rise < -140 and int(s.player["ground"]) == 1 and not stairs:
            want = 5.0 * self.dir  # over it: roll on, off the platform's edge
        else:
            want = max(-5.0, min(5.0, self.gain * (goal - px) + bvx))
            if abs(want) > 0.5:
                self.dir = 1 if want > 0 else -1
        if s.action in self.args.avoid_action_set and not stairs:
            # An attack cast where she stands (--avoid-actions): --keep-away px from it, either side.
            side = -1 if bx > px else 1
            spot = bx + side * self.args.keep_away
            if spot < 100 or spot > self.args.map_width - 100:
                side = -side
            want = max(-5.0, min(5.0, 0.1 * (bx + side * self.args.keep_away - px)))
            rise = min(rise, 0.0)
        for k, _, x, y, _, _ in s.objects:
            # A shot falling at her (--dodge-kinds): away from under it at full speed.
            if k in self.args.dodge_set and abs(x - px) < self.args.dodge_width and (py - y) * g > -40:
                want = -5.0 if x > px else 5.0
                break
        keys = ""
        if vx < want - 0.2:
            keys = "RIGHT"
        elif vx > want + 0.2:
            keys = "LEFT"
        # Never up the steps' top while the fight is below their line: the floor over them does not let
        # her down again.
        low = (self.args.stair_x is not None and g > 0 and by > self.args.stair_below and
               self.args.stair_below < py < self.args.stair_below + self.args.stair_guard)
        near_stairs = self.args.stair_x is not None and abs(px - self.args.stair_x) < 140
        if low:
            if int(s.player["ground"]) == 1 and abs(px - self.args.stair_x) < 120:
                keys = "RIGHT" if bx > self.args.stair_x else "LEFT"  # off the step, toward the boss
            return keys
        if stairs or rise > self.reach or (not near_stairs and self.jump(s, px, py)):
            keys += " X"
        if self.args.climb_shots:
            return self.dodge_shots(s, keys.strip(), g)
        return keys.strip()

    def dodge_shots(self, s, keys, g):
        """--climb-shots: the keys tried against the live enemy shots' paths as dodge tries them (in her own
        gravity: heights mirrored while it is reversed); when they pass too close, the safe plan nearest to
        them, else the one that keeps farthest. The one-way platforms do not stop the shots: none ends at
        a floor here."""
        p = (float(s.player["x"]) / 100.0, g * float(s.player["y"]) / 100.0, float(s.player["vx"]) / 100.0,
             g * float(s.player["vy"]) / 100.0)
        if g != self.last_g:
            self.last_g = g
            self.ground_y = None
        self.on_ground = int(s.player["ground"]) == 1
        if self.on_ground:
            self.ground_y = p[1]
        shots = []
        for kind, mode, sx, sy, r, v, a, acc in s.shots:
            ang = a * 2.0 * math.pi / 65536.0
            if math.hypot(sx - p[0], g * sy - p[1]) > 700:
                continue
            shots.append((mode, sx, g * sy, r, v, math.cos(ang), g * math.sin(ang), acc))
        if not shots:
            return keys
        return safe_keys(self, p, keys, shots, None)


class Behind(Stomp):
    """A mid-boss that can be stood on most of the time, charges in place and sends its shots the way it
    faces, having turned to her on a known frame of the charge (--face-states STATE:FRAME,...). She
    bounces on its head (the stomp policy) in the --ride-states and early in a charge, a little to one
    side of its middle around its turning frame; a few frames after it she rolls off its head behind it
    and keeps --flank pixels from its middle there (the Ball's rolling body hits it without touching it),
    where its shots never go. In the --away-states she bounces on its head for --leave-frame frames, then
    keeps --keep-away pixels from it. The frame of the target's state is counted here: one a frame, none
    for 12 frames after a hit (its hit-stop). --arena L,R are the walls of its room: she ends behind it on
    the side with more room."""

    def __init__(self, rng, args):
        super().__init__(rng, args)
        self.flank = args.flank + rng.uniform(-6, 6)
        self.gain = rng.uniform(0.08, 0.2)
        self.margin = rng.randint(4, 10)
        self.lean = rng.uniform(20, 45)
        self.hold = rng.random() < 0.3
        self.last_state = None
        self.last_hp = None
        self.obj_frame = 0
        self.hitstop = 0
        self.face_side = 0  # her side of it on its turning frame (-1 left, 1 right); 0 not yet

    def track(self, s):
        alive = [o for o in s.objects if self.args.scored(o) and o[4] > 0]
        if not alive:
            return None
        px = float(s.stage["x"])
        o = min(alive, key=lambda o: abs(o[2] - px))
        if o[1] != self.last_state:
            # A try that starts in the middle of a state does not know its frame: taken as late in it.
            self.obj_frame = 0 if self.last_state is not None else 100000
            self.last_state = o[1]
            self.hitstop = 0
            self.face_side = 0
        elif self.hitstop > 0:
            self.hitstop -= 1
        else:
            self.obj_frame += 1
        if self.last_hp is not None and o[4] < self.last_hp:
            self.hitstop = 12
        self.last_hp = o[4]
        return o

    def go(self, s, goal, bvx, limit=5.0):
        px = float(s.stage["x"])
        vx = float(s.player["vx"]) / 100.0
        want = max(-limit, min(limit, self.gain * (goal - px) + bvx))
        if vx < want - 0.2:
            return "RIGHT"
        if vx > want + 0.2:
            return "LEFT"
        return ""

    def head(self, s, bx, by, lean):
        """On its head, `lean` pixels beside its middle, bouncing (Jump held); level with it, out of its
        reach until she has risen above its top."""
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        bvx = self.last_vx
        vx = float(s.player["vx"]) / 100.0
        vy = float(s.player["vy"]) / 100.0
        t = (by - self.args.above - py) / vy if vy > 0.5 else 1000.0
        if py < by - self.args.above and (t > 40 or abs(px + vx * t - bx) < 60):
            keys = self.go(s, bx + lean, bvx, 8.0)
        elif py < by - self.args.above:
            # Coming down beside it: wait beside it for the next rise.
            side = 1 if px > bx else -1
            keys = self.go(s, bx + side * (self.args.flank + 50), bvx, 8.0)
        elif abs(px - bx) < self.args.flank + 40:
            side = 1 if px > bx else -1
            keys = self.go(s, bx + side * (self.args.flank + 50), bvx, 8.0)
        else:
            keys = self.go(s, px, bvx, 8.0)
            return (keys + " X").strip()
        # Jump held on its head bounces her high (harder hits, fewer of them); let go, low and often.
        return (keys + (" X" if self.hold else "")).strip()

    def roomy(self, bx):
        """The side of it with more room: -1 left, 1 right."""
        return -1 if bx - self.args.arena[0] > self.args.arena[1] - bx else 1

    def fight(self, s):
        o = self.track(s)
        if o is None:
            return ""
        px = float(s.stage["x"])
        py = float(s.stage["y"])
        state, bx, by = o[1], o[2], o[3]
        dx = bx - px
        if abs(dx) > self.args.travel:
            return ("RIGHT" if dx > 0 else "LEFT") + " X"
        bvx = self.boss_vx(bx)
        self.last_vx = bvx
        if state in self.args.ride_state_set:
            return self.head(s, bx, by, 0.0)
        if state in self.args.away_state_set:
            if self.obj_frame < self.args.leave_frame:
                return self.head(s, bx, by, 0.0)
            side = self.roomy(bx)
            goal = bx + side * self.args.keep_away
            keys = self.go(s, goal, 0.0)
            if abs(dx) < 100 and py < by - 40:
                keys = "RIGHT" if side > 0 else "LEFT"  # off its head first
            return keys.strip()
        face = self.args.face_states.get(state)
        if face is None:
            return Flank.fight(self, s)
        behind = self.roomy(bx)
        if self.obj_frame <= face + self.margin:
            if self.obj_frame >= face and self.face_side == 0:
                self.face_side = 1 if px > bx else -1
            # Leaning to the side it should face, so that it turns away from where she will be.
            return self.head(s, bx, by, -behind * self.lean)
        if self.face_side == 0:
            self.face_side = 1 if px > bx else -1
        behind = -self.face_side
        her_side = 1 if px > bx else -1
        if her_side != behind and self.obj_frame >= self.args.stand_until:
            # Too late to cross it: clear of it on her side, bouncing over what it sends her way.
            goal = bx + her_side * self.args.keep_away
            keys = self.go(s, goal, bvx, 8.0)
            if py < by - 20 and abs(px - bx) < self.args.keep_away - 40:
                keys = "RIGHT" if her_side > 0 else "LEFT"
            return (keys + " X").strip()
        if her_side != behind:
            # Over its head while it can still be stood on.
            return ("RIGHT" if behind > 0 else "LEFT") + " X"
        goal = bx + behind * self.flank
        keys = self.go(s, goal, bvx, 8.0)
        if py < by - 20 and (px - bx) * behind < self.flank:
            keys = "RIGHT" if behind > 0 else "LEFT"  # clear of its top before coming down
        if self.threat_near(s, px, py, self.look):
            keys += " X"
        return keys.strip()


POLICIES = {"ram": Ram, "track": Track, "stomp": Stomp, "shoot": Shoot, "flank": Flank, "door": Door,
            "swim": Swim, "dodge": Dodge, "climb": Climb, "behind": Behind}


def play_segment(args, saved, seed, kinds_full):
    """Starts a game, feeds the saved frames and plays on with the policy for up to --segment frames, until a
    life is lost, the goal is reached or the game is over. Returns the frames played, the boss progress
    after each of them, the index of the frame that lost a life (None) and a summary of the end."""
    rng = random.Random(seed)
    game = Game(args, args.kinds, len(saved) + args.segment + 100)
    try:
        game.feed(saved)
        s = game.state
        if game.ended is None:
            return None
        # Only the try's own frames reach the goal: the way there may already have written a --goal-regex
        # line (the stage it returns to, loaded before) or finished an earlier boss.
        s.goal = False
        start_lives = s.lives
        policy = POLICIES[args.policy](rng, args)
        new, progress, lost_at = [], [], None
        for _ in range(args.segment):
            keys = policy.keys(s)
            new.append(keys)
            if not game.step(keys):
                break
            progress.append(s.boss_progress(args, kinds_full) + (args.win_weight if s.goal else 0.0))
            if start_lives is None:
                start_lives = s.first_lives  # a run from the start: the lives of its first stage line
            if s.lives is not None and start_lives is not None and s.lives < start_lives:
                lost_at = len(new) - 1
                break
            if s.goal or s.sub == GAME_OVER_SUBSTATE:
                break
        return {"frames": new, "progress": progress, "lost_at": lost_at, "goal": s.goal,
                "lives": s.lives, "sub": s.sub, "game_over": s.sub == GAME_OVER_SUBSTATE}
    finally:
        game.close()


def choose(results, start_progress, args):
    """The frames to keep from one round's tries: the safe part (up to --margin frames before a lost life)
    of the try whose safe part took most; when no try has a safe part, the whole of the try that took most
    before losing its life (the life is then lost in the saved input)."""
    best = None
    for r in results:
        if r["game_over"]:
            continue
        n = len(r["frames"]) if r["lost_at"] is None else r["lost_at"] - args.margin
        if n <= 0 or not r["progress"]:
            continue
        gain = r["progress"][n - 1] - start_progress
        # With --prefer-safe a try that kept its life wins over one that took more before losing it.
        key = (args.prefer_safe and r["lost_at"] is None, gain, n)
        if best is None or key > best[0]:
            best = (key, r["frames"][:n], r, 0)
    if best is not None and best[0][1] > -1e-9:
        return best[1], best[3], best[2]
    for r in results:
        if r["game_over"] or not r["progress"]:
            continue
        # Past the lost life: the fly-back and a few frames more are kept with it.
        n = len(r["frames"])
        gain = r["progress"][n - 1] - start_progress
        key = (False, gain, n)
        if best is None or best[3] == 0 or key > best[0]:
            best = (key, r["frames"], r, 1 if r["lost_at"] is not None else 0)
    if best is None:
        return None
    return best[1], best[3], best[2]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the game executable")
    ap.add_argument("--cwd", default=None, help="folder to run the game in (default: the executable's)")
    ap.add_argument("--stage", required=True, help="W:S, handed to --stage")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--option", action="append", default=[],
                    help="a further game option word (repeat: --option=--magic --option=1,1)")
    ap.add_argument("--start", help="an input file to start from (its frames are kept)")
    ap.add_argument("--from-title", action="store_true",
                    help="start the game at its title, without --stage: --start plays the way to the fight")
    ap.add_argument("--out", required=True, help="the saved input, written after every round")
    ap.add_argument("--policy", default="ram", choices=sorted(POLICIES))
    ap.add_argument("--segment", type=int, default=1200, help="frames a round may add")
    ap.add_argument("--margin", type=int, default=60, help="frames dropped before a lost life")
    ap.add_argument("--prefer-safe", action="store_true",
                    help="keep a try that lost no life over one that took more before losing one")
    ap.add_argument("--jobs", type=int, default=3, help="games side by side (= tries a round)")
    ap.add_argument("--tries", type=int, default=0, help="tries a round (default: --jobs)")
    ap.add_argument("--max-frames", type=int, default=20000)
    ap.add_argument("--max-lives-lost", type=int, default=8)
    ap.add_argument("--max-lost-rounds", type=int, default=20,
                    help="give up after this many rounds in a row in which every try lost the game")
    ap.add_argument("--win-weight", type=float, default=100000.0, help="what reaching the goal counts")
    ap.add_argument("--goal-state", type=int, default=4, help="boss state that counts as won (4 Finished)")
    ap.add_argument("--goal-regex", default=None, help="a log line that counts as won (instead)")
    ap.add_argument("--hp-kinds", default=None, help="score the summed HP of these object kinds")
    ap.add_argument("--hp-types", default=None, help="of those, only the objects made from these type ids")
    ap.add_argument("--goal-hp-zero", action="store_true",
                    help="won once the scored objects, seen with HP, have none left (a mid-boss)")
    ap.add_argument("--above", type=float, default=90, help="stomp: how far above its centre is on its head")
    ap.add_argument("--travel", type=float, default=100000,
                    help="stomp: farther than this, bounce straight toward it (rooms between)")
    ap.add_argument("--door-x", type=float, default=0, help="door: the door's x")
    ap.add_argument("--away-states", default="",
                    help="stomp, flank: states of the scored object (its casting) in which to keep away")
    ap.add_argument("--keep-away", type=float, default=300, help="stomp, flank: how far to keep away then")
    ap.add_argument("--flank", type=float, default=75, help="flank, swim: distance from its middle to keep")
    ap.add_argument("--away-bounce", action="store_true",
                    help="flank: keep bouncing while away (over what crawls along the floor)")
    ap.add_argument("--ride-states", default="",
                    help="behind: states of the scored object in which she bounces on its head")
    ap.add_argument("--face-states", default="",
                    help="behind: STATE:FRAME,... the charges and the frame on which it turns to her")
    ap.add_argument("--arena", default="0,100000", help="behind: LEFT,RIGHT, the walls of its room")
    ap.add_argument("--stand-until", type=int, default=45,
                    help="behind: last frame of a charge on which she may cross over its head")
    ap.add_argument("--leave-frame", type=int, default=25,
                    help="behind: frame of an away state on which she leaves its head")
    ap.add_argument("--threats", default=THREAT_KINDS, help="object kinds the policies jump")
    ap.add_argument("--turn-min", type=float, default=10, help="ram: least distance past the boss to turn")
    ap.add_argument("--turn-max", type=float, default=80, help="ram: most distance past the boss to turn")
    ap.add_argument("--cast-period", type=int, default=12, help="shoot, swim: frames of one cast cycle")
    ap.add_argument("--cast-hold", type=int, default=2, help="shoot, swim: frames Magic is held a cycle")
    ap.add_argument("--tail", type=int, default=0, help="frames of nothing after the goal")
    ap.add_argument("--rng", type=int, default=1, help="seed of the search's own choices")
    ap.add_argument("--shots", action="store_true",
                    help="read the live enemy shots (NUKU_TRACE_SHOTS; the dodge policy turns it on)")
    ap.add_argument("--horizon", type=int, default=30, help="dodge: frames a plan is looked ahead")
    ap.add_argument("--clearance", type=float, default=12, help="dodge: the least gap to a shot kept")
    ap.add_argument("--away-frames", default="",
                    help="dodge: S:A:B[:P],... keep away in state S from frame A to B of it (modulo P)")
    ap.add_argument("--aim-state", type=int, default=None,
                    help="dodge: the state in which the target aims at her once, on frame --aim-frame")
    ap.add_argument("--aim-frame", type=int, default=10, help="dodge: the frame of --aim-state it aims on")
    ap.add_argument("--keep-spread", type=float, default=60,
                    help="dodge: --keep-away varies by up to this much either way from try to try")
    ap.add_argument("--walls", default="",
                    help="dodge: low walls X0:X1:H,... (left, right, height above the floor) that stop shots")
    ap.add_argument("--flank-side", type=int, default=0,
                    help="dodge: flank the target from this side (1 right, -1 left; 0 her side)")
    ap.add_argument("--wait-x", type=float, default=None,
                    help="dodge: wait here until the target is first seen in --wait-state")
    ap.add_argument("--wait-state", type=int, default=None, help="dodge: see --wait-x")
    ap.add_argument("--away-x", type=float, default=None,
                    help="dodge: keep away on the side of the target toward this x")
    ap.add_argument("--stair-x", type=float, default=None,
                    help="climb: the steps' x, bounced to while she is below --stair-below and the boss above")
    ap.add_argument("--stair-below", type=float, default=1240, help="climb: the height of the steps' top")
    ap.add_argument("--damageable-share", action="store_true",
                    help="count the share of a phase's HP only while the boss can be hurt (a phase end that "
                         "refills her HP over many frames scores as the phases ended alone)")
    ap.add_argument("--stair-guard", type=float, default=240,
                    help="climb: no bounce this far below --stair-below while the boss is below that line")
    ap.add_argument("--dodge-kinds", default="",
                    help="climb: object kinds (traced with --threats) to roll out from under")
    ap.add_argument("--dodge-width", type=float, default=90, help="climb: how near under them counts")
    ap.add_argument("--avoid-actions", default="",
                    help="climb: boss actions (set:number, from the boss trace) during which to keep --keep-away")
    ap.add_argument("--map-width", type=float, default=1680, help="climb: the map's width (she turns near it)")
    ap.add_argument("--climb-shots", action="store_true",
                    help="climb: test the keys against the live enemy shots as dodge does (turns on --shots)")
    args = ap.parse_args()
    args.goal_re = re.compile(args.goal_regex) if args.goal_regex else None
    if args.policy == "dodge" or args.climb_shots:
        args.shots = True
    args.wall_list = [tuple(float(v) for v in w.split(":")) for w in args.walls.split(",")] if args.walls else []
    args.away_windows = []
    for item in args.away_frames.split(",") if args.away_frames else []:
        w = [int(v) for v in item.split(":")]
        args.away_windows.append((w[0], w[1], w[2], w[3] if len(w) > 3 else 0))
    if args.goal_re:
        args.goal_state = None
    args.game = os.path.abspath(args.game)
    args.cwd = args.cwd or os.path.dirname(args.game)
    args.hp_kind_set = set(int(k) for k in args.hp_kinds.split(",")) if args.hp_kinds else set()
    args.away_state_set = set(int(k) for k in args.away_states.split(",")) if args.away_states else set()
    hp_types = set(int(t) for t in args.hp_types.split(",")) if args.hp_types else None
    args.ride_state_set = set(int(k) for k in args.ride_states.split(",")) if args.ride_states else set()
    args.face_states = dict((int(a), int(b)) for a, b in (w.split(":") for w in args.face_states.split(",")
                                                          if w))
    args.arena = [float(v) for v in args.arena.split(",")]
    args.scored = lambda o: o[0] in args.hp_kind_set and (hp_types is None or o[5] in hp_types)
    if args.goal_hp_zero:
        args.goal_state = None
    args.threat_set = set(int(k) for k in args.threats.split(",")) if args.threats else set()
    args.dodge_set = set(int(k) for k in args.dodge_kinds.split(",")) if args.dodge_kinds else set()
    args.avoid_action_set = set(args.avoid_actions.split(",")) if args.avoid_actions else set()
    kinds = set(args.threat_set) | args.hp_kind_set
    args.kinds = ",".join(str(k) for k in sorted(kinds)) or "0"
    tries = args.tries or args.jobs

    saved = read_input(args.start) if args.start else []
    kinds_full = None
    lives_lost = 0
    start_progress = 0.0
    round_no = 0
    lost_rounds = 0
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)
    while True:
        round_no += 1
        seeds = [args.rng * 100003 + round_no * 101 + j for j in range(tries)]
        results = list(pool.map(lambda sd: play_segment(args, saved, sd, kinds_full), seeds))
        results = [r for r in results if r is not None]
        chosen = choose(results, start_progress, args) if results else None
        if chosen is None:
            print("round %d: every try lost the game" % round_no, file=sys.stderr)
            lost_rounds += 1
            if len(saved) >= args.max_frames or lost_rounds >= args.max_lost_rounds:
                print("gave up: every try of %d rounds in a row lost the game" % lost_rounds, file=sys.stderr)
                return 1
            continue
        lost_rounds = 0
        new, lost, r = chosen
        saved = saved + new
        lives_lost += lost
        kept = len(new)
        start_progress = r["progress"][kept - 1]
        goal = r["goal"] and kept == len(r["frames"])
        with open(args.out, "w") as f:
            f.write(input_text(saved))
        print("round %d: frames=%d (+%d) progress=%.3f lost=%d (in all %d) goal=%s" %
              (round_no, len(saved), kept, start_progress, lost, lives_lost, goal), flush=True)
        if goal:
            break
        if lives_lost > args.max_lives_lost or len(saved) >= args.max_frames:
            print("gave up: too many lives lost or too many frames", file=sys.stderr)
            return 1
    saved += [""] * args.tail
    with open(args.out, "w") as f:
        f.write(input_text(saved))
    print("goal reached; %d frames, %d lives lost" % (len(saved), lives_lost))
    return 0


if __name__ == "__main__":
    sys.exit(main())
