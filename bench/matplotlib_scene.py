#!/usr/bin/env python3
"""The plotting-library baseline: the 2D benchmark scene (written by
bench_scene2d) drawn with matplotlib to a PNG of the same size.

Lines go through one LineCollection (matplotlib's fastest way to draw many
lines); each label is a Text artist, in the same face and pixel size as the
benchmark's DC font. The time of each repetition runs from creating the
figure to the written PNG; importing matplotlib and reading the scene are
outside it. Prints one JSON object with the times in seconds.
Usage: matplotlib_scene.py <scene.json> <out.png> [repetitions]
"""
import json
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.collections import LineCollection  # noqa: E402

DPI = 100
FONT_PIXELS = 11  # the em size of the benchmark's DC font


def draw(scene, path):
    width, height = scene["width"], scene["height"]
    fig = plt.figure(figsize=(width / DPI, height / DPI), dpi=DPI)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.set_xlim(*scene["xlim"])
    ax.set_ylim(*scene["ylim"])
    lines = scene["lines"]
    ax.add_collection(LineCollection([points for points, _ in lines],
                                     colors=[colour for _, colour in lines],
                                     linewidths=72.0 / DPI, antialiased=True))
    size = FONT_PIXELS * 72.0 / DPI  # points
    for x, y, text, colour in scene["texts"]:
        ax.text(x, y, text, color=colour, fontsize=size, family="Liberation Sans",
                ha="left", va="top")
    fig.savefig(path, dpi=DPI)
    plt.close(fig)


def main():
    scene_path, png_path = sys.argv[1], sys.argv[2]
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    with open(scene_path) as f:
        scene = json.load(f)
    draw(scene, png_path)  # warm-up: font cache, first-use imports
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        draw(scene, png_path)
        times.append(time.perf_counter() - start)
    print(json.dumps({"members": len(scene["lines"]) // 3, "times": times,
                      "median": statistics.median(times)}))


if __name__ == "__main__":
    main()
