"""Reads a DXF file with ezdxf and prints what the tests check, one record a
line: tab-separated key=value fields, the first being kind=...

Records: HEADER (version, units), AUDIT (errors found by ezdxf's
auditor), LAYER, STYLE, LTYPE, then one per model-space entity in file order.
Exits 1 with the reader's message when the file cannot be read.
"""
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


def common(e):
    d = e.dxf
    return dict(
        layer=d.layer,
        aci=d.get("color", 256),
        rgb="%06X" % d.true_color if d.hasattr("true_color") else "-",
        linetype=d.get("linetype", "BYLAYER"),
        lineweight=d.get("lineweight", -1),
        ltscale=d.get("ltscale", 1.0),
    )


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
    emit("HEADER", version=doc.dxfversion, units=doc.header.get("$INSUNITS", 0))
    auditor = doc.audit()
    emit("AUDIT", errors=len(auditor.errors))
    for layer in doc.layers:
        d = layer.dxf
        emit("LAYER", name=d.name, aci=d.color, rgb="%06X" % d.true_color if d.hasattr("true_color") else "-")
    for style in doc.styles:
        face = ""
        if style.has_xdata("ACAD"):
            face = next((value for code, value in style.get_xdata("ACAD") if code == 1000), "")
        emit("STYLE", name=style.dxf.name, font=style.dxf.font, face=face)
    for ltype in doc.linetypes:
        tags = ltype.pattern_tags.tags
        emit("LTYPE", name=ltype.dxf.name, length=tags.get_first_value(40, 0.0) if tags else 0.0)
    for e in doc.modelspace():
        entity(e)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
