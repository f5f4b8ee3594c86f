"""Reads a DXF file with ezdxf and prints what the tests check, one record a
line: tab-separated key=value fields, the first being kind=...

Records: HEADER (version, units, extents), VPORT (the active viewport),
AUDIT (errors found and fixes made by ezdxf's auditor), LAYER, STYLE, LTYPE,
then one per model-space entity in file order. An entity's aci and rgb are
the colour it shows: its own, or its layer's when it is BYLAYER (bylayer=1);
rgb is "-" where there is no true colour (index colour 7 included).
Exits 1 with the reader's message when the file cannot be read.
"""
import math
import sys

import ezdxf


def fmt(value):
    if isinstance(value, float):
        return repr(round(value, 9))
    return str(value)


def emit(kind, **fields):
    parts = ["kind=" + kind]
    for key, value in fields.items():
        text = fmt(value).replace("\t", " ").replace("\n", " ")
        parts.append(key + "=" + text)
    print("\t".join(parts))


def points(vertices):
    return ";".join(fmt(x) + "," + fmt(y) for x, y in vertices)


def true_colour(d):
    return "%06X" % d.true_color if d.hasattr("true_color") else "-"


def common(e):
    d = e.dxf
    aci, rgb, bylayer = d.get("color", 256), true_colour(d), 0
    if aci == 256 and not d.hasattr("true_color"):
        layer = e.doc.layers.get(d.layer)
        aci, rgb, bylayer = layer.dxf.color, true_colour(layer.dxf), 1
    return dict(
        layer=d.layer,
        aci=aci,
        rgb=rgb,
        bylayer=bylayer,
        linetype=d.get("linetype", "BYLAYER"),
        lineweight=d.get("lineweight", -1),
        ltscale=d.get("ltscale", 1.0),
    )


def line_spacing(line):
    """The distance between a hatch pattern's parallel lines."""
    a = math.radians(line.angle)
    return abs(-line.offset[0] * math.sin(a) + line.offset[1] * math.cos(a))


def hatch_boundary(e):
    path = e.paths[0]
    kind = type(path).__name__
    if kind == "PolylinePath":
        return dict(edges="polyline", points=points((v[0], v[1]) for v in path.vertices))
    names = [type(edge).__name__ for edge in path.edges]
    fields = dict(edges=",".join(names))
    if names and names[0] == "LineEdge":
        fields["points"] = points((edge.start[0], edge.start[1]) for edge in path.edges)
    elif names and names[0] == "ArcEdge":
        edge = path.edges[0]
        fields.update(cx=edge.center[0], cy=edge.center[1], r=edge.radius)
    elif names and names[0] == "EllipseEdge":
        edge = path.edges[0]
        fields.update(cx=edge.center[0], cy=edge.center[1], mx=edge.major_axis[0], my=edge.major_axis[1],
                      ratio=edge.ratio)
    return fields


def entity(e):
    t = e.dxftype()
    d = e.dxf
    f = common(e)
    if t == "LINE":
        f.update(x1=d.start[0], y1=d.start[1], x2=d.end[0], y2=d.end[1])
    elif t == "LWPOLYLINE":
        f.update(closed=int(e.closed), points=points(e.vertices()))
    elif t == "CIRCLE":
        f.update(cx=d.center[0], cy=d.center[1], r=d.radius)
    elif t == "ARC":
        f.update(cx=d.center[0], cy=d.center[1], r=d.radius, start=d.start_angle, end=d.end_angle)
    elif t == "ELLIPSE":
        f.update(cx=d.center[0], cy=d.center[1], mx=d.major_axis[0], my=d.major_axis[1], ratio=d.ratio,
                 start=d.start_param, end=d.end_param)
    elif t == "HATCH":
        f.update(solid=d.solid_fill, pattern=d.pattern_name, **hatch_boundary(e))
        if e.pattern:
            f.update(pattern_angles=",".join(fmt(line.angle) for line in e.pattern.lines),
                     pattern_spacing=min(line_spacing(line) for line in e.pattern.lines))
    elif t == "TEXT":
        align = d.get("align_point", d.insert)
        f.update(text=e.plain_text(), x=d.insert[0], y=d.insert[1], ax=align[0], ay=align[1], height=d.height,
                 rotation=d.get("rotation", 0.0), halign=d.get("halign", 0), valign=d.get("valign", 0),
                 style=d.get("style", "Standard"))
    elif t == "POINT":
        f.update(x=d.location[0], y=d.location[1])
    emit(t, **f)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print("cannot read %s: %s" % (path, error))
        return 1
    extmin = doc.header.get("$EXTMIN", (float("nan"),) * 3)
    extmax = doc.header.get("$EXTMAX", (float("nan"),) * 3)
    emit("HEADER", version=doc.dxfversion, units=doc.header.get("$INSUNITS", 0), minx=extmin[0], miny=extmin[1],
         maxx=extmax[0], maxy=extmax[1])
    for vport in doc.viewports.get("*Active"):
        emit("VPORT", cx=vport.dxf.center[0], cy=vport.dxf.center[1], height=vport.dxf.height,
             aspect=vport.dxf.aspect_ratio)
    auditor = doc.audit()
    emit("AUDIT", errors=len(auditor.errors), fixes=len(auditor.fixes),
         messages="; ".join(entry.message for entry in list(auditor.errors) + list(auditor.fixes)))
    for layer in doc.layers:
        d = layer.dxf
        emit("LAYER", name=d.name, aci=d.color, rgb="%06X" % d.true_color if d.hasattr("true_color") else "-")
    for style in doc.styles:
        face = ""
        if style.has_xdata("ACAD"):
            face = next((value for code, value in style.get_xdata("ACAD") if code == 1000), "")
        bold = italic = 0
        if style.has_xdata("ACAD"):
            flags = next((value for code, value in style.get_xdata("ACAD") if code == 1071), 0)
            italic, bold = int(bool(flags & 0x1000000)), int(bool(flags & 0x2000000))
        emit("STYLE", name=style.dxf.name, font=style.dxf.font, face=face, bold=bold, italic=italic)
    for ltype in doc.linetypes:
        tags = ltype.pattern_tags.tags
        emit("LTYPE", name=ltype.dxf.name, length=tags.get_first_value(40, 0.0) if tags else 0.0)
    for e in doc.modelspace():
        entity(e)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
