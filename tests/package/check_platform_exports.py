#!/usr/bin/python3
"""Checks what a platform layer's shared object exports against its public
headers: every defined dynamic symbol (nm -D -C --defined-only) must be
named by them, each part of its qualified name a namespace, class or
function the headers declare. The layer's internals (the text engine's
runs, the guards, anything in an anonymous namespace) must not appear.

    check_platform_exports.py <library.so> <include dir>...

The include directories are the layer's own public one and those of the
layers below it, whose classes the layer may derive from and instantiate.
"""
import re
import subprocess
import sys
from pathlib import Path

LINKER_MARKERS = {"_init", "_fini", "_edata", "_end", "__bss_start"}
DENIED = [re.compile(p) for p in (r"^ziz::text::", r"^ziz::guard::", r"\(anonymous namespace\)")]
PREFIXES = ("typeinfo name for ", "typeinfo for ", "vtable for ", "VTT for ", "guard variable for ",
            "non-virtual thunk to ", "virtual thunk to ", "construction vtable for ")


def header_names(dirs):
    """The namespaces, types and functions the headers declare."""
    namespaces, names = set(), set()
    for d in dirs:
        for header in Path(d).rglob("*.h"):
            text = header.read_text(errors="replace")
            text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
            namespaces.update(re.findall(r"\bnamespace\s+(\w+)", text))
            # What the run-time class and message-map macros declare.
            for cls in re.findall(r"\bDECLARE_(?:DYNAMIC|DYNCREATE|SERIAL)\s*\(\s*(\w+)", text):
                names.update({"class" + cls, "GetThisClass", "_GetBaseClass", "GetRuntimeClass", "CreateObject"})
            if re.search(r"\bDECLARE_MESSAGE_MAP\s*\(", text):
                names.update({"GetThisMessageMap", "GetMessageMap"})
            names.update(re.findall(r"\b(?:class|struct|union|enum(?:\s+class)?)\s+(?:\w+_API\s+|AFX_\w+\s+)*(\w+)", text))
            names.update(re.findall(r"\b(?:typedef\s+[^;]*?|using\s+)(\w+)\s*(?:=|;)", text))
            names.update(re.findall(r"(\w+)\s*\(", text))
            names.update(re.findall(r"\b(\w+)\s*(?:=[^=]|;|\[)", text))
    return namespaces, names


def strip_nested(name, open_, close):
    out, depth = [], 0
    for ch in name:
        if ch == open_:
            depth += 1
        elif ch == close and depth:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def parts(symbol):
    for prefix in PREFIXES:
        if symbol.startswith(prefix):
            symbol = symbol[len(prefix):]
    symbol = re.sub(r"\[abi:\w+\]", "", symbol)
    symbol = strip_nested(strip_nested(symbol, "(", ")"), "<", ">")
    symbol = re.sub(r"\s+const$", "", symbol.strip())
    symbol = symbol.rstrip("*& ")  # the type information of a pointer type
    # Operators keep their own spelling: only what precedes them is a scope.
    m = re.search(r"(?:^|::)(operator\b.*)$", symbol)
    last = None
    if m:
        last = m.group(1)
        symbol = symbol[: m.start()]
    # A template function's name follows its return type.
    symbol = symbol.split(" ")[-1]
    items = [p for p in symbol.split("::") if p]
    if last:
        items.append(last)
    return items


def main():
    library, dirs = sys.argv[1], sys.argv[2:]
    namespaces, names = header_names(dirs)
    out = subprocess.run(["nm", "-D", "-C", "--defined-only", library], check=True, capture_output=True,
                         text=True).stdout
    unexpected, count = [], 0
    for line in out.splitlines():
        m = re.match(r"^[0-9a-f]+ [A-Za-z] (.+)$", line)
        if not m:
            continue
        symbol = m.group(1)
        if symbol in LINKER_MARKERS or symbol.startswith("__odr_asan"):
            continue
        count += 1
        if any(p.search(symbol) for p in DENIED):
            unexpected.append(symbol)
            continue
        items = parts(symbol)
        # The standard library's templates, instantiated here, are its own.
        if items and items[0] == "std":
            continue
        ok = bool(items)
        for i, item in enumerate(items):
            if item.startswith("operator") or (item.startswith("~") and item[1:] in names):
                continue
            if i < len(items) - 1 and (item in namespaces or item in names):
                continue
            if i == len(items) - 1 and item in names:
                continue
            ok = False
        if not ok:
            unexpected.append(symbol)
    if unexpected:
        print(f"{library} exports {len(unexpected)} symbols its public headers do not declare:")
        for s in sorted(set(unexpected)):
            print("  " + s)
        return 1
    print(f"{library}: {count} exported symbols, every one declared by its public headers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
