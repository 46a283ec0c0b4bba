#!/usr/bin/env python3
"""Builds the installed result-language tables from their UTF-8 sources.

Each source (<table>.src.txt beside this script) holds exactly 80 entries: 7 report headings,
then 73 report texts, one entry a line, written between double quotes so that leading and
trailing blanks stay visible; a line starting with "#" is a comment, an empty line is skipped.
The table is written into data/ in code page 1250 with CR LF line ends, the form the program
reads. A character the code page lacks stops the build rather than turning into "?".

    generate.py           write every table
    generate.py --check   only compare the installed tables with their sources (exit 1 on drift)
"""

import sys
from pathlib import Path

HEADINGS = 7
TEXTS = 73
TABLES = ["LMpl.txt", "Lmgb.txt", "LMfr.txt", "Lmge.txt"]

HERE = Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"


def read_entries(source: Path) -> list[str]:
    entries = []
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        if len(line) < 2 or not (line.startswith('"') and line.endswith('"')):
            raise SystemExit(f"{source.name}:{number}: an entry must stand between double quotes")
        text = line[1:-1]
        if not text:
            raise SystemExit(f"{source.name}:{number}: an entry must not be empty")
        if "\t" in text:
            raise SystemExit(f"{source.name}:{number}: use blanks, not tabs")
        entries.append(text)
    if len(entries) != HEADINGS + TEXTS:
        raise SystemExit(f"{source.name}: {len(entries)} entries, {HEADINGS + TEXTS} needed")
    return entries


def encode(source: Path, entries: list[str]) -> bytes:
    out = bytearray()
    for index, text in enumerate(entries):
        try:
            out += text.encode("cp1250", errors="strict")
        except UnicodeEncodeError as e:
            raise SystemExit(f"{source.name}: entry {index + 1}: {text[e.start]!r} is not in "
                             "code page 1250")
        out += b"\r\n"
    return bytes(out)


def main() -> int:
    check = "--check" in sys.argv[1:]
    drift = False
    for name in TABLES:
        source = HERE / (Path(name).stem + ".src.txt")
        if not source.exists():
            continue
        wanted = encode(source, read_entries(source))
        target = DATA / name
        if check:
            if not target.exists() or target.read_bytes() != wanted:
                print(f"{target} differs from {source.name}")
                drift = True
        else:
            tmp = target.with_suffix(".tmp")
            tmp.write_bytes(wanted)
            tmp.replace(target)
            print(f"wrote {target}")
    return 1 if drift else 0


if __name__ == "__main__":
    sys.exit(main())
