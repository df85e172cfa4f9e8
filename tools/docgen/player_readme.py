#!/usr/bin/env python3
"""Writes the player's part of the README, for the installed documentation:
the opening (without the screenshot table, whose pictures stay in the
source), and the sections a player needs. Building, testing and the source
layout stay in the source's README.

    player_readme.py README.md OUT.md
"""
import sys

SECTIONS = ("Controls", "Command line", "The headless runner", "Licence")


def player_part(text):
    blocks = text.split("\n\n")
    out, keep, opening = [], True, True
    for block in blocks:
        if block.startswith("## "):
            opening = False
            keep = block.splitlines()[0][3:] in SECTIONS
        if not keep:
            continue
        # The opening's pictures and how they are made belong to the source.
        if opening and ("screenshots" in block or block.startswith("|")):
            continue
        out.append(block)
    return "\n\n".join(out).rstrip("\n") + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(player_part(text))


if __name__ == "__main__":
    main()
