"""Renders a DXF file with LibreCAD, a reader independent of ezdxf and of the
writer: `librecad dxf2pdf` in a headless run, then pdftoppm to a PNG.

    dxf_librecad.py <in.dxf> <out.png> <work folder>

LibreCAD draws texts with stroke fonts of its own (LFF), found by the name of
a text's STYLE, and has none with simplified Chinese. As a CAD user installs
a TrueType font in it, each style's TrueType file (found with fontconfig) is
converted to an LFF font of the style's name in the run's own home folder:
the glyphs of the characters the drawing's texts use, as outlines.

LibreCAD 2.2 prints a drawing in metres on a page a thousand times too large
(its paper size in millimetres taken as metres); the copy it prints is marked
unitless, which changes nothing else it draws.

Prints "characters=N missing=M": the texts' characters and those that the
font of their style does not have. Exits 1 when LibreCAD writes no page.
"""
import os
import shutil
import subprocess
import sys

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTCollection, TTFont

# LFF glyphs stand on a cap height of 9 units.
CAP = 9.0
# Points on a curve segment of an outline.
STEPS = 6


def groups(path):
    """The file's (code, value) pairs."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    lines = [line.rstrip("\r") for line in lines]
    return [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def records(pairs, kind):
    """The groups of every record of one kind, as dicts of first values."""
    out, current = [], None
    for code, value in pairs:
        if code == "0":
            current = {} if value == kind else None
            if current is not None:
                out.append(current)
        elif current is not None:
            current.setdefault(code, value)
    return out


def font_file(name):
    """The installed file fontconfig lists under a file name."""
    listing = subprocess.run(["fc-list", ":", "file"], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        path = line.split(":")[0].strip()
        if os.path.basename(path) == name:
            return path
    return None


def open_font(path):
    if path.lower().endswith(".ttc"):
        return TTCollection(path).fonts[0]
    return TTFont(path)


class OutlinePen(BasePen):
    """Collects a glyph's contours as polylines, curves in short steps."""

    def __init__(self, glyphs, scale):
        super().__init__(glyphs)
        self.scale = scale
        self.contours = []

    def _point(self, p):
        return (p[0] * self.scale, p[1] * self.scale)

    def _moveTo(self, p):
        self.contours.append([self._point(p)])

    def _lineTo(self, p):
        self.contours[-1].append(self._point(p))

    def _curveToOne(self, p1, p2, p3):
        p0 = self._getCurrentPoint()
        for i in range(1, STEPS + 1):
            t = i / STEPS
            u = 1 - t
            self.contours[-1].append(self._point((
                u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])))

    def _qCurveToOne(self, p1, p2):
        p0 = self._getCurrentPoint()
        for i in range(1, STEPS + 1):
            t = i / STEPS
            u = 1 - t
            self.contours[-1].append(self._point((
                u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])))

    def _closePath(self):
        if self.contours and self.contours[-1][0] != self.contours[-1][-1]:
            self.contours[-1].append(self.contours[-1][0])


def write_lff(font_path, characters, target):
    """An LFF font of the characters the TrueType font has; returns those it lacks."""
    font = open_font(font_path)
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    cap = getattr(font["OS/2"], "sCapHeight", 0) or 0.7 * font["head"].unitsPerEm
    scale = CAP / cap
    missing = set()
    with open(target, "w", encoding="utf-8") as out:
        out.write("# Format:            LibreCAD Font 1\n# Encoding:          UTF-8\n"
                  "# LetterSpacing:     1\n# WordSpacing:       3.5\n# LineSpacingFactor: 1\n\n")
        for ch in sorted(characters):
            if ord(ch) not in cmap:
                missing.add(ch)
                continue
            pen = OutlinePen(glyphs, scale)
            glyphs[cmap[ord(ch)]].draw(pen)
            out.write("[%04x] %s\n" % (ord(ch), ch))
            for contour in pen.contours:
                if len(contour) > 1:
                    out.write(";".join("%.3f,%.3f" % p for p in contour) + "\n")
            out.write("\n")
    return missing


def main(dxf, png, work):
    work = os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    fonts = os.path.join(work, ".librecad", "fonts")
    os.makedirs(fonts)
    pairs = groups(dxf)
    texts = records(pairs, "TEXT")
    styles = {s.get("2", ""): s.get("3", "") for s in records(pairs, "STYLE")}
    used = {}
    for text in texts:
        used.setdefault(text.get("7", "Standard"), set()).update(c for c in text.get("1", "") if c != " ")
    missing = set()
    for style, characters in used.items():
        path = font_file(styles.get(style, ""))
        if path is None:
            missing |= characters
            continue
        missing |= write_lff(path, characters, os.path.join(fonts, style + ".lff"))
    print("characters=%d missing=%d" % (sum(len(c) for c in used.values()), len(missing)))

    # The copy LibreCAD prints, unitless (see above).
    copy = os.path.join(work, "drawing.dxf")
    in_units = False
    with open(copy, "w", encoding="utf-8") as out:
        for code, value in pairs:
            if in_units and code == "70":
                value = "0"
                in_units = False
            if code == "9":
                in_units = value == "$INSUNITS"
            out.write("%s\n%s\n" % (code, value))
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=work, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["librecad", "dxf2pdf", "-a", "drawing.dxf"], cwd=work, env=env, capture_output=True,
                   timeout=240)
    pdf = os.path.join(work, "drawing.pdf")
    if not os.path.exists(pdf):
        print("LibreCAD wrote no page")
        return 1
    subprocess.run(["pdftoppm", "-r", "200", "-singlefile", "-png", pdf, png[:-4]], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
