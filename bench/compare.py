#!/usr/bin/env python3
"""Runs every side-by-side comparison of our code with what people would use instead, interleaved
(ours, anchor, ours, anchor, ...), and writes the figures, ratios and goals to a Markdown report."""
import argparse
import json
import math
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
FRAME_BUDGET_NS = 1e9 / 60

# kind "slower": ratio = ours / anchor, goal: at most `goal`.
# kind "faster": ratio = anchor / ours, goal: at least `goal`.
# kind "budget": ratio = ours / a fixed time, goal: at most `goal` (a fraction).
COMPARISONS = [
    {
        "figure": "question 4,999 of a 5,000-line values file (900-byte lines), in memory",
        "ours": ("quiz_bench", "BM_ReadLastQuestionOfFiveThousand"),
        "anchor": ("memchr line count of the same buffer", "quiz_bench", "BM_MemchrLineCount"),
        "kind": "slower", "goal": 2.0,
    },
    {
        "figure": "the same, reading the file through the engine's file utilities",
        "ours": ("quiz_bench", "BM_ReadLastQuestionThroughFileUtils"),
        "anchor": ("open + fstat + one read + memchr", "quiz_bench", "BM_OpenFstatReadMemchr"),
        "kind": "slower", "goal": 2.0,
    },
    # Disk flushes: ours and the anchor take turns inside one run, so a slow moment of the shared disk falls on
    # both alike; the 99th percentile's cells also give the slowest write of all repetitions.
    {
        "figure": "a right answer (`Session::rightAnswer`), median",
        "ours": ("session_bench", "RightAnswerBesideSqlite/side:0/iterations:2000"),
        "anchor": ("one SQLite transaction of the same 4 rows, WAL, synchronous=FULL", "paired", "median"),
        "kind": "slower", "goal": 1.0,
    },
    {
        "figure": "a right answer, 99th percentile",
        "ours": ("session_bench", "RightAnswerBesideSqlite/side:0/iterations:2000"),
        "anchor": ("the same SQLite transaction", "paired", "p99"),
        "kind": "slower", "goal": 1.0,
    },
    {
        "figure": "one durable user-defaults set, steady state, median",
        "ours": ("user_default_bench", "DurableSetBesideSqlite/side:0/iterations:2000"),
        "anchor": ("one-row SQLite commit, WAL, synchronous=FULL", "paired", "median"),
        "kind": "slower", "goal": 1.0,
    },
    {
        "figure": "one durable user-defaults set, 99th percentile",
        "ours": ("user_default_bench", "DurableSetBesideSqlite/side:0/iterations:2000"),
        "anchor": ("the same SQLite commit", "paired", "p99"),
        "kind": "slower", "goal": 1.0,
    },
    # The challenge's level build: the board and the wheel of a level, the previous level let go.
    {
        "figure": "`PlayController::reset`, typical level (en, level 1)",
        "ours": ("challenge_play_bench", "resetTypicalLevel"),
        "anchor": ("the 16.7 ms frame budget", "budget", FRAME_BUDGET_NS),
        "kind": "budget", "goal": 0.06,
    },
    {
        "figure": "`PlayController::reset`, the shipped level with the largest board",
        "ours": ("challenge_play_bench", "resetLargestLevel"),
        "anchor": ("the 16.7 ms frame budget", "budget", FRAME_BUDGET_NS),
        "kind": "budget", "goal": 0.12,
    },
    # The real screens drawn through the GL renderer offscreen at 1080 x 2340 (screen_frame_bench, llvmpipe): the
    # most draw calls of any frame, the main thread's CPU time per frame, the pixels the texture cache holds.
    {
        "figure": "draw calls per frame, home",
        "ours": ("screen_frame_bench", "home"),
        "anchor": ("–", "frames", "draw_calls"),
        "kind": "at_most", "goal": 12, "unit": "count",
    },
    {
        "figure": "draw calls per frame, quiz play (level 1 of the built-in pack)",
        "ours": ("screen_frame_bench", "quizPlay"),
        "anchor": ("–", "frames", "draw_calls"),
        "kind": "at_most", "goal": 12, "unit": "count",
    },
    {
        "figure": "draw calls per frame, challenge play with a finger dragging over the wheel",
        "ours": ("screen_frame_bench", "challengePlayWithADrag"),
        "anchor": ("–", "frames", "draw_calls"),
        "kind": "at_most", "goal": 12, "unit": "count",
    },
    {
        "figure": "main-thread CPU time per frame, home (GL, 1080 × 2340)",
        "ours": ("screen_frame_bench", "home"),
        "anchor": ("the 16.7 ms frame budget", "frames", "cpu_us"),
        "kind": "budget", "goal": 0.1,
    },
    {
        "figure": "main-thread CPU time per frame, quiz play",
        "ours": ("screen_frame_bench", "quizPlay"),
        "anchor": ("the 16.7 ms frame budget", "frames", "cpu_us"),
        "kind": "budget", "goal": 0.1,
    },
    {
        "figure": "main-thread CPU time per frame, challenge play with a drag",
        "ours": ("screen_frame_bench", "challengePlayWithADrag"),
        "anchor": ("the 16.7 ms frame budget", "frames", "cpu_us"),
        "kind": "budget", "goal": 0.1,
    },
    {
        "figure": "texture memory resident at 1080 × 2340, home",
        "ours": ("screen_frame_bench", "home"),
        "anchor": ("–", "frames", "texture_bytes"),
        "kind": "reported", "unit": "bytes",
    },
    {
        "figure": "texture memory resident, quiz play",
        "ours": ("screen_frame_bench", "quizPlay"),
        "anchor": ("–", "frames", "texture_bytes"),
        "kind": "reported", "unit": "bytes",
    },
    {
        "figure": "texture memory resident, home after quiz play (the pack's sheets released)",
        "ours": ("screen_frame_bench", "homeAfterQuizPlay"),
        "anchor": ("home's first visit", "frames", "texture_bytes", "home"),
        "kind": "same_as", "unit": "bytes",
    },
    {
        "figure": "texture memory resident, challenge play",
        "ours": ("screen_frame_bench", "challengePlayWithADrag"),
        "anchor": ("–", "frames", "texture_bytes"),
        "kind": "reported", "unit": "bytes",
    },
    {
        "figure": "texture memory resident, home after the challenge (its sheets released)",
        "ours": ("screen_frame_bench", "homeAfterChallengePlay"),
        "anchor": ("home's first visit", "frames", "texture_bytes", "home"),
        "kind": "same_as", "unit": "bytes",
    },
    # `brivo-play` started offscreen at 1080 x 2340 with a fresh saved game, until it reports the first scene
    # running: that line comes right after the first frame is drawn. Beside it what any start of the runner pays
    # before the game does anything (bench/desktop/FirstFrameFloor.cpp), timed to the same kind of line.
    {
        "figure": "process start to first frame drawn",
        "ours": ("brivo-play", None),
        "anchor": ("a process that only opens the same offscreen GL context and clears one frame", "first_frame",
                   "first_frame_floor"),
        "kind": "at_most", "goal": 1e8, "unit": "time",
    },
    {
        "figure": "crossword layout, 200 words",
        "ours": ("lexilink_bench", "BM_LayoutGeneratedWords/200"),
        "anchor": ("npm crossword-layout-generator 0.1.1 on the same list", "node", 200),
        "kind": "faster", "goal": 300.0,
    },
    {
        "figure": "headless frame, 500 nodes each with a move and a fade",
        "ours": ("frame_bench", "headlessFrameOfFiveHundredAnimatedNodes"),
        "anchor": ("the 16.7 ms frame budget", "budget", FRAME_BUDGET_NS),
        "kind": "budget", "goal": 0.01,
    },
    # Both fetch from one nginx on 127.0.0.1 started for the run; ours also checks sizes and SHA-256, stages and
    # commits the version with its flushed journal and manifest.
    {
        "figure": "first download of a pack of 200 files, 50 MiB, from nginx on 127.0.0.1",
        "ours": ("pack_download_bench", "BM_OursFirstDownload"),
        "anchor": ("`curl --parallel --parallel-max 4` of the same files", "pack", "BM_CurlFirstDownload"),
        "kind": "slower", "goal": 1.2,
    },
]
# Durable writes run alone under strace: 1,000 untimed and 2,000 timed writes per run.
FLUSH_CALLS = ["fsync", "fdatasync", "rename", "renameat", "renameat2"]
FLUSHES = [
    ("right answers", "session_bench", "RightAnswerBesideSqlite", 3000),
    ("durable user-defaults sets", "user_default_bench", "DurableSetBesideSqlite", 3000),
]
GROWTH = ("lexilink_bench", "BM_LayoutGeneratedWords", [100, 200, 400, 800, 1600, 3200])
GROWTH_GOAL = 2.0

