#!/usr/bin/env python3
"""Plants one-line changes in the game's graphs and lists those no test caught.

Each planted change is one a careless edit makes: a row that runs a
checkpoint, a save request, a state step, a hint (a delayed notice) or a
registration dropped from its flow (its predecessors continue into what
followed it, so the table still holds together), a scene animation's input
lock turned off, a state node's preset changed. For each graph under
Managed/Game/Graphs (the graph file and its tables file) the tool plants
each kind once, rebuilds the game, runs that level's graph tests and, when
they all pass, its walkthroughs, and puts the change back. Changes on
different levels are planted together (their tests are apart), so a round
builds once.

    Tools/GraphPlants/plant-graph-changes.py [--build DIR] [--graphs A,B]
        [--kinds checkpoint,save,...] [--nth N] [--dry-run] [--report FILE]

It leaves every graph file as it found it, also when stopped.
"""

import argparse
import os
import re
import signal
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GRAPHS_DIR = os.path.join(ROOT, "Managed", "Game", "Graphs")

# The tests that watch each level's graphs: first its graph tests, then its
# walkthroughs (played only when the graph tests all passed). Levels whose
# tests overlap share a lane and are never planted in the same round.
LANES = {
    "FirstGroup": {
        "folders": ["RoomE", "RoomF"],
        "tests": {
            "RoomE": r"^(GraphEShapeTest|GraphEFlowTest|DialGraphShapeTest|DialRoomTest|RoomETest|GraphLevelTest)\.",
            "RoomF": r"^(GraphFShapeTest|DialGraphShapeTest|DialRoomTest|RoomFTest|GraphLevelTest)\.",
        },
        "walks": {"RoomE": r"^GraphRoomEWalkthrough$", "RoomF": r"^GraphRoomFWalkthrough$"},
    },
    "Orrery": {
        "folders": ["Orrery"],
        "tests": {"Orrery": r"^(OrreryShapeTest|OrreryChainTest|OrreryLevelTest)\."},
        "walks": {"Orrery": r"^(OrreryWalkthrough|OrreryTracedVenusWalkthrough)$"},
    },
    "OuterShell": {
        "folders": ["OuterShell"],
        "tests": {"OuterShell": r"^(OuterShellShapeTest|OuterShellFlowTest|OuterShellPresetTest|OuterShellLevelTest)\."},
        "walks": {"OuterShell": r"^OuterShellWalkthrough$"},
    },
    "Station": {
        "folders": ["Station"],
        "tests": {"Station": r"^(StationBarrierShapeTest|StationMechanismShapeTest|StationTest)\."},
        "walks": {"Station": r"^(StationWalkthrough|StationReleaseWalkthrough)$"},
    },
    "RoomB": {
        "folders": ["RoomB"],
        "tests": {"RoomB": r"^(GraphBShapeTest|GraphBRoomTest)\."},
        "walks": {"RoomB": r"^GraphRoomBWalkthrough$"},
    },
}

# The kinds of change: the steps whose rows are dropped (by the factories
# that declare them, or a step written in the row itself), and the presets.
DROPS = {
    "checkpoint": ("Checkpoint",),
    "save": ("RequestSave", "SaveRequest", "Save"),
    "state": ("State",),
    "hint": ("DelayedCall",),
    "registration": ("Register",),
}
PRESETS = ("input-lock", "preset")
KINDS = list(DROPS) + list(PRESETS)
FACTORIES = sorted({f for fs in DROPS.values() for f in fs} | {"SceneAnimation", "Anim"})


# --- Reading C# just enough ------------------------------------------------

