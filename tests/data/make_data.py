#!/usr/bin/env python3
"""Writes the small construction files of this folder and what they must give.

NAME.tsm       the file's bytes
NAME.expected  the exact output of `tesmar-cli show NAME.tsm` (the object
               panel's lines, as UTF-8, a hidden step's marked "  hidden", then
               a line for each group of steps a tool made), for a file that
               opens
NAME.error     the exact error message, for a file that must fail to open

The step lists are written out here by hand, independently of the program's
own formatting. NAME.json (the output of `show --json`) is not made here: it is
a reviewed snapshot of the program's output, refreshed with
    tesmar-cli show --json NAME.tsm > NAME.json

Run from anywhere: python3 tests/data/make_data.py
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

A = b" 1) pA   Give(0.00,0.00)"
B = b" 2) pB   Give(1.00,0.00)"
FORMAT_ERROR = "Unexpected file format."


def records(n, *recs):
    out = struct.pack("<i", n)
    for r in recs:
        out += struct.pack("<iii", *r)
    return out


def trailer(entries, count=None, tag=b"TSMG"):
    out = tag + struct.pack("<I", len(entries) if count is None else count)
    for k, x, y in entries:
        out += struct.pack("<Idd", k, x, y)
    return out


def block(tag, payload, length=None):
    """An extension block: tag, byte length, payload."""
    return tag + struct.pack("<I", len(payload) if length is None else length) + payload


def hidden(*positions, count=None):
    return block(b"HIDE", struct.pack("<I", len(positions) if count is None else count)
                 + b"".join(struct.pack("<i", k) for k in positions))


def groups(*entries, count=None):
    """A group block; each entry (first, count, tool, inputs, outputs)."""
    out = struct.pack("<I", len(entries) if count is None else count)
    for first, n, tool, inputs, outputs in entries:
        name = tool.encode()
        out += struct.pack("<III", first, n, len(name)) + name
        out += struct.pack("<I", len(inputs)) + b"".join(struct.pack("<I", k) for k in inputs)
        out += struct.pack("<I", len(outputs)) + b"".join(struct.pack("<I", k) for k in outputs)
    return block(b"GRUP", out)


def points_on(*entries, count=None, length=None):
    """A block of points on curves; each entry (record position, parameter)."""
    out = struct.pack("<I", len(entries) if count is None else count)
    for k, t in entries:
        out += struct.pack("<Id", k, t)
    return block(b"PTON", out, length)


# A point C on the line AB at 0.25, a point D on the circle about A through B
# at the angle 1.5, and the line CD.
ON = [*([(0, 0, 1)] * 2), (1, 2, 2), (3, 0, 1), (1, 2, 3), (5, 0, 1), (4, 6, 2)]


def hide(lines, *numbers):
    return [line + b"  hidden" if i + 1 in numbers else line for i, line in enumerate(lines)]


GIVEN = (0, 0, 1)
SEEDED = [GIVEN, GIVEN]
SIX = SEEDED + [(1, 2, 2), (1, 2, 3), (2, 1, 3), (4, 5, 1)]
SIX_LINES = [A, B,
             b" 3) lAB  Line(pA,pB)",
             b" 4) cAB  Circ(pA,pB)",
             b" 5) cBA  Circ(pB,pA)",
             b" 6) pC   Point(cAB,cBA)"]

# The perpendicular bisector of A and B as one group (steps 3..7), its
# intermediates hidden, as tesmar-cli show lists it.
BISECTED = SEEDED + [(1, 2, 3), (2, 1, 3), (3, 4, 1), (4, 3, 1), (5, 6, 2)]
BISECTED_PLAIN = [A, B,
                  b" 3) cAB  Circ(pA,pB)",
                  b" 4) cBA  Circ(pB,pA)",
                  b" 5) pC   Point(cAB,cBA)",
                  b" 6) pD   Point(cBA,cAB)",
                  b" 7) lCD  Line(pC,pD)"]
BISECTED_LINES = hide(BISECTED_PLAIN, 3, 4, 5, 6)
BISECTOR = (3, 5, "PerpBisector", [1, 2], [4])
BISECTED_GROUP = b"group 3..7: PerpBisector(pA,pB) makes lCD"

# Records 3 is a late given point; when the trailer is ignored it is rejected
# and the line (1, 2, 2) at position 4 becomes step 3.
LATE = SEEDED + [GIVEN, (1, 2, 2)]
LATE_IGNORED = [A, B, b" 3) lAB  Line(pA,pB)"]


def many_points():
    """196 point steps, so the letters run past "Z", past 127 and wrap into
    the control characters; then a line between the last two."""
    n = 196
    recs = [GIVEN] * n + [(n - 1, n, 2)]
    entries = [(k, float(k % 14), float(k // 14)) for k in range(3, n + 1)]

    def letter(k):
        return bytes([(64 + k) % 256]).split(b"\0")[0]

    lines = [A, B]
    for k in range(3, n + 1):
        label = b"p" + letter(k)
        desc = b"Give(%.2f,%.2f)" % (k % 14, k // 14)
        lines.append(b"%2d) " % k + label.ljust(3) + b"  " + desc)
    label = b"l" + letter(n - 1) + letter(n)
    lines.append(b"%2d) " % (n + 1) + label.ljust(3) + b"  " + b"Line(p%s,p%s)" % (letter(n - 1), letter(n)))
    return records(len(recs), *recs) + trailer(entries), lines


def beyond_any_number():
    """A circle whose radius, and so the crossing on it, would be beyond the
    largest double is no step; nor is what was built on it, here a line
    "through" that crossing twice. The line through A and C after them is."""
    x = 1e200
    line = b" 3) pC   Give(%.2f,%.2f)" % (x, x)
    return (records(8, *SEEDED, GIVEN, (1, 2, 2), (1, 3, 3), (4, 5, 1), (6, 6, 2), (1, 3, 2))
            + trailer([(3, x, x)]),
            [A, B, line[:255], b" 4) lAB  Line(pA,pB)", b" 5) lAC  Line(pA,pC)"])


def far_point():
    """A given point so far out that its list line overruns the object
    panel's 256-byte buffer: the line is cut to 255 bytes."""
    x = 1e250
    line = b" 3) pC   Give(%.2f,-2.50)" % x
    return (records(4, *SEEDED, GIVEN, (1, 3, 2)) + trailer([(3, x, -2.5)]),
            [A, B, line[:255], b" 4) lAC  Line(pA,pC)"])


