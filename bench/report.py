#!/usr/bin/env python3
"""Prints the benchmark table of one run and the ratios, from the JSON files
that run.sh collected: Google Benchmark's output of each bench_* program
(median of the repetitions) and matplotlib.json from matplotlib_scene.py.
The output ends with one line per ratio: `ratio <name> <value>`.
Usage: report.py <results folder>
"""
import json
import math
import os
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# name, numerator, denominator, target (comparison and bound), meaning
# A term is (benchmark run name, divide its time by this count), and may name
# what stands for its time: "cpu" (the benchmark thread's processor time) or
# a counter in milliseconds.
RATIOS = [
    ("projection_vs_eigen",
     ("BM_Projection_CVectorTimesCMatrix/1048576", 1), ("BM_Projection_EigenMatrix4d/1048576", 1),
     ("<=", 1.2), "CVector * CMatrix against Eigen's Matrix4d, 1M points"),
    ("getpoint_vs_plain",
     ("BM_Projection_GetPoint/1048576", 1), ("BM_Projection_PlainLoop/1048576", 1),
     None, "CDB3dUnit::GetPoint against a plain double[4][4] loop, 1M points"),
    ("fit_scaling_100k_vs_1k",
     ("BM_Fit3D_PrepareAndPosition/100000", 100000), ("BM_Fit3D_PrepareAndPosition/1000", 1000),
     ("<=", 1.5), "time per unit of Prepare3DData + Set3DUnitsPosition, 100k against 1k members"),
    ("draw3d_cairo_vs_direct",
     ("BM_Draw3D_Cairo/1000", 1), ("BM_Draw3D_DirectCairo/1000", 1),
     ("<=", 1.3), "CDB3dUnit::Draw through the cairo device against direct cairo, 1k members"),
    ("draw2d_cairo_vs_direct",
     ("BM_Draw2D_Cairo/1000", 1), ("BM_Draw2D_DirectCairo/1000", 1),
     ("<=", 1.3), "CDB2dUnit::Draw through the cairo device against direct cairo, 1k members"),
    ("draw3d_10k_banded_vs_direct",
     ("BM_Draw3D_Banded/10000/real_time", 1), ("BM_Draw3D_Cairo/10000", 1),
     ("<=", 0.3), "CDB3dUnit::Draw of 10k members as one banded frame against drawing directly"),
    ("draw2d_10k_banded_vs_direct",
     ("BM_Draw2D_Banded/10000/real_time", 1), ("BM_Draw2D_Cairo/10000", 1),
     ("<=", 0.3), "CDB2dUnit::Draw of 10k members as one banded frame against drawing directly"),
    ("draw2d_10k_parallel_units_vs_direct",
     ("BM_Draw2D_ParallelUnits/10000/0/real_time", 1), ("BM_Draw2D_Cairo/10000", 1),
     ("<=", 0.12), "the view's DrawUnits of 10k 2D members as one banded frame, units drawn on every worker, against drawing directly"),
    ("draw3d_10k_parallel_units_vs_direct",
     ("BM_Draw3D_ParallelUnits/10000/0/real_time", 1), ("BM_Draw3D_Cairo/10000", 1),
     ("<=", 0.12), "the same, the 3D scene"),
    ("draw2d_10k_parallel_units_1core_vs_direct",
     ("BM_Draw2D_ParallelUnits/10000/1/real_time", 1), ("BM_Draw2D_Cairo/10000", 1),
     ("<=", 1.05), "the view's DrawUnits of 10k 2D members on one paint worker against the host's loop drawing directly"),
    ("draw3d_10k_parallel_units_1core_vs_direct",
     ("BM_Draw3D_ParallelUnits/10000/1/real_time", 1), ("BM_Draw3D_Cairo/10000", 1),
     ("<=", 1.05), "the same, the 3D scene"),
    ("record_vs_null_10k",
     ("BM_Draw2D_Recording/10000/manual_time", 1), ("BM_Draw2D_NullDevice/10000", 1),
     ("<=", 1.3), "the painting thread's part of a banded 2D frame of 10k members (recording it) against the null device"),
    ("record_vs_null_3d_10k",
     ("BM_Draw3D_Recording/10000/manual_time", 1), ("BM_Draw3D_NullDevice/10000", 1),
     None, "the same, the 3D scene"),
    ("record_vs_null_cpu_10k",
     ("BM_Draw2D_Recording/10000/manual_time", 1, "thread_cpu_ms"), ("BM_Draw2D_NullDevice/10000", 1, "cpu"),
     None, "record_vs_null_10k in the painting thread's processor time, which a loaded machine inflates less"),
    ("record_vs_null_cpu_3d_10k",
     ("BM_Draw3D_Recording/10000/manual_time", 1, "thread_cpu_ms"), ("BM_Draw3D_NullDevice/10000", 1, "cpu"),
     None, "the same, the 3D scene"),
    ("draw3d_10k_direct_vs_cairo_replay",
     ("BM_Draw3D_Cairo/10000", 1), ("BM_Draw3D_CairoReplay/10000", 1),
     ("<=", 0.85), "CDB3dUnit::Draw of 10k members on one thread against plain cairo replaying the frame's recorded primitives"),
    ("draw2d_10k_direct_vs_cairo_replay",
     ("BM_Draw2D_Cairo/10000", 1), ("BM_Draw2D_CairoReplay/10000", 1),
     ("<=", 0.85), "CDB2dUnit::Draw of 10k members on one thread against plain cairo replaying the frame's recorded primitives"),
    ("draw2d_cjk_vs_ascii",
     ("BM_Draw2D_NamesChinese/7000", 1), ("BM_Draw2D_NamesAscii/7000", 1),
     ("<=", 1.5), "7000 name labels in Chinese against the same in ASCII, drawn directly"),
    ("frame_with_pick_index_vs_plain_10k",
     ("BM_Frame2D_WithPickIndex/10000", 1), ("BM_Frame2D_Plain/10000", 1),
     ("<=", 1.1), "a frame of 10k 2D members on cairo with the picking index built after it, against the frame alone"),
    ("display_frame_vs_image",
     ("BM_KeyToFrame_Display/1000/real_time", 1), ("BM_KeyToFrame_Image/1000/real_time", 1),
     ("<=", 1.3), "Left key to the turned frame on the display against the same turn and paint on the image device, 1k members"),
    ("labels_placed_vs_plain_10k",
     ("BM_Labels_PlacedFrames/10000", 1), ("BM_Labels_PlainFrames/10000", 1),
     ("<=", 1.15), "a frame of the 10k 2D and 3D scenes with the view's label placement against without"),
    ("labels_placed_vs_plain_2d_10k",
     ("BM_Labels_Placed2D/10000", 1), ("BM_Labels_Plain2D/10000", 1),
     None, "the same, the 2D scene alone"),
    ("labels_placed_vs_plain_3d_10k",
     ("BM_Labels_Placed3D/10000", 1), ("BM_Labels_Plain3D/10000", 1),
     None, "the same, the 3D scene alone"),
    ("matplotlib_vs_draw2d",
     ("matplotlib/1000", 1), ("BM_Draw2D_CairoPng/1000", 1),
     (">=", 100), "matplotlib to PNG against CDB2dUnit::Draw on cairo to PNG, 1k members"),
    ("matplotlib_vs_draw2d_nopng",
     ("matplotlib/1000", 1), ("BM_Draw2D_Cairo/1000", 1),
     None, "the same, our side without writing the PNG"),
]