def closing(text, start):
    """The index of the parenthesis that closes the one at start."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == "/" and text.startswith("//", i):
            i = text.index("\n", i)
            continue
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    raise ValueError("unbalanced parenthesis at %d" % start)


def split_args(inner):
    """Top-level comma-separated arguments, stripped, comments dropped."""
    args, depth, cur, i = [], 0, [], 0
    while i < len(inner):
        c = inner[i]
        if c == '"':
            j = i + 1
            while inner[j] != '"':
                j += 2 if inner[j] == "\\" else 1
            cur.append(inner[i:j + 1])
            i = j + 1
            continue
        if c == "/" and inner.startswith("//", i):
            i = inner.find("\n", i)
            i = len(inner) if i < 0 else i
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == "," and depth == 0:
            args.append("".join(cur).strip())
            cur = []
        else:
            cur.append(c)
        i += 1
    last = "".join(cur).strip()
    if last:
        args.append(last)
    return args


def call(expr):
    """(name, args) of an expression `Name(args)`, else None."""
    m = re.match(r"^([A-Za-z_]\w*)\s*\(", expr)
    if not m or closing(expr, m.end() - 1) != len(expr) - 1:
        return None
    return m.group(1), split_args(expr[m.end():-1])


class Output:
    def __init__(self, kind, head, refs):
        self.kind, self.head, self.refs = kind, head, refs  # head: socket or event name

    def text(self):
        args = ([self.head] if self.head is not None else []) + self.refs
        return "%s(%s)" % (self.kind, ", ".join(args))


class Row:
    def __init__(self, number, step, outputs):
        self.number, self.step, self.outputs = number, step, outputs

    def text(self):
        return "R(%s)" % ", ".join([str(self.number), self.step] + [o.text() for o in self.outputs])


class FlowCall:
    def __init__(self, path, start, end, name, rows, indent):
        self.path, self.start, self.end = path, start, end
        self.name, self.rows, self.indent = name, rows, indent

    def text(self):
        if not self.rows:
            return "Flow(%s)" % self.name
        sep = ",\n" + " " * self.indent
        return "Flow(%s%s%s)" % (self.name, sep, sep.join(r.text() for r in self.rows))


def read_output(expr):
    parsed = call(expr)
    if not parsed or parsed[0] not in ("Then", "If", "On", "After"):
        raise ValueError("not an output: " + expr)
    kind, args = parsed
    if kind in ("If", "On"):
        return Output(kind, args[0], args[1:])
    return Output(kind, None, args)


def read_flows(path, text):
    flows = []
    for m in re.finditer(r"(?<![\w.])Flow\(", text):
        start = m.start()
        end = closing(text, m.end() - 1) + 1
        args = split_args(text[m.end():end - 1])
        rows = []
        for a in args[1:]:
            parsed = call(a)
            if not parsed or parsed[0] != "R":
                raise ValueError("%s: a row of %s is not R(...): %s" % (path, args[0], a))
            rargs = parsed[1]
            rows.append(Row(int(rargs[0]), rargs[1], [read_output(o) for o in rargs[2:]]))
        line_start = text.rfind("\n", 0, start) + 1
        flows.append(FlowCall(path, start, end, args[0], rows, start - line_start + len("Flow(")))
    return flows


def read_declarations(text):
    """Each step variable assigned from a factory: name -> (factory, args, span of the call)."""
    found = {}
    pattern = r"\b([A-Za-z_]\w*)\s*=\s*(%s)\s*\(" % "|".join(FACTORIES)
    for m in re.finditer(pattern, text):
        open_at = m.end() - 1
        close_at = closing(text, open_at)
        found.setdefault(m.group(1), (m.group(2), split_args(text[open_at + 1:close_at]), open_at + 1, close_at))
    return found


def step_base(step):
    """The variable a row's step names (`G11.True` is G11), or the factory of one written in place."""
    parsed = call(step)
    if parsed:
        return None, parsed[0]
    return re.match(r"^(\w+)", step).group(1), None


def line_of(text, index):
    return text.count("\n", 0, index) + 1


# --- The plants ---------------------------------------------------------------

class Plant:
    def __init__(self, folder, graph, kind, path, where, what, edit):
        self.folder, self.graph, self.kind = folder, graph, kind
        self.path, self.where, self.what = path, where, what
        self.edit = edit  # text -> planted text
        self.result = None


def drop_row(flow, index):
    """The flow with row `index` dropped: whoever continued into it continues
    with what it continued into; later rows numbered down."""
    dropped = flow.rows[index]
    number = dropped.number
    inherited = [r for o in dropped.outputs for r in o.refs if r != str(number)]
    rows = []
    for row in flow.rows:
        if row is dropped:
            continue
        outputs = []
        for o in row.outputs:
            refs = []
            for r in o.refs:
                for n in (inherited if r == str(number) else [r]):
                    if re.fullmatch(r"\d+", n) and int(n) > number:
                        n = str(int(n) - 1)
                    if n not in refs:
                        refs.append(n)
            if refs or o.kind != "Then":
                outputs.append(Output(o.kind, o.head, refs))
        rows.append(Row(row.number - 1 if row.number > number else row.number, row.step, outputs))
    return FlowCall(flow.path, flow.start, flow.end, flow.name, rows, flow.indent)


