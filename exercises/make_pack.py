#!/usr/bin/env python3
"""Writes the shipped exercises (*.tsme) from the constructions below.

Each exercise is built step by step with names instead of step numbers;
`meet` picks, of the two crossings of two curves, the one nearest a rough
position and writes the parents in the order that gives it, by the program's
own rule. Run it after changing a construction and commit the files it
writes; tests/exercise checks that every reference solves its exercise.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the pack
from translations import GOAL_NAMES, TEXTS  # noqa: E402

TOL = 1e-6


class Ex:
    def __init__(self, name, title, statement, hints=()):
        self.name, self.title, self.statement, self.hints = name, title, statement, list(hints)
        self.objs = []      # ('P', x, y) | ('L', (x1, y1), (x2, y2)) | ('C', cx, cy, r)
        self.given = []
        self.start = []
        self.ref = []
        self.goal = []
        self.goal_names = []  # what the statement calls each goal, where it tells them apart
        self.in_start = True
        self.segments = []  # pairs of start points drawn joined
        self.tools = []     # the compound tools a solution may use
        self.par_moves = 0  # the moves a solution with them needs (tests/exercise checks one)
        self.unlocks = None  # the built-in tool solving it makes available

    def allow(self, par_moves, *tools):
        self.tools, self.par_moves = list(tools), par_moves

    # Steps ---------------------------------------------------------------
    def _add(self, obj, record):
        self.objs.append(obj)
        if record is not None:
            (self.start if self.in_start else self.ref).append(list(record))
        return len(self.objs)

    def given_point(self, x, y):
        assert not self.start and self.in_start, "given points come first"
        self.given.append([x, y])
        return self._add(('P', x, y), None)

    def segment(self, a, b):
        """The segment ab is drawn with the start, as the statement names it."""
        self.segments.append([a, b])

    def solve(self):
        """Steps from here on are the reference solution."""
        self.in_start = False

    def pt(self, n):
        o = self.objs[n - 1]
        assert o[0] == 'P', (self.name, n, o)
        return (o[1], o[2])

    def line(self, a, b):
        a, b = min(a, b), max(a, b)
        return self._add(('L', self.pt(a), self.pt(b)), (a, b, 2))

    def circle(self, centre, through):
        c, t = self.pt(centre), self.pt(through)
        return self._add(('C', c[0], c[1], math.dist(c, t)), (centre, through, 3))

    def meet(self, u, v, near):
        options = []
        for a, b in ((u, v), (v, u)):
            p = crossing(self.objs[a - 1], self.objs[b - 1])
            if p is not None:
                options.append((math.dist(p, near), a, b, p))
        assert options, (self.name, 'no crossing', u, v)
        _, a, b, p = min(options)
        assert math.dist(p, near) < 0.1, (self.name, 'crossing far from', near, p)
        return self._add(('P', p[0], p[1]), (a, b, 1))

    def on(self, curve, t):
        """A point on the line or circle `curve` at the parameter t: along a
        line the ratio from its lower-numbered point to the other, on a
        circle the angle about the centre. Where it lies is arbitrary: the
        checker slides it at every trial."""
        o = self.objs[curve - 1]
        if o[0] == 'L':
            (x1, y1), (x2, y2) = o[1], o[2]
            p = (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
        else:
            assert o[0] == 'C', (self.name, curve, o)
            p = (o[1] + o[3] * math.cos(t), o[2] + o[3] * math.sin(t))
        return self._add(('P', p[0], p[1]), (curve, 0, 1, t))

    def target(self, *steps, names=()):
        assert not names or (len(names) == len(steps) and not self.goal), (self.name, 'a name for every goal')
        self.goal.extend(steps)
        self.goal_names = list(names)

    # Output --------------------------------------------------------------
    def json(self):
        base = len(self.given)
        for n in self.goal:
            assert n > base + len(self.start), (self.name, 'goal in the start')
        out = {
            "version": 1,
            "title": self.title,
            "statement": self.statement,
            "start": {"given": self.given, "steps": self.start},
            **({"segments": self.segments} if self.segments else {}),
            "reference": self.ref,
            "goal": self.goal,
            **({"goalNames": self.goal_names} if self.goal_names else {}),
        }
        if self.tools:
            out["tools"] = self.tools
            out["parMoves"] = self.par_moves
        if self.unlocks:
            out["unlocks"] = self.unlocks
        if self.hints:
            out["hints"] = self.hints
        out["translations"] = {}
        for language, (title, statement, hints) in TEXTS[self.name].items():
            assert len(hints) == len(self.hints), (self.name, language)
            out["translations"][language] = {"title": title, "statement": statement, "hints": hints}
            if self.goal_names:
                names = GOAL_NAMES[self.name][language]
                assert len(names) == len(self.goal_names), (self.name, language)
                out["translations"][language]["goalNames"] = names
        assert set(GOAL_NAMES.get(self.name, {})) <= set(out["translations"]) and \
            bool(self.goal_names) == (self.name in GOAL_NAMES), (self.name, 'goal names in every language')
        return out

    def moves(self):
        return sum(1 for r in self.ref if r[2] in (2, 3))


def is_vertical(p1, p2):
    return abs(p1[0] - p2[0]) < TOL


def line_circle(l, c, larger):
    (x1, y1), (x2, y2) = l[1], l[2]
    cx, cy, r = c[1], c[2], c[3]
    dx, dy = x2 - x1, y2 - y1
    # Solve |p1 + t d - c|^2 = r^2.
    fx, fy = x1 - cx, y1 - cy
    A = dx * dx + dy * dy
    B = 2 * (fx * dx + fy * dy)
    C = fx * fx + fy * fy - r * r
    disc = B * B - 4 * A * C
    if disc <= 0:
        return None
    pts = [(x1 + t * dx, y1 + t * dy) for t in ((-B + math.sqrt(disc)) / (2 * A), (-B - math.sqrt(disc)) / (2 * A))]
    key = (lambda p: p[1]) if is_vertical(l[1], l[2]) else (lambda p: p[0])
    pts.sort(key=key)
    return pts[1] if larger else pts[0]


def crossing(o1, o2):
    """The point the program derives from (o1, o2) with code 1."""
    if o1[0] == 'L' and o2[0] == 'L':
        (x1, y1), (x2, y2) = o1[1], o1[2]
        (x3, y3), (x4, y4) = o2[1], o2[2]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(d) < 1e-9:
            return None
        a, b = x1 * y2 - y1 * x2, x3 * y4 - y3 * x4
        return ((a * (x3 - x4) - (x1 - x2) * b) / d, (a * (y3 - y4) - (y1 - y2) * b) / d)
    if o1[0] == 'L' and o2[0] == 'C':
        return line_circle(o1, o2, True)
    if o1[0] == 'C' and o2[0] == 'L':
        return line_circle(o2, o1, False)
    if o1[0] == 'C' and o2[0] == 'C':
        (x1, y1, r1), (x2, y2, r2) = o1[1:], o2[1:]
        d = math.dist((x1, y1), (x2, y2))
        if d < TOL or d >= r1 + r2 - TOL or d <= abs(r1 - r2) + TOL:
            return None
        a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
        h = math.sqrt(r1 * r1 - a * a)
        mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
        ux, uy = (x2 - x1) / d, (y2 - y1) / d
        # The point on the right of the directed line from the first centre.
        return (mx + h * uy, my - h * ux)
    return None


H = math.sqrt(3) / 2


def exercises():
    out = []

    e = Ex("01-double", "Double a segment",
           "Construct the point on the ray from A through B that is twice as far from A as B is.",
           ["A circle about B through A meets the line AB again at the point you want."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.solve()
    l = e.line(A, B)
    c = e.circle(B, A)
    e.target(e.meet(l, c, (2, 0)))
    out.append(e)

    e = Ex("02-reflect-point", "Reflect a point in a line",
           "Construct the mirror image of C in the line AB.",
           ["Every circle about a point of the mirror through C passes the image too."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.35, 0.6)
    l = e.line(A, B)
    e.unlocks = "Reflect"
    e.solve()
    c1, c2 = e.circle(A, C), e.circle(B, C)
    e.target(e.meet(c1, c2, (0.35, -0.6)))
    out.append(e)

    e = Ex("03-equilateral", "Equilateral triangle",
           "Construct the equilateral triangle on AB above it: its two other sides.",
           ["The third corner is as far from A as B is, and as far from B as A is."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.segment(A, B)
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    C = e.meet(c1, c2, (0.5, H))
    e.target(e.line(A, C), e.line(B, C), names=("the triangle's side at A", "the triangle's side at B"))
    out.append(e)

    e = Ex("04-perpendicular-bisector", "Perpendicular bisector",
           "Construct the perpendicular bisector of AB.",
           ["The points as far from A as from B make up the bisector."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.unlocks = "PerpBisector"
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P, Q = e.meet(c1, c2, (0.5, H)), e.meet(c1, c2, (0.5, -H))
    e.target(e.line(P, Q))
    out.append(e)

    e = Ex("05-midpoint", "Midpoint",
           "Construct the midpoint of the segment AB.",
           ["The perpendicular bisector of AB passes the midpoint."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.segment(A, B)
    e.unlocks = "Midpoint"
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P, Q = e.meet(c1, c2, (0.5, H)), e.meet(c1, c2, (0.5, -H))
    m = e.line(P, Q)
    l = e.line(A, B)
    e.target(e.meet(m, l, (0.5, 0)))
    out.append(e)

    e = Ex("06-perpendicular-from-point", "Perpendicular from a point",
           "Construct the line through C perpendicular to the line AB.",
           ["Reflect C in AB."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.7)
    l = e.line(A, B)
    e.unlocks = "Perpendicular"
    e.solve()
    c1, c2 = e.circle(A, C), e.circle(B, C)
    D = e.meet(c1, c2, (0.3, -0.7))
    e.target(e.line(C, D))
    out.append(e)

    e = Ex("07-perpendicular-at-point", "Perpendicular at a point of a line",
           "Construct the line through A perpendicular to the line AB.",
           ["Find a second point on the line as far from A as B is."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    l = e.line(A, B)
    e.unlocks = "PerpAt"
    e.solve()
    c = e.circle(A, B)
    B2 = e.meet(l, c, (-1, 0))
    c1, c2 = e.circle(B, B2), e.circle(B2, B)
    P, Q = e.meet(c1, c2, (0, 1.7)), e.meet(c1, c2, (0, -1.7))
    e.target(e.line(P, Q))
    out.append(e)

    e = Ex("08-angle-bisector", "Angle bisector",
           "Construct the bisector of the angle BAC.",
           ["Mark a point on AC as far from A as B is; the bisector is then a line of symmetry."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.45, 0.95)
    l1, l2 = e.line(A, B), e.line(A, C)
    e.unlocks = "AngleBisector"
    e.solve()
    c = e.circle(A, B)
    X = e.meet(l2, c, (0.43, 0.9))
    c1, c2 = e.circle(B, A), e.circle(X, A)
    Q = e.meet(c1, c2, (1.43, 0.9))
    e.target(e.line(A, Q))
    out.append(e)

    e = Ex("09-parallel", "Parallel through a point",
           "Construct the line through C parallel to the line AB.",
           ["A rhombus has parallel opposite sides."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.8)
    l = e.line(A, B)
    e.unlocks = "Parallel"
    e.solve()
    c1 = e.circle(A, C)
    r = math.hypot(0.3, 0.8)
    X = e.meet(l, c1, (r, 0))
    c2, c3 = e.circle(C, A), e.circle(X, A)
    D = e.meet(c2, c3, (0.3 + r, 0.8))
    e.target(e.line(C, D))
    out.append(e)

    e = Ex("10-copy-length", "Copy a length (Euclid I.2)",
           "Construct the circle about C whose radius is the length AB.",
           ["Reflect B in the perpendicular bisector of AC: the image is as far from C as B is from A."])
    A, B, C = e.given_point(0, 0), e.given_point(0.8, 0.3), e.given_point(1.6, -0.5)
    e.unlocks = "Compass"
    e.solve()
    c1, c2 = e.circle(A, C), e.circle(C, A)
    P, Q = mirror_pair((0, 0), (1.6, -0.5))
    P, Q = e.meet(c1, c2, P), e.meet(c1, c2, Q)
    d1, d2 = e.circle(P, B), e.circle(Q, B)
    B2 = e.meet(d1, d2, reflect((0.8, 0.3), e.pt(P), e.pt(Q)))
    e.target(e.circle(C, B2))
    out.append(e)

    e = Ex("11-angle-30", "Angle of 30°",
           "Construct the line through A that makes an angle of 30° with the ray AB and rises above AB to the right of A.",
           ["The triangle tiling has corners whose lines from A lean at 30°."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P = e.meet(c1, c2, (0.5, H))
    c3 = e.circle(P, B)
    R = e.meet(c2, c3, (1.5, H))
    e.target(e.line(A, R))
    out.append(e)

    e = Ex("12-tangent-at-point", "Tangent at a point of a circle",
           "Construct the tangent at B to the circle about A through B.",
           ["The tangent is perpendicular to the radius AB."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    c0 = e.circle(A, B)
    e.allow(2, "PerpAt")
    e.solve()
    c1 = e.circle(B, A)
    P = e.meet(c0, c1, (0.5, H))
    c2 = e.circle(P, A)
    l = e.line(A, P)
    A2 = e.meet(l, c2, (1, 2 * H))
    e.target(e.line(B, A2))
    out.append(e)

    e = Ex("13-triangle-in-circle", "Equilateral triangle in a circle",
           "The circle about A through B is drawn. Construct the other two corners of the equilateral triangle "
           "inscribed in it with a corner at B.",
           ["The other two corners are one radius away from the point of the circle opposite B."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    c0 = e.circle(A, B)
    e.solve()
    l = e.line(A, B)
    B2 = e.meet(l, c0, (-1, 0))
    c1 = e.circle(B2, A)
    e.target(e.meet(c0, c1, (-0.5, H)), e.meet(c0, c1, (-0.5, -H)),
             names=("the triangle's upper corner", "the triangle's lower corner"))
    out.append(e)

    e = Ex("14-hexagon", "Regular hexagon",
           "A regular hexagon has its centre at A and a corner at B. Construct its other five corners.",
           ["The side of a regular hexagon equals the radius of its circle."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.solve()
    c0 = e.circle(A, B)
    l = e.line(A, B)
    V3 = e.meet(l, c0, (-1, 0))
    c1, c2 = e.circle(B, A), e.circle(V3, A)
    V1, V5 = e.meet(c0, c1, (0.5, H)), e.meet(c0, c1, (0.5, -H))
    V2, V4 = e.meet(c0, c2, (-0.5, H)), e.meet(c0, c2, (-0.5, -H))
    e.target(V1, V2, V3, V4, V5,
             names=("the hexagon's upper right corner", "the hexagon's upper left corner", "the corner opposite B",
                    "the hexagon's lower left corner", "the hexagon's lower right corner"))
    out.append(e)

    e = Ex("15-square-in-circle", "Square in a circle",
           "The circle about A through B is drawn. Construct the other three corners of the square inscribed "
           "in it with a corner at B.",
           ["The diagonals of a square are perpendicular diameters."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    c0 = e.circle(A, B)
    e.solve()
    l = e.line(A, B)
    B2 = e.meet(l, c0, (-1, 0))
    c1, c2 = e.circle(B, B2), e.circle(B2, B)
    P, Q = e.meet(c1, c2, (0, 1.7)), e.meet(c1, c2, (0, -1.7))
    m = e.line(P, Q)
    e.target(B2, e.meet(m, c0, (0, 1)), e.meet(m, c0, (0, -1)),
             names=("the corner opposite B", "the square's upper corner", "the square's lower corner"))
    out.append(e)

    e = Ex("16-square", "Square on a segment",
           "Construct the other two corners of the square on AB that lies above AB.",
           ["Thales: an angle in a semicircle is right."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.segment(A, B)
    e.allow(3, "PerpAt", "Parallel", "Compass")
    e.solve()
    # Both corners are one side away from T, one side above the apex P of the
    # equilateral triangle on AB.
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P, Q = e.meet(c1, c2, (0.5, H)), e.meet(c1, c2, (0.5, -H))
    c3 = e.circle(P, A)
    m = e.line(P, Q)
    T = e.meet(m, c3, (0.5, 1 + H))
    c4 = e.circle(T, P)
    e.target(e.meet(c2, c4, (1, 1)), e.meet(c1, c4, (0, 1)),
             names=("the square's upper right corner", "the square's upper left corner"))
    out.append(e)

    e = Ex("17-square-on-diagonal", "Square from its diagonal",
           "A and B are opposite corners of a square. Construct its other two corners.",
           ["The other diagonal is as long as AB and crosses it at its midpoint at a right angle."])
    A, B = e.given_point(0, 0), e.given_point(1, 0.2)
    e.segment(A, B)
    e.allow(2, "PerpBisector", "Midpoint")
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P, Q = e.meet(c1, c2, (0.33, 0.97)), e.meet(c1, c2, (0.67, -0.77))
    m = e.line(P, Q)
    l = e.line(A, B)
    M = e.meet(m, l, (0.5, 0.1))
    c3 = e.circle(M, A)
    e.target(e.meet(m, c3, (0.4, 0.6)), e.meet(m, c3, (0.6, -0.4)),
             names=("the corner above AB", "the corner below AB"))
    out.append(e)

    e = Ex("18-circumcircle", "Circumscribed circle",
           "Construct the circle through A, B and C.",
           ["Its centre is as far from A as from B, and as far from A as from C."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.75)
    e.unlocks = "Circle3"
    e.allow(3, "PerpBisector")
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P, Q = e.meet(c1, c2, (0.5, H)), e.meet(c1, c2, (0.5, -H))
    m1 = e.line(P, Q)
    c3, c4 = e.circle(A, C), e.circle(C, A)
    r = math.hypot(0.3, 0.75)
    R = e.meet(c3, c4, (0.3 / 2 - 0.75 * H, 0.75 / 2 + 0.3 * H))
    S = e.meet(c3, c4, (0.3 / 2 + 0.75 * H, 0.75 / 2 - 0.3 * H))
    m2 = e.line(R, S)
    O = e.meet(m1, m2, circumcentre((0, 0), (1, 0), (0.3, 0.75)))
    e.target(e.circle(O, A))
    out.append(e)

    e = Ex("19-centre-of-circle", "Centre of a circle",
           "A, B and C lie on a circle that is not drawn. Construct its centre.",
           ["Chords' perpendicular bisectors pass the centre."])
    A, B, C = e.given_point(-0.6, 0.8), e.given_point(0.8, 0.6), e.given_point(0.28, -0.96)
    e.allow(1, "PerpBisector", "Circle3")
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P = e.meet(c1, c2, mirror_pair((-0.6, 0.8), (0.8, 0.6))[0])
    Q = e.meet(c1, c2, mirror_pair((-0.6, 0.8), (0.8, 0.6))[1])
    m1 = e.line(P, Q)
    c3, c4 = e.circle(B, C), e.circle(C, B)
    R = e.meet(c3, c4, mirror_pair((0.8, 0.6), (0.28, -0.96))[0])
    S = e.meet(c3, c4, mirror_pair((0.8, 0.6), (0.28, -0.96))[1])
    m2 = e.line(R, S)
    e.target(e.meet(m1, m2, (0, 0)))
    out.append(e)

    e = Ex("20-tangents", "Tangents from a point",
           "Construct the two tangents from C to the circle about A through B.",
           ["The points of contact see AC at a right angle: they lie on the circle with diameter AC."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(1.9, 1.1)
    c0 = e.circle(A, B)
    e.allow(4, "Midpoint")
    e.solve()
    # With E where AC meets the circle and C' the mirror of C in A: the circle
    # about E through C meets AC again at F, and the circle about C' through F
    # meets the circle about A through C on the two tangents.
    l = e.line(A, C)
    c1 = e.circle(A, C)
    E = e.meet(c0, l, unit_towards((0, 0), (1.9, 1.1)))
    C2 = e.meet(l, c1, (-1.9, -1.1))
    c2 = e.circle(E, C)
    F = e.meet(l, c2, (-0.1691, -0.0979))
    c3 = e.circle(C2, F)
    X1, X2 = e.meet(c1, c3, (-0.2195, -2.1844)), e.meet(c1, c3, (-2.0037, 0.8973))
    e.target(e.line(C, X1), e.line(C, X2),
             names=("the tangent touching the circle below AC", "the tangent touching the circle above AC"))
    out.append(e)

    e = Ex("21-sqrt3", "Square root of 3",
           "Construct the point on the ray from A through B whose distance from A is √3·AB.",
           ["Equilateral triangles tile the plane; find a corner of the tiling √3 from A."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.solve()
    l = e.line(A, B)
    c1 = e.circle(B, A)
    D = e.meet(l, c1, (2, 0))
    c2 = e.circle(D, B)
    R = e.meet(c1, c2, (1.5, H))
    c3 = e.circle(A, R)
    e.target(e.meet(l, c3, (math.sqrt(3), 0)))
    out.append(e)

    e = Ex("22-sqrt2", "Square root of 2",
           "Construct the point on the ray from A through B, beyond B, whose distance from B is √2·AB.",
           ["The diagonal of a square of side AB is √2·AB."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.solve()
    l, c0, A2, m, D = upright(e, A, B)
    c3 = e.circle(B, D)
    e.target(e.meet(l, c3, (1 + math.sqrt(2), 0)))
    out.append(e)

    e = Ex("23-trisect", "Dividing a segment into three",
           "Construct the two points that divide AB into three equal parts.",
           ["Lines from a corner of the triangle tiling cross AB at its thirds."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.segment(A, B)
    e.solve()
    # The circles about A through B and about the point at 3·AB through A meet
    # above the point at AB/6; the circle of radius AB about that crossing
    # passes A and the first third, and the circle about the third through A
    # the second.
    l, c1, A2, c2, B3 = tripled(e, A, B)
    c3 = e.circle(B3, A)
    U = e.meet(c1, c3, (1 / 6, math.sqrt(35) / 6))
    c4 = e.circle(U, A)
    T1 = e.meet(l, c4, (1 / 3, 0))
    c5 = e.circle(T1, A)
    e.target(T1, e.meet(l, c5, (2 / 3, 0)), names=("the point of division nearer A", "the point of division nearer B"))
    out.append(e)

    e = Ex("24-golden-section", "Golden section",
           "Construct the point of the segment AB that divides it in the golden section, the longer part at A: "
           "AB is to the longer part as the longer part is to the shorter.",
           ["The longer part is (√5 − 1)/2 of AB."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.segment(A, B)
    e.solve()
    l, c0, G = golden_point(e, A, B)
    e.target(G)
    out.append(e)

    e = Ex("25-orthocentre", "Orthocentre",
           "Construct the point where the altitudes of the triangle ABC meet. Only its corners are given, its sides "
           "as segments: none of their lines is drawn.",
           ["An altitude joins a corner to its mirror image in the opposite side."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.8)
    e.segment(A, B), e.segment(B, C), e.segment(C, A)
    e.allow(4, "Perpendicular", "Reflect")
    e.solve()
    c1, c2 = e.circle(A, C), e.circle(B, C)
    C2 = e.meet(c1, c2, (0.3, -0.8))
    h1 = e.line(C, C2)
    c3, c4 = e.circle(C, A), e.circle(B, A)
    A2 = e.meet(c3, c4, reflect((0, 0), (1, 0), (0.3, 0.8)))
    h2 = e.line(A, A2)
    e.target(e.meet(h1, h2, orthocentre((0, 0), (1, 0), (0.3, 0.8))))
    out.append(e)

    e = Ex("26-centroid", "Centroid",
           "Construct the point where the medians of the triangle ABC meet. The lines AB and BC are drawn, CA only as "
           "a segment.",
           ["A median joins a corner to the midpoint of the opposite side."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.8)
    lab, lbc = e.line(A, B), e.line(B, C)
    e.segment(A, B), e.segment(B, C), e.segment(C, A)
    e.allow(4, "Midpoint")
    e.solve()
    c1, c2 = e.circle(A, B), e.circle(B, A)
    P, Q = e.meet(c1, c2, (0.5, H)), e.meet(c1, c2, (0.5, -H))
    m1 = e.line(P, Q)
    Mab = e.meet(m1, lab, (0.5, 0))
    # The line from A through C's mirror image in B meets the median from C
    # at the centroid's mirror image in the midpoint of AB.
    c3 = e.circle(B, C)
    C2 = e.meet(lbc, c3, (1.7, -0.8))
    l = e.line(A, C2)
    d1 = e.line(C, Mab)
    X = e.meet(l, d1, (1.7 / 3, -0.8 / 3))
    c4 = e.circle(Mab, X)
    e.target(e.meet(d1, c4, (1.3 / 3, 0.8 / 3)))
    out.append(e)

    e = Ex("27-incircle", "Inscribed circle",
           "Construct the circle inside the triangle ABC that touches its three sides. The lines of all three sides are "
           "drawn.",
           ["Its centre lies on the bisectors of the angles; its radius is the distance to a side."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.8)
    lab, lbc, lca = e.line(A, B), e.line(B, C), e.line(A, C)
    e.allow(4, "AngleBisector", "Perpendicular")
    e.solve()
    c1 = e.circle(A, B)
    X = e.meet(lca, c1, unit_towards((0, 0), (0.3, 0.8)))
    c2, c3 = e.circle(B, A), e.circle(X, A)
    Q = e.meet(c2, c3, add(unit_towards((0, 0), (0.3, 0.8)), (1, 0)))
    b1 = e.line(A, Q)
    Y = e.meet(lbc, c2, add((1, 0), unit_towards((1, 0), (0.3, 0.8))))
    c4 = e.circle(Y, B)
    Q2 = e.meet(c1, c4, add(unit_towards((1, 0), (0.3, 0.8)), (0, 0)))
    b2 = e.line(B, Q2)
    I = e.meet(b1, b2, incentre((0, 0), (1, 0), (0.3, 0.8)))
    # The point of contact on BC without the perpendicular from I: the line
    # from B's mirror image in A through I meets the circle about A through B
    # at R, and the line from Q2 through R meets BC there.
    B2 = e.meet(lab, c1, (-1, 0))
    k = e.line(B2, I)
    R = e.meet(c1, k, (0.9257, 0.3783))
    t = e.line(Q2, R)
    F = e.meet(lbc, t, (0.6021, 0.4548))
    e.target(e.circle(I, F))
    out.append(e)

    e = Ex("28-pentagon", "Regular pentagon",
           "A regular pentagon has its centre at A and a corner at B. Construct its other four corners.",
           ["The side of the inscribed regular decagon is (√5 − 1)/2 of the radius; "
            "the pentagon's corners next to B lie above and below its midpoint."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    e.solve()
    # The circles of radius 2 about B and 1 about B's mirror image A2 cross at
    # Z; the circle about Z through B meets the first at U and W, and the
    # circles about the point at 3·AB through U and through W meet the circle
    # about A through B at the corners.
    l, c0, A2, c1, B3 = tripled(e, A, B)
    c2 = e.circle(A2, A)
    Z = e.meet(c1, c2, (-0.75, -0.9682))
    c3 = e.circle(Z, B)
    U, W = e.meet(c1, c3, (0.9635, -1.9997)), e.meet(c1, c3, (-0.7135, 1.0314))
    c4, c5 = e.circle(B3, U), e.circle(B3, W)
    a = 2 * math.pi / 5
    e.target(e.meet(c0, c4, (math.cos(a), math.sin(a))), e.meet(c0, c5, (math.cos(2 * a), math.sin(2 * a))),
             e.meet(c0, c5, (math.cos(2 * a), -math.sin(2 * a))), e.meet(c0, c4, (math.cos(a), -math.sin(a))),
             names=("the upper corner next to B", "the upper corner away from B", "the lower corner away from B",
                    "the lower corner next to B"))
    out.append(e)

    e = Ex("29-perpendicular-anywhere", "Perpendicular at any point",
           "C is any point of the line AB: it may lie anywhere on it. Construct the line through C perpendicular "
           "to AB.",
           ["A circle about C meets the line twice, as far from C on either side."])
    A, B = e.given_point(0, 0), e.given_point(1, 0)
    l = e.line(A, B)
    C = e.on(l, 0.7)
    e.solve()
    c = e.circle(C, A)
    A2 = e.meet(l, c, (1.4, 0))
    c1, c2 = e.circle(A, A2), e.circle(A2, A)
    P, Q = e.meet(c1, c2, (0.7, 1.2124)), e.meet(c1, c2, (0.7, -1.2124))
    e.target(e.line(P, Q))
    out.append(e)

    e = Ex("30-perpendicular-own-point", "Perpendicular with points of your own",
           "Construct the line through C perpendicular to the line AB. You may take points of your own on AB "
           "(a double click with the Cross on the line): the check slides them along it, so the construction "
           "must work wherever they lie.",
           ["A circle about C through a point of the line meets the line a second time."])
    A, B, C = e.given_point(0, 0), e.given_point(1, 0), e.given_point(0.3, 0.7)
    l = e.line(A, B)
    e.solve()
    D = e.on(l, 0.9)
    c = e.circle(C, D)
    E = e.meet(l, c, (-0.3, 0))
    c1, c2 = e.circle(D, E), e.circle(E, D)
    P, Q = e.meet(c1, c2, (0.3, 1.0392)), e.meet(c1, c2, (0.3, -1.0392))
    e.target(e.line(P, Q))
    out.append(e)
    return out


def upright(e, A, B):
    """For A = (0,0), B = (1,0): the line AB, the circle about A through B,
    its other point A2 on AB, the perpendicular to AB at A, and the point
    (0, 1) where it meets the circle."""
    l = e.line(A, B)
    c0 = e.circle(A, B)
    A2 = e.meet(l, c0, (-1, 0))
    c1, c2 = e.circle(A2, B), e.circle(B, A2)
    P, Q = e.meet(c1, c2, (0, 1.7)), e.meet(c1, c2, (0, -1.7))
    m = e.line(P, Q)
    return l, c0, A2, m, e.meet(m, c0, (0, 1))


def tripled(e, A, B):
    """For A = (0,0), B = (1,0): the line AB, the circle about A through B,
    its other point A2 on AB, the circle about B through A2, and its point
    (3, 0) on AB."""
    l = e.line(A, B)
    c0 = e.circle(A, B)
    A2 = e.meet(l, c0, (-1, 0))
    c1 = e.circle(B, A2)
    return l, c0, A2, c1, e.meet(l, c1, (3, 0))


def golden_point(e, A, B):
    """For A = (0,0), B = (1,0): the line AB, the circle about A through B,
    and the point ((√5 − 1)/2, 0) in five moves: the line from the apex P of
    the equilateral triangle on AB through a crossing X of the circle about
    B through A with the circle about B's mirror image through B meets AB
    there."""
    l = e.line(A, B)
    c0, c1 = e.circle(A, B), e.circle(B, A)
    E = e.meet(l, c0, (-1, 0))
    c2 = e.circle(E, B)
    P = e.meet(c0, c1, (0.5, H))
    X = e.meet(c1, c2, (0.75, -math.sqrt(15) / 4))
    m = e.line(P, X)
    return l, c0, e.meet(m, l, ((math.sqrt(5) - 1) / 2, 0))


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def unit_towards(p, q):
    d = math.dist(p, q)
    return ((q[0] - p[0]) / d, (q[1] - p[1]) / d)


def reflect(p, a, b):
    """p mirrored in the line ab."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)
    f = (a[0] + t * dx, a[1] + t * dy)
    return (2 * f[0] - p[0], 2 * f[1] - p[1])