def load(folder):
    """Median wall time in ns and counters, by run name."""
    runs = {}
    for name in sorted(os.listdir(folder)):
        if not name.startswith("bench_") or not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            aggregate = b.get("aggregate_name")
            if aggregate not in (None, "median"):
                continue
            run = b.get("run_name", b["name"])
            if aggregate is None and run in runs:
                continue
            counters = {k: v for k, v in b.items()
                        if k.endswith("_per_unit") or k.endswith("_per_member") or k.startswith("sizeof")
                        or k.endswith("_bytes") or k in ("workers", "p99_ns", "hit_share", "thread_cpu_ms")}
            unit = UNIT_NS[b.get("time_unit", "ns")]
            runs[run] = {"ns": b["real_time"] * unit, "cpu_ns": b.get("cpu_time", math.nan) * unit,
                         "counters": counters}
    mpl = os.path.join(folder, "matplotlib.json")
    if os.path.exists(mpl):
        with open(mpl) as f:
            data = json.load(f)
        runs["matplotlib/%d" % data["members"]] = {"ns": data["median"] * 1e9, "counters": {}}
    return runs


def count_of(run):
    """The point, unit or member count a run is parametrised by."""
    tail = run.rsplit("/", 1)[-1]
    return int(tail) if tail.isdigit() else None


def time_of(run, term):
    """The time a ratio's term stands for, ns: wall time unless it names another."""
    what = term[2] if len(term) > 2 else None
    if what is None:
        return run["ns"]
    if what == "cpu":
        return run["cpu_ns"]
    return run["counters"].get(what, math.nan) * 1e6


def human(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3f %s" % (ns / scale, unit)
    return "%.1f ns" % ns


def main():
    folder = sys.argv[1]
    runs = load(folder)
    print()
    print("%-46s %14s %16s  %s" % ("benchmark (median)", "time", "per item", "counters"))
    print("-" * 100)
    for run, r in runs.items():
        n = count_of(run)
        per = "%.2f ns" % (r["ns"] / n) if n else ""
        counters = " ".join("%s=%.4g" % (k, v) for k, v in sorted(r["counters"].items()))
        print("%-46s %14s %16s  %s" % (run, human(r["ns"]), per, counters))
    print()
    values = []
    for name, num, den, target, meaning in RATIOS:
        a, b = runs.get(num[0]), runs.get(den[0])
        value = (time_of(a, num) / num[1]) / (time_of(b, den) / den[1]) if a and b else math.nan
        workers = a["counters"].get("workers") if a else None
        values.append((name, value, workers))
        if target is None:
            verdict = "(no target)"
        elif math.isnan(value):
            verdict = "(not measured)"
        else:
            ok = value <= target[1] if target[0] == "<=" else value >= target[1]
            verdict = "target %s %g: %s" % (target[0], target[1], "met" if ok else "MISSED")
        print("%-24s %9.3f  %-28s %s" % (name, value, verdict, meaning))
    print()
    for name, value, workers in values:
        # Banded ratios say how many workers painted.
        suffix = " workers %d" % workers if workers else ""
        print("ratio %s %.3f%s" % (name, value, suffix))


if __name__ == "__main__":
    main()