# What keeps the draw calls of the screens apart, found by listing each batch of a frame (program, texture, place).
DRAW_CALL_NOTE = (
    "Draw calls: the GL renderer draws a quad or triangle with the latest batch of its texture, program, uniforms, "
    "blend and clip unless something drawn between them covers it, so every pixel stays as drawn in order. Home's 10 "
    "batches: the panels' shapes, drawn untextured (1); the two side pictures, each a file of its own (2); the labels "
    "of its one font in two batches, since the second lies over buttons of the shared sheet drawn after the first (2); "
    "the pack buttons' sheet and the shared buttons' sheet (2); the logo's picture and its shine pass, a program of "
    "its own (2); the LEXILINK title's letter wave, its own program over the font (1: each letter's place rides on "
    "the letter's vertices, so the eight passes share one call). Quiz play and the challenge stay within 12: each "
    "batch there is a sheet, a font or a picture of its own, the challenge's two point-light passes among them."
)

# Where a first frame's time goes besides the game, found by timing each step of a start.
FIRST_FRAME_NOTE = (
    "First frame: the runner draws with Mesa's software renderer (llvmpipe); the anchor is what opening its context "
    "and clearing one frame costs any process here. The rest is the runner's other libraries (SDL2 and its mixer, "
    "curl), the game's launch with the durable writes of a first start, and the first frame's shaders compiled and "
    "its 1080 × 2340 pixels drawn in software."
)


