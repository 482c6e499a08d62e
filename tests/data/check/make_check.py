#!/usr/bin/env python3
"""Writes the construction files that `tesmar-cli check` grades in the CLI
tests against the shipped exercise 05-midpoint (A = (0,0), B = (1,0); the
midpoint of AB is the goal, par 4).

solved/     files that solve it; a folder argument stands for these
unsolved/   files that do not, or cannot be read
forged/     a file whose group claims a tool use it is not

Run from anywhere: python3 tests/data/check/make_check.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
GIVEN = (0, 0, 1)


def tsm(recs, free=()):
    out = struct.pack("<i", len(recs))
    for r in recs:
        out += struct.pack("<iii", *r)
    if free:
        out += b"TSMG" + struct.pack("<I", len(free))
        for k, x, y in free:
            out += struct.pack("<Idd", k, x, y)
    return out


def groups(*uses):
    """A GRUP block: each use (first, count, tool, inputs, outputs)."""
    payload = struct.pack("<I", len(uses))
    for first, count, tool, inputs, outputs in uses:
        name = tool.encode()
        payload += struct.pack("<III", first, count, len(name)) + name
        payload += struct.pack("<I", len(inputs)) + b"".join(struct.pack("<I", i) for i in inputs)
        payload += struct.pack("<I", len(outputs)) + b"".join(struct.pack("<I", o) for o in outputs)
    return b"GRUP" + struct.pack("<I", len(payload)) + payload


ROUNDABOUT = [GIVEN, GIVEN, (1, 2, 2), (2, 1, 3), (1, 2, 3), (5, 4, 1), (4, 5, 1), (6, 1, 3), (6, 7, 2), (9, 3, 1)]

FILES = {
    # Circles about A and B, their crossings, the bisector, AB, the midpoint.
    "solved/reference.tsm": tsm([GIVEN, GIVEN, (1, 2, 3), (2, 1, 3), (3, 4, 1), (4, 3, 1), (5, 6, 2), (1, 2, 2),
                                 (7, 8, 1)]),
    # AB first, one circle more than needed.
    "solved/roundabout.tsm": tsm(ROUNDABOUT),
    # The same eight steps made by hand into one "use" of Midpoint: they are
    # not what the tool makes, so they count one by one.
    "forged/one_move.tsm": tsm(ROUNDABOUT) + groups((3, 8, "Midpoint", [1, 2], [7])),
    "unsolved/seeded.tsm": tsm([GIVEN, GIVEN]),
    # A free point dropped onto the midpoint.
    "unsolved/free_point.tsm": tsm([GIVEN, GIVEN, GIVEN], free=[(3, 0.5, 0.0)]),
    "unsolved/one_byte.tsm": b"\x01",
    # The third record names a step after it: it is left out.
    "unsolved/damaged.tsm": tsm([GIVEN, GIVEN, (7, 1, 3)]),
}


def main():
    os.makedirs(os.path.join(HERE, "forged"), exist_ok=True)
    for name, data in FILES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
    with open(os.path.join(HERE, "bad_json.tsme"), "w") as f:
        f.write('{\n  "version": 1,\n  "title": "Broken",\n  "statement": "x"\n  "start": {}\n}\n')
    with open(os.path.join(HERE, "bad_goal.tsme"), "w") as f:
        f.write('{"version": 1, "title": "Bad goal", "statement": "x", "start": {"given": [[0, 0], [1, 0]]},\n'
                ' "reference": [[1, 2, 2]], "goal": [9]}\n')


if __name__ == "__main__":
    main()