def plants_for(folder, graph, files, kinds, nth):
    texts = {p: open(p, encoding="utf-8").read() for p in files}
    graph_path = files[0]
    declared = {}
    for p in files:
        for name, d in read_declarations(texts[p]).items():
            declared.setdefault(name, (p,) + d)
    flows = read_flows(graph_path, texts[graph_path])
    used = set()
    for f in flows:
        for r in f.rows:
            used.add(step_base(r.step)[0])

    plants = []
    for kind in kinds:
        candidates = []
        if kind in DROPS:
            for f in flows:
                for i, r in enumerate(f.rows):
                    var, inline = step_base(r.step)
                    factory = inline or (declared[var][1] if var in declared else None)
                    if factory in DROPS[kind]:
                        candidates.append((f, i, r))
            if len(candidates) >= nth:
                f, i, r = candidates[nth - 1]
                planted = drop_row(f, i)
                start, end = f.start, f.end

                def edit(text, start=start, end=end, planted=planted.text()):
                    return text[:start] + planted + text[end:]
                plants.append(Plant(folder, graph, kind, graph_path,
                                    "%s:%d" % (os.path.relpath(graph_path, ROOT), line_of(texts[graph_path], f.start)),
                                    "row %d (%s) dropped from %s" % (r.number, r.step, f.name), edit))
        else:
            for var in sorted(declared, key=lambda v: (declared[v][0], declared[v][3])):
                p, factory, args, open_at, close_at = declared[var]
                if var not in used:
                    continue
                if kind == "input-lock" and factory in ("SceneAnimation", "Anim") and len(args) > 5 and args[5] == "true":
                    candidates.append((var, p, args, open_at, close_at, 5, "false"))
                if kind == "preset" and factory == "State" and re.fullmatch(r"\d+", args[1]):
                    # Another state the item has: the one below, or 1 for 0.
                    state = int(args[1])
                    candidates.append((var, p, args, open_at, close_at, 1, str(state - 1 if state > 0 else 1)))
            if kind == "input-lock" and not candidates:
                # A helper every scene animation of the graph is made by.
                for p in files:
                    for m in re.finditer(r"\breturn\s+(SceneAnimation|Anim)\s*\(", texts[p]):
                        open_at = m.end() - 1
                        close_at = closing(texts[p], open_at)
                        args = split_args(texts[p][open_at + 1:close_at])
                        if len(args) > 5 and args[5] == "true":
                            candidates.append(("the helper " + m.group(1), p, args, open_at + 1, close_at, 5, "false"))
            if len(candidates) >= nth:
                var, p, args, open_at, close_at, at, value = candidates[nth - 1]
                new_args = list(args)
                new_args[at] = value

                def edit(text, open_at=open_at, close_at=close_at, new=", ".join(new_args)):
                    return text[:open_at] + new + text[close_at:]
                what = ("%s's input lock turned off" % var if kind == "input-lock"
                        else "%s's state %s made %s" % (var, args[1], value))
                plants.append(Plant(folder, graph, kind, p, "%s:%d" % (os.path.relpath(p, ROOT), line_of(texts[p], open_at)),
                                    what, edit))
        if len(candidates) < nth:
            plants.append(Plant(folder, graph, kind, None, "-", "none in this graph", None))
    return plants


def graphs():
    """Each graph under Managed/Game/Graphs: (folder, name, [graph file, tables file])."""
    found = []
    for folder in sorted(os.listdir(GRAPHS_DIR)):
        d = os.path.join(GRAPHS_DIR, folder)
        if folder == "Frame" or not os.path.isdir(d):
            continue
        for name in sorted(os.listdir(d)):
            path = os.path.join(d, name)
            if not name.endswith(".cs") or name.endswith("Tables.cs"):
                continue
            if not re.search(r"class\s+\w+\s*:\s*GraphFrame", open(path, encoding="utf-8").read()):
                continue
            files = [path]
            tables = path[:-3] + "Tables.cs"
            if os.path.exists(tables):
                files.append(tables)
            found.append((folder, name[:-3], files))
    return found


# --- Building and testing ------------------------------------------------------

def run(cmd, log):
    with open(log, "a") as out:
        out.write("$ %s\n" % " ".join(cmd))
        out.flush()
        return subprocess.run(cmd, stdout=out, stderr=subprocess.STDOUT, cwd=ROOT).returncode


def build(args):
    return run(["nice", "cmake", "--build", args.build, "-j", "6", "--", "-l", "24"], args.log) == 0