class Runner:
    def __init__(self, bench_dir, node_modules, pin, min_time):
        self.bench_dir = bench_dir
        self.node_modules = node_modules
        self.pin = pin
        self.min_time = min_time
        self.commands = {}
        self.server = None
        self.server_root = None
        self.server_url = None
        # Results of the current repetition that serve more than one row.
        self.repetition_results = {}

    def stop(self):
        if self.server:
            self.server.terminate()
            self.server.wait()
            shutil.rmtree(self.server_root, ignore_errors=True)
            self.server = None

    # nginx by scripts/serve-packs on a free port of 127.0.0.1, started once for the whole run.
    def pack_server(self):
        if not self.server:
            self.server_root = tempfile.mkdtemp(prefix="bench-packs-")
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                port = probe.getsockname()[1]
            serve = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "serve-packs")
            self.server = subprocess.Popen([serve, "--port", str(port), "--root", self.server_root],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.server_url = "http://127.0.0.1:%d/" % port
            for _ in range(200):
                try:
                    socket.create_connection(("127.0.0.1", port), timeout=1).close()
                    break
                except OSError:
                    time.sleep(0.05)
            else:
                self.stop()
                raise RuntimeError("scripts/serve-packs did not start on port %d" % port)
        return self.server_root, self.server_url

    # Ours and curl, one download each in a random order, as many times as `downloads`; the medians of each.
    def pack(self, program, ours_name, anchor_name, downloads=3):
        root, url = self.pack_server()
        command = self.pin + [os.path.join(self.bench_dir, program), root, url,
                              "--benchmark_filter=^(%s|%s)/" % (ours_name, anchor_name), "--benchmark_format=json",
                              "--benchmark_repetitions=%d" % downloads, "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"]
        # Shown with placeholders: the folder and the port are new in every run.
        shown = (self.pin + [os.path.join(self.bench_dir, program), "SERVER-ROOT", "BASE-URL"]
                 + command[len(self.pin) + 3:])
        self.commands.setdefault(" ".join([program, "SERVER-ROOT", "URL"] + command[len(self.pin) + 3:]),
                                 " ".join(shown) + "   (SERVER-ROOT served by scripts/serve-packs at BASE-URL)")
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(command), done.stderr.strip()[-400:]))
        medians = {}
        for result in json.loads(done.stdout)["benchmarks"]:
            if result.get("error_occurred"):
                raise RuntimeError("%s: %s" % (" ".join(command), result.get("error_message")))
            if result.get("aggregate_name") == "median":
                medians[result["run_name"].split("/")[0]] = result["real_time"] * NS_PER_UNIT[result["time_unit"]]
        return medians[ours_name], medians[anchor_name]

    def google(self, program, name):
        return self.google_result(program, name)["real_time_ns"]

    # Ours and the anchor timed in turns by one benchmark, from its counters of the statistic ("median", "p99"),
    # with the slowest of each; one run serves every statistic of a repetition.
    def paired(self, program, name, statistic):
        key = (program, name)
        if key not in self.repetition_results:
            self.repetition_results[key] = self.google_result(program, name)
        result = self.repetition_results[key]
        return (result["ours_%s_us" % statistic] * 1e3, result["anchor_%s_us" % statistic] * 1e3,
                result["ours_max_us"] * 1e3, result["anchor_max_us"] * 1e3)

    # A counter of one screen of screen_frame_bench; one run of its screens, in their order, serves a repetition.
    def frames(self, name, counter):
        key = ("screen_frame_bench", None)
        if key not in self.repetition_results:
            command = self.pin + [os.path.join(self.bench_dir, "screen_frame_bench"), "--benchmark_format=json"]
            results = self._run(command, lambda out: json.loads(out)["benchmarks"], all_results=True)
            self.repetition_results[key] = {r["run_name"].split("/")[0]: r for r in results}
        return self.repetition_results[key][name][counter]

    # From starting `brivo-play` to its first "scene" line, which it prints once the first frame is drawn.
    def first_frame(self):
        program = os.path.join(os.path.dirname(self.bench_dir), "apps", "desktop", "brivo-play")
        saves = tempfile.mkdtemp(prefix="bench-first-frame-")
        try:
            return self._time_to_scene_line(self.pin + [program, "--offscreen", "--frame", "1080x2340", "--writable",
                                                        saves, "--seconds", "1"], saves)
        finally:
            shutil.rmtree(saves, ignore_errors=True)

    # The same for the floor under it: the runner's offscreen context and one cleared frame, nothing of the game.
    def first_frame_floor(self, program):
        return self._time_to_scene_line(self.pin + [os.path.join(self.bench_dir, program), "1080x2340"])

    def _time_to_scene_line(self, command, fresh_folder=None):
        shown = " ".join(command)
        if fresh_folder:
            shown = shown.replace(fresh_folder, "FRESH-FOLDER")
        self.commands.setdefault(shown, shown + "   (timed to its first \"scene\" line)")
        started = time.perf_counter()
        run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            for line in run.stdout:
                if line.startswith("scene "):
                    return (time.perf_counter() - started) * 1e9
            raise RuntimeError("%s printed no scene line" % shown)
        finally:
            run.kill()
            run.wait()

    # Flushes and renames of one side of a durable-write benchmark run alone under strace, per 1,000 writes
    # (its untimed and timed writes together).
    def flushes(self, program, name, writes):
        counts = {}
        for side in (1, 2):
            with tempfile.NamedTemporaryFile(prefix="bench-strace-") as out:
                command = self.pin + ["strace", "-f", "-c", "-o", out.name, "-e", "trace=" + ",".join(FLUSH_CALLS),
                                      os.path.join(self.bench_dir, program),
                                      "--benchmark_filter=^%s/side:%d/" % (name, side)]
                self.commands.setdefault(" ".join(command[len(self.pin):]).replace(out.name, "COUNTS"),
                                         " ".join(command).replace(out.name, "COUNTS"))
                done = subprocess.run(command, capture_output=True, text=True)
                if done.returncode != 0:
                    raise RuntimeError("%s failed: %s" % (" ".join(command), done.stderr.strip()[-400:]))
                calls = {}
                for line in open(out.name, encoding="utf-8"):
                    parts = line.split()
                    if len(parts) >= 5 and parts[-1] in FLUSH_CALLS and parts[3].isdigit():
                        calls[parts[-1]] = int(parts[3]) * 1000.0 / writes
                counts[side] = calls
        return counts[1], counts[2]

    def google_result(self, program, name):
        command = self.pin + [os.path.join(self.bench_dir, program), "--benchmark_filter=^%s(/real_time)?$" % name,
                              "--benchmark_format=json", "--benchmark_min_time=%g" % self.min_time]
        return self._run(command, lambda out: json.loads(out)["benchmarks"])

    def node(self, words):
        script = os.path.relpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "lexilink",
                                              "crossword-anchor.js"))
        command = self.pin + ["node", script, os.path.relpath(self.node_modules), str(words), "%g" % max(self.min_time, 1.0)]
        return self._run(command, lambda out: [json.loads(out)])["real_time_ns"]

    def _run(self, command, parse, all_results=False):
        self.commands.setdefault(" ".join(command[len(self.pin):]), " ".join(command))
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(command), done.stderr.strip()[-400:]))
        results = parse(done.stdout)
        if not results:
            raise RuntimeError("%s gave no result" % " ".join(command))
        for result in results:
            if result.get("error_occurred"):
                raise RuntimeError("%s: %s" % (" ".join(command), result.get("error_message")))
        if all_results:
            return results
        result = results[0]
        if result.get("error_occurred"):
            raise RuntimeError("%s: %s" % (" ".join(command), result.get("error_message")))
        result["real_time_ns"] = result["real_time"] * NS_PER_UNIT[result["time_unit"]]
        return result