CASES = {
    # name: (bytes, list lines or error message)
    "seeded": (records(2, *SEEDED), [A, B]),
    "six_steps": (records(6, *SIX), SIX_LINES),
    "single_record": (records(1, (5, 5, 5)), [A]),
    "line_descending": (records(4, *SEEDED, (2, 1, 2), (2, 1, 3)),
                        [A, B, b" 3) lAB  Line(pA,pB)", b" 4) cBA  Circ(pB,pA)"]),
    "first_records_anything": (records(3, (7, -3, 9), (-1, 2147483647, 0), (1, 2, 3)),
                               [A, B, b" 3) cAB  Circ(pA,pB)"]),
    # Rejected: 3 (same point twice), 7 (no step 9), 8 (code 0), 9 (code 4),
    # 10 (negative number), 13 (a line with itself).
    "skipped_shifts": (records(13, *SEEDED, (1, 1, 2), (1, 2, 3), (2, 1, 3), (3, 4, 1), (9, 1, 2), (5, 1, 0),
                               (1, 2, 4), (-1, 2, 2), (1, 5, 2), (3, 6, 1), (6, 6, 1)),
                       [A, B,
                        b" 3) cAB  Circ(pA,pB)",
                        b" 4) cBA  Circ(pB,pA)",
                        b" 5) pC   Point(cAB,cBA)",
                        b" 6) lAC  Line(pA,pC)",
                        b" 7) pD   Point(cAB,lAC)"]),
    "trailing_garbage": (records(6, *SIX) + b"not a trailer", SIX_LINES),
    "empty": (b"", []),
    "n_zero": (records(0), []),
    "n_negative": (records(-3, *SIX), FORMAT_ERROR),
    "one_byte": (b"\x02", FORMAT_ERROR),
    "three_bytes": (b"\x02\x00\x00", FORMAT_ERROR),
    "short_records": (records(5, *SIX[:3]), FORMAT_ERROR),
    "one_byte_short": (records(2, *SEEDED)[:-1], FORMAT_ERROR),
    "huge_n": (records(2147483647, GIVEN), FORMAT_ERROR),
    # The trailer keeps given points placed after the first two.
    "late_given": (records(6, *SEEDED, GIVEN, (1, 3, 2), GIVEN, (5, 2, 3))
                   + trailer([(3, -0.5, 2.25), (5, 3.0, -1.0)]),
                   [A, B,
                    b" 3) pC   Give(-0.50,2.25)",
                    b" 4) lAC  Line(pA,pC)",
                    b" 5) pD   Give(3.00,-1.00)",
                    b" 6) cDB  Circ(pD,pB)"]),
    # After A was deleted: B and a placed point are steps 1 and 2, a third
    # point is step 3; "TSMF" after "TSMG" puts the first two where they were.
    "first_given": (records(4, GIVEN, GIVEN, GIVEN, (1, 3, 3))
                    + trailer([(3, 0.5, 2.0)])
                    + trailer([(1, 1.0, 0.0), (2, -1.5, 0.25)], tag=b"TSMF"),
                    [b" 1) pA   Give(1.00,0.00)",
                     b" 2) pB   Give(-1.50,0.25)",
                     b" 3) pC   Give(0.50,2.00)",
                     b" 4) cAC  Circ(pA,pC)"]),
    # Every step a given point with an entry: the longest file three records
    # can make, read whole from disk as from memory.
    "first_given_full": (records(3, GIVEN, GIVEN, GIVEN)
                         + trailer([(3, 4.0, 4.0)])
                         + trailer([(1, 2.0, 0.0), (2, 0.0, 2.0)], tag=b"TSMF"),
                         [b" 1) pA   Give(2.00,0.00)",
                          b" 2) pB   Give(0.00,2.00)",
                          b" 3) pC   Give(4.00,4.00)"]),
    "trailer_extra_bytes": (records(4, *LATE) + trailer([(3, 0.5, 0.5)]) + b"\xff\xff",
                            [A, B, b" 3) pC   Give(0.50,0.50)", b" 4) lAB  Line(pA,pB)"]),
    # An entry applies only to a (0, 0, 1) record and only with finite
    # coordinates; the others in the same trailer still apply.
    "trailer_entry_on_line": (records(4, *LATE) + trailer([(3, 0.5, 0.5), (4, 9.0, 9.0)]),
                              [A, B, b" 3) pC   Give(0.50,0.50)", b" 4) lAB  Line(pA,pB)"]),
    "trailer_not_finite": (records(6, *SEEDED, GIVEN, GIVEN, GIVEN, (1, 3, 2))
                           + trailer([(3, math.nan, 0.0), (4, 0.0, math.inf), (5, 2.0, 2.0)]),
                           [A, B, b" 3) pC   Give(2.00,2.00)", b" 4) lAC  Line(pA,pC)"]),
    # Malformed trailers are ignored whole.
    "trailer_bad_tag": (records(4, *LATE) + trailer([(3, 0.5, 0.5)], tag=b"TSMH"), LATE_IGNORED),
    "trailer_missing_entry": (records(4, *LATE) + trailer([(3, 0.5, 0.5)], count=2), LATE_IGNORED),
    "trailer_cut_entry": (records(4, *LATE) + trailer([(3, 0.5, 0.5)])[:-1], LATE_IGNORED),
    "trailer_huge_count": (records(4, *LATE) + trailer([(3, 0.5, 0.5)], count=0xFFFFFFFF), LATE_IGNORED),
    "trailer_position_two": (records(4, *LATE) + trailer([(2, 0.5, 0.5), (3, 0.5, 0.5)]), LATE_IGNORED),
    "trailer_beyond_n": (records(4, *LATE) + trailer([(3, 0.5, 0.5), (5, 0.5, 0.5)]), LATE_IGNORED),
    "trailer_not_increasing": (records(4, *LATE) + trailer([(3, 0.5, 0.5), (3, 0.5, 0.5)]), LATE_IGNORED),
    # Hidden steps: an extension block after the records (and after the
    # given-point blocks), blocks of unknown tags skipped, damaged ones absent.
    "hidden_steps": (records(6, *SIX) + hidden(4, 5), hide(SIX_LINES, 4, 5)),
    "hidden_after_given": (records(6, *SEEDED, GIVEN, (1, 3, 2), GIVEN, (5, 2, 3))
                           + trailer([(3, -0.5, 2.25), (5, 3.0, -1.0)]) + hidden(3, 6),
                           hide([A, B,
                                 b" 3) pC   Give(-0.50,2.25)",
                                 b" 4) lAC  Line(pA,pC)",
                                 b" 5) pD   Give(3.00,-1.00)",
                                 b" 6) cDB  Circ(pD,pB)"], 3, 6)),
    "hidden_after_unknown": (records(6, *SIX) + block(b"ZZZZ", b"later") + hidden(6) + block(b"YYYY", b""),
                             hide(SIX_LINES, 6)),
    "unknown_block_only": (records(6, *SIX) + block(b"ZZZZ", b"\x01\x00\x00\x00\x04\x00\x00\x00"), SIX_LINES),
    # Record 3 is rejected: its flag goes with it, and record 4's flag lands
    # on the step it became (3).
    "hidden_skipped_record": (records(5, *SEEDED, (1, 1, 2), (1, 2, 3), (2, 1, 3)) + hidden(3, 4),
                              hide([A, B, b" 3) cAB  Circ(pA,pB)", b" 4) cBA  Circ(pB,pA)"], 3)),
    "hidden_count_mismatch": (records(6, *SIX) + hidden(4, 5, count=3), SIX_LINES),
    "hidden_not_increasing": (records(6, *SIX) + hidden(5, 4), SIX_LINES),
    "hidden_beyond_n": (records(6, *SIX) + hidden(4, 7), SIX_LINES),
    "hidden_length_past_end": (records(6, *SIX) + block(b"HIDE", struct.pack("<Ii", 1, 4), length=0xFFFFFFF0),
                               SIX_LINES),
    "hidden_after_broken_given": (records(4, *LATE) + trailer([(3, 0.5, 0.5)], count=2) + hidden(4),
                                  LATE_IGNORED),
    # Groups of steps a tool made: named by a block after the others; a
    # damaged block leaves the steps plain, and a group with a skipped record
    # is left out while the others stay.
    "groups": (records(7, *BISECTED) + hidden(3, 4, 5, 6) + groups(BISECTOR), BISECTED_LINES + [BISECTED_GROUP]),
    "groups_count_mismatch": (records(7, *BISECTED) + hidden(3, 4, 5, 6) + groups(BISECTOR, count=2),
                              BISECTED_LINES),
    "groups_overlapping": (records(7, *BISECTED) + groups((3, 2, "T", [1], [1]), (4, 2, "T", [1], [0])),
                           BISECTED_PLAIN),
    "groups_input_inside": (records(7, *BISECTED) + groups((3, 5, "PerpBisector", [1, 3], [4])),
                            BISECTED_PLAIN),
    "groups_output_outside": (records(7, *BISECTED) + groups((3, 5, "PerpBisector", [1, 2], [5])),
                              BISECTED_PLAIN),
    "groups_skipped_record": (records(5, *SEEDED, (1, 1, 2), (1, 2, 3), (2, 1, 3))
                              + groups((3, 1, "T", [1], [0]), (4, 2, "Two", [1, 2], [1])),
                              [A, B, b" 3) cAB  Circ(pA,pB)", b" 4) cBA  Circ(pB,pA)",
                               b"group 3..4: Two(pA,pB) makes cBA"]),
    "point_on": (records(7, *ON) + points_on((4, 0.25), (6, 1.5)),
                 [A, B, b" 3) lAB  Line(pA,pB)", b" 4) pC   On(lAB,0.25)", b" 5) cAB  Circ(pA,pB)",
                  b" 6) pD   On(cAB,1.5)", b" 7) lCD  Line(pC,pD)"]),
    # What a reader without the block sees: the points' records have no
    # second parent and are left out, and the line CD with them (its record
    # names steps that are no longer there or are circles).
    "point_on_unknown_block": (records(7, *ON) + block(b"PTOX", points_on((4, 0.25), (6, 1.5))[8:]),
                               [A, B, b" 3) lAB  Line(pA,pB)", b" 4) cAB  Circ(pA,pB)"]),
    # Hostile parameters and carriers: NaN, beyond 1e6, a point as carrier,
    # a record that is not (c, 0, 1): each such record is left out alone.
    "point_on_hostile": (records(7, *SEEDED, (1, 2, 2), (3, 0, 1), (3, 0, 1), (1, 0, 1), (3, 1, 1))
                         + points_on((4, float("nan")), (5, 1e300), (6, 0.5), (7, 0.5)),
                         [A, B, b" 3) lAB  Line(pA,pB)"]),
    # A block whose length runs past the end is no block: the records are
    # left out as without it.
    "point_on_truncated": (records(4, *SEEDED, (1, 2, 2), (3, 0, 1)) + points_on((4, 0.5), length=1000),
                           [A, B, b" 3) lAB  Line(pA,pB)"]),
    "many_points": many_points(),
    "far_point": far_point(),
    "beyond_any_number": beyond_any_number(),
}


# Codes that Windows-1252 leaves undefined; they read as Latin-1.
CP1252_UNDEFINED = (0x81, 0x8D, 0x8F, 0x90, 0x9D)


def display(line):
    """A list line as a person reads it: its bytes decoded as Windows-1252
    (the undefined codes as Latin-1), then written as UTF-8; control
    characters (C0, DEL and the undefined codes) are written as \\x1b."""
    def char(b):
        if b < 0x20 or b == 0x7F or b in CP1252_UNDEFINED:
            return "\\x%02x" % b
        return bytes([b]).decode("cp1252")
    return "".join(char(b) for b in line).encode("utf-8")


def main():
    for name, (data, expected) in CASES.items():
        with open(os.path.join(HERE, name + ".tsm"), "wb") as f:
            f.write(data)
        if isinstance(expected, str):
            with open(os.path.join(HERE, name + ".error"), "w") as f:
                f.write(expected + "\n")
        else:
            with open(os.path.join(HERE, name + ".expected"), "wb") as f:
                f.write(b"".join(display(line) + b"\n" for line in expected))


if __name__ == "__main__":
    main()