def failing(args, regex):
    """The tests matching regex that fail (ctest's own list)."""
    out = subprocess.run(["ctest", "--test-dir", args.build, "-R", regex, "-j", "4", "--timeout", "900"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=ROOT, text=True).stdout
    with open(args.log, "a") as log:
        log.write(out)
    if "No tests were found" in out:
        raise SystemExit("no test matches " + regex + ": the tool's test lists are out of date")
    return set(re.findall(r"^\s*\d+ - (\S+) \(", out, re.M))


def few(tests):
    return ", ".join(tests[:3]) + (" ..." if len(tests) > 3 else "")


def lane_of(folder):
    for lane, watched in LANES.items():
        if folder in watched["folders"]:
            return lane
    raise SystemExit("no tests are listed for the graphs in " + folder)


def try_round(args, plants):
    """Plants the round's changes together, builds once, runs each one's tests."""
    originals = {}
    try:
        for p in plants:
            text = originals.setdefault(p.path, open(p.path, encoding="utf-8").read())
            with open(p.path, "w", encoding="utf-8") as f:
                f.write(p.edit(text))
        if not build(args):
            for p in plants:
                p.result = "build failed"
            return
        pending = list(plants)
        for p in pending:
            p.newly = []
        for stage in ("tests", "walks"):
            if not pending:
                break
            regexes = {id(p): LANES[lane_of(p.folder)][stage][p.folder] for p in pending}
            failed = failing(args, "|".join(sorted(set(regexes.values()))))
            still = []
            for p in pending:
                caught = sorted(t for t in failed if re.search(regexes[id(p)], t))
                # Checks named new do not count for the verdict: what the
                # others let through is listed with the new ones that catch it.
                older = [t for t in caught if not (args.new and re.search(args.new, t))]
                p.newly += [t for t in caught if t not in older]
                if older:
                    p.result = "caught by " + few(older)
                else:
                    still.append(p)
            pending = still
        for p in pending:
            p.result = "SURVIVED" + ("; caught by the new " + few(p.newly) if p.newly else "")
    finally:
        for path, text in originals.items():
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--graphs", help="graph names, comma-separated, planted in that order (default: every graph)")
    ap.add_argument("--kinds", default=",".join(KINDS), help="of " + ", ".join(KINDS))
    ap.add_argument("--nth", type=int, default=1, help="plant in the nth row or declaration of each kind")
    ap.add_argument("--new", help="tests (a regular expression) whose failures are listed apart: "
                    "a plant only they catch is a survivor of the others")
    ap.add_argument("--skip", default="", help="plants left out, as GRAPH:KIND, comma-separated")
    ap.add_argument("--dry-run", action="store_true", help="list the plants and show each change; build nothing")
    ap.add_argument("--report", help="also write the table to this file")
    ap.add_argument("--log", default=None, help="build and test output (default: BUILD/graph-plants.log)")
    args = ap.parse_args()
    args.log = args.log or os.path.join(args.build, "graph-plants.log")
    kinds = args.kinds.split(",")
    for k in kinds:
        if k not in KINDS:
            raise SystemExit("unknown kind " + k)
    # Graphs named are planted in the order named.
    wanted = args.graphs.split(",") if args.graphs else None
    found = graphs()
    if wanted:
        missing = [w for w in wanted if w not in {g[1] for g in found}]
        if missing:
            raise SystemExit("no such graph: " + ", ".join(missing))
        found = sorted((g for g in found if g[1] in wanted), key=lambda g: wanted.index(g[1]))

    plants = []
    for folder, name, files in found:
        lane_of(folder)
        plants += plants_for(folder, name, files, kinds, args.nth)
    skipped = set(args.skip.split(",")) - {""}
    plants = [p for p in plants if "%s:%s" % (p.graph, p.kind) not in skipped]
    live = [p for p in plants if p.edit]
    for p in plants:
        if not p.edit:
            p.result = "-"

    if args.dry_run:
        for p in live:
            before = open(p.path, encoding="utf-8").read()
            after = p.edit(before)
            a, b = before.splitlines(), after.splitlines()
            i = 0
            while i < min(len(a), len(b)) and a[i] == b[i]:
                i += 1
            j = 0
            while j < min(len(a), len(b)) - i and a[-1 - j] == b[-1 - j]:
                j += 1
            print("== %s %s %s: %s" % (p.graph, p.kind, p.where, p.what))
            for line in a[i:len(a) - j]:
                print("- " + line)
            for line in b[i:len(b) - j]:
                print("+ " + line)
    else:
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        open(args.log, "w").close()
        # One plant a lane a round: lanes' tests are apart.
        queues = {}
        for p in live:
            queues.setdefault(lane_of(p.folder), []).append(p)
        rounds = 0
        while any(queues.values()):
            batch = [q.pop(0) for q in queues.values() if q]
            rounds += 1
            print("round %d: %s" % (rounds, "; ".join("%s %s" % (p.graph, p.kind) for p in batch)), flush=True)
            try_round(args, batch)
            for p in batch:
                print("  %s %s: %s" % (p.graph, p.kind, p.result), flush=True)
        build(args)

    table = ["| graph | change | where | what | result |", "| --- | --- | --- | --- | --- |"]
    for p in plants:
        table.append("| %s | %s | %s | %s | %s |" % (p.graph, p.kind, p.where, p.what, p.result or "not run"))
    print("\n".join(table))
    if args.report:
        with open(args.report, "w") as f:
            f.write("\n".join(table) + "\n")
    survivors = [p for p in plants if p.result == "SURVIVED"]
    print("%d planted, %d survived" % (len(live), len(survivors)))
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