def mirror_pair(a, b):
    """The crossings of the circles about a through b and about b through a."""
    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    dx, dy = b[0] - a[0], b[1] - a[1]
    return ((m[0] - dy * H, m[1] + dx * H), (m[0] + dy * H, m[1] - dx * H))


def circumcentre(a, b, c):
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    ux = ((a[0]**2 + a[1]**2) * (b[1] - c[1]) + (b[0]**2 + b[1]**2) * (c[1] - a[1]) + (c[0]**2 + c[1]**2) * (a[1] - b[1])) / d
    uy = ((a[0]**2 + a[1]**2) * (c[0] - b[0]) + (b[0]**2 + b[1]**2) * (a[0] - c[0]) + (c[0]**2 + c[1]**2) * (b[0] - a[0])) / d
    return (ux, uy)


def orthocentre(a, b, c):
    o = circumcentre(a, b, c)
    return (a[0] + b[0] + c[0] - 2 * o[0], a[1] + b[1] + c[1] - 2 * o[1])


def incentre(a, b, c):
    la, lb, lc = math.dist(b, c), math.dist(a, c), math.dist(a, b)
    s = la + lb + lc
    return ((la * a[0] + lb * b[0] + lc * c[0]) / s, (la * a[1] + lb * b[1] + lc * c[1]) / s)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    pack = exercises()
    names = set()
    for e in pack:
        assert e.name not in names
        names.add(e.name)
        text = json.dumps(e.json(), ensure_ascii=False, indent=2)
        # One record per line reads better than one number per line.
        text = compact_records(text)
        with open(os.path.join(folder, e.name + ".tsme"), "w", encoding="utf-8") as f:
            f.write(text + "\n")
        print(f"{e.name}: {e.moves()} moves", file=sys.stderr)


def compact_records(text):
    import re
    # A point on a curve, [c, 0, 1, t], stays on one line too.
    text = re.sub(r"\[\s+(\d+),\s+(0),\s+(1),\s+(-?[\d.e-]+)\s+\]", lambda m: "[" + ", ".join(m.groups()) + "]", text)
    return re.sub(r"\[\s+(-?[\d.e-]+)(?:,\s+(-?[\d.e-]+))?(?:,\s+(-?[\d.e-]+))?\s+\]",
                  lambda m: "[" + ", ".join(g for g in m.groups() if g is not None) + "]", text)


if __name__ == "__main__":
    main()