def measure(runner, comparison):
    program, name = comparison["ours"]
    source, detail = comparison["anchor"][1], comparison["anchor"][2]
    if source == "paired":
        return runner.paired(program, name, detail)
    if source == "first_frame":
        return runner.first_frame(), runner.first_frame_floor(detail)
    if source == "frames":
        value = runner.frames(name, detail)
        if comparison["kind"] == "budget":
            return value * 1e3, FRAME_BUDGET_NS
        if comparison["kind"] == "same_as":
            return value, runner.frames(comparison["anchor"][3], detail)
        return value, None
    if source == "pack":
        return runner.pack(program, name, detail)
    ours = runner.google(program, name)
    if source == "budget":
        anchor = detail
    elif source == "node":
        anchor = runner.node(detail) if runner.node_modules else None
    else:
        anchor = runner.google(source, detail)
    return ours, anchor


def ratio(kind, ours, anchor):
    return anchor / ours if kind == "faster" else ours / anchor


def met(kind, value, goal):
    return value >= goal if kind == "faster" else value <= goal


def show_time(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= size:
            return "%.3g %s" % (ns / size, unit)
    return "%.3g ns" % ns


def show_ratio(kind, value):
    if kind == "faster":
        return "%.0f× faster" % value
    if kind == "budget":
        return "%.2f %%" % (100 * value)
    return "%.2f×" % value


def show_goal(kind, goal):
    if kind == "faster":
        return "≥ %g× faster" % goal
    if kind == "budget":
        return "≤ %g %%" % (100 * goal)
    return "≤ %g×" % goal


SHOW_UNIT = {
    "time": show_time,
    "count": lambda value: "%.0f" % value,
    "bytes": lambda value: "%.1f MiB" % (value / 2 ** 20),
}


# The cells of one comparison's row: figure, ours, anchor, ratio, goal, met.
def table_row(comparison, pairs):
    kind, goal = comparison["kind"], comparison.get("goal")
    show = SHOW_UNIT[comparison.get("unit", "time")]
    ours = [p[0] for p in pairs]
    anchor_name = comparison["anchor"][0]
    figure = comparison["figure"]
    if kind == "reported":
        return [figure, spread(ours, show), "–", "–", "reported", "–"]
    if kind == "at_most":
        ok = statistics.median(ours) <= goal
        if pairs[0][1] is not None:
            anchor_name = "%s, %s" % (anchor_name, spread([p[1] for p in pairs], show))
        return [figure, spread(ours, show), anchor_name, "–", "≤ %s" % show(goal), "yes" if ok else "**no**"]
    if pairs[0][1] is None:
        return [figure, spread(ours, show), "%s: skipped, npm is missing" % anchor_name, "–", show_goal(kind, goal),
                "–"]
    anchors = [p[1] for p in pairs]
    if kind == "same_as":
        ok = all(o == a for o, a in pairs)
        return [figure, spread(ours, show), "%s, %s" % (anchor_name, spread(anchors, show)),
                spread([o / a for o, a in pairs], lambda v: "%.2f×" % v), "= 1×", "yes" if ok else "**no**"]
    ratios = [ratio(kind, p[0], p[1]) for p in pairs]
    ok = met(kind, statistics.median(ratios), goal)
    ours_text = spread(ours, show)
    anchor_text = anchor_name if kind == "budget" else "%s, %s" % (anchor_name, spread(anchors, show))
    if comparison["anchor"][2] == "p99":
        ours_text += "; slowest %s" % show(max(p[2] for p in pairs))
        anchor_text += "; slowest %s" % show(max(p[3] for p in pairs))
    return [figure, ours_text, anchor_text, spread(ratios, lambda v: show_ratio(kind, v)), show_goal(kind, goal),
            "yes" if ok else "**no**"]


def show_calls(calls):
    shown = ["%.0f %s" % (calls[name], name) for name in FLUSH_CALLS if calls.get(name)]
    return ", ".join(shown) if shown else "none"


def spread(values, show):
    return "%s (%s – %s)" % (show(statistics.median(values)), show(min(values)), show(max(values)))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bench-dir", required=True)
    parser.add_argument("--node-modules", default="", help="folder holding crossword-layout-generator; empty: skip")
    parser.add_argument("--pin", default="", help="CPU list for taskset, empty for none")
    parser.add_argument("--repetitions", type=int, default=7)
    parser.add_argument("--min-time", type=float, default=0.3)
    parser.add_argument("--output", required=True)
    parser.add_argument("--note", default="", help="a line about the machine, printed under the table")
    parser.add_argument("--only", default="", help="run only the rows whose figure matches this regular expression")
    args = parser.parse_args()
    wanted = lambda figure: re.search(args.only, figure) is not None
    comparisons = [c for c in COMPARISONS if wanted(c["figure"])]
    flush_runs = [f for f in FLUSHES if wanted("flushes and renames per 1,000 " + f[0])]
    growth_sizes = GROWTH[2] if wanted("crossword layout growth") else []

    pin = ["taskset", "-c", args.pin] if args.pin else []
    runner = Runner(args.bench_dir, args.node_modules, pin, args.min_time)
    load_before = os.getloadavg()
    samples = {id(c): [] for c in comparisons}
    growth = {n: [] for n in growth_sizes}
    started = time.time()
    try:
        for repetition in range(args.repetitions):
            print("bench: repetition %d of %d" % (repetition + 1, args.repetitions), file=sys.stderr)
            runner.repetition_results.clear()
            for comparison in comparisons:
                samples[id(comparison)].append(measure(runner, comparison))
            for words in growth_sizes:
                growth[words].append(runner.google(GROWTH[0], "%s/%d" % (GROWTH[1], words)))
        flushes = [(what, runner.flushes(program, name, writes)) if shutil.which("strace") else (what, None)
                   for what, program, name, writes in flush_runs]
    finally:
        runner.stop()
    load_after = os.getloadavg()

    lines = [
        "# Performance",
        "",
        "Written by `scripts/bench` (release preset): each figure beside what people would use instead,",
        "interleaved (ours, anchor, ours, anchor, ...) for %d repetitions; median and (min – max) over the"
        % args.repetitions,
        "repetitions; the ratio is taken per repetition. Goals are those the game holds itself to.",
        "",
        "| figure | ours | anchor | ratio | goal | met |",
        "|---|---|---|---|---|---|",
    ]
    failed = []
    for comparison in comparisons:
        row = table_row(comparison, samples[id(comparison)])
        if row[-1] == "**no**":
            failed.append(comparison["figure"])
        lines.append("| %s |" % " | ".join(row))
    for what, counts in flushes:
        if counts is None:
            lines.append("| flushes and renames per 1,000 %s | – | strace is missing | – | – | – |" % what)
            continue
        ours_counts, anchor_counts = counts
        lines.append("| flushes and renames per 1,000 %s (strace, each alone) | %s | SQLite: %s | – | – | – |"
                     % (what, show_calls(ours_counts), show_calls(anchor_counts)))

    sizes = growth_sizes
    if sizes:
        # The exponent of each doubling, per repetition; the goal is judged on the largest lists.
        steps = [[math.log(growth[big][r] / growth[small][r], big / small) for r in range(args.repetitions)]
                 for small, big in zip(sizes, sizes[1:])]
        last = steps[-1]
        ok = statistics.median(last) <= GROWTH_GOAL
        if not ok:
            failed.append("crossword growth")
        show_exponent = lambda value: "n^%.2f" % value
        lines.append("| crossword layout growth: %s words | %s | – | %s | ≤ n^%g for the last doubling | %s |" % (
            " / ".join("{:,}".format(n) for n in sizes),
            " / ".join(show_time(statistics.median(growth[n])) for n in sizes),
            ", ".join("%s from %s to %s" % (spread(step, show_exponent), "{:,}".format(small), "{:,}".format(big))
                      for step, small, big in zip(steps, sizes, sizes[1:])),
            GROWTH_GOAL, "yes" if ok else "**no**"))

    lines += [
        "",
        "Machine: %d cores, %d of them allowed to the run; %s; load average %.1f before and %.1f after the run "
        "(%.0f s)." % (os.cpu_count(), len(os.sched_getaffinity(0)),
                       "pinned to cores %s with taskset" % args.pin if args.pin else "not pinned",
                       load_before[0], load_after[0], time.time() - started),
    ]
    lines += ["", DRAW_CALL_NOTE, "", FIRST_FRAME_NOTE]
    if args.note:
        lines.append(args.note)
    lines += ["", "Commands (one repetition; each runs once per repetition):", ""]
    lines += ["    %s" % command for command in runner.commands.values()]
    with open(args.output, "w", encoding="utf-8") as report:
        report.write("\n".join(lines) + "\n")
    print("\n".join(lines[6:]))
    if failed:
        print("bench: goals not met: %s" % "; ".join(failed), file=sys.stderr)


if __name__ == "__main__":
    main()
