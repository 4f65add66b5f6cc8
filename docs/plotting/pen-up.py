#!/usr/bin/env python3
"""The pen's way up of every example, as drawn and plot-ready, for the table
in docs/performance.md ("Plot-ready paths"), with a lower bound of the way up
of any order that draws each pen's strokes together.

Usage: docs/plotting/pen-up.py RENDERER [DESIGN.rsx]...

The bound: in such an order every stroke but the first of its pen comes
after a stroke of the same pen, so the pen travels at least from the nearest
place where another stroke of that pen can end (either end of an open stroke,
any point of a closed one) to the nearest place where this one can start.
The sum over a pen's strokes, less the largest, summed over the pens."""
import math
import re
import subprocess
import sys


def run(renderer, *arguments):
    return subprocess.run([renderer, *arguments], capture_output=True, text=True, check=True)


def strokes_by_pen(renderer, design):
    """The joined strokes of each pen, in millimetres, from the G-code (the
    plotter files' own strokes, neither sorted nor started elsewhere)."""
    gcode = run(renderer, design, '-o', '-', '--format', 'gcode', '--plot-order', 'none',
                '--plot-start', 'drawn', '--gcode-between', '; pen {pen}').stdout
    pens, pen, stroke, at, down = {}, 1, None, (0.0, 0.0), False
    for line in gcode.splitlines():
        if line.startswith('; pen '):
            pen = int(line.split()[2])
            continue
        words = dict((w[0], float(w[1:])) for w in line.split()[1:] if w[0] in 'XYZ')
        if 'Z' in words:
            now_down = words['Z'] <= 0
            if now_down and not down:
                stroke = [at]
                pens.setdefault(pen, []).append(stroke)
            down = now_down
        if 'X' in words or 'Y' in words:
            at = (words.get('X', at[0]), words.get('Y', at[1]))
            if down:
                stroke.append(at)
    return pens


def closed(s):
    return len(s) > 2 and s[0] == s[-1]


def places(s):
    return s if closed(s) else [s[0], s[-1]]


def nearest(a, b):
    return min(math.dist(p, q) for p in a for q in b)


def bound(pens):
    total = 0.0
    for strokes in pens.values():
        if len(strokes) < 2:
            continue
        ends = [places(s) for s in strokes]
        incoming = [min(nearest(ends[j], ends[i]) for j in range(len(strokes)) if j != i)
                    for i in range(len(strokes))]
        total += sum(incoming) - max(incoming)
    return total / 1000


def colour_changes(renderer, design):
    svg = run(renderer, design, '-o', '-', '--format', 'svg').stdout
    colours = re.findall(r'<(?:path|circle)[^>]*?(?:stroke|fill)="(#[0-9a-f]{6})"', svg)
    return sum(1 for a, b in zip(colours, colours[1:]) if a != b)


def figures(renderer, design):
    err = run(renderer, design, '-o', '-', '--format', 'hpgl', '--plot-figures').stderr
    up = re.findall(r'pen up ([0-9.]+) m', err)
    return float(up[0]), float(up[1])


def main():
    renderer, designs = sys.argv[1], sys.argv[2:]
    print('| design | pen up as drawn (pen changes) | plot-ready (pen changes) | '
          'at most half? | least with pens together | why not |')
    print('|---|---:|---:|:---:|---:|---|')
    for design in designs:
        pens = strokes_by_pen(renderer, design)
        before, after = figures(renderer, design)
        least = bound(pens)
        name = design.rsplit('/', 1)[-1][:-4]
        half = after <= before / 2
        # The renderer gives the figures to the centimetre: the judgement
        # allows for it.
        why = '' if half else (
            'cannot: pens together need more than half' if least > (before + 0.005) / 2 else
            'not found: the bound does not rule it out')
        print(f'| {name} | {before:.2f} m ({colour_changes(renderer, design)}) | '
              f'{after:.2f} m ({len(pens) - 1}) | {"yes" if half else "no"} | '
              f'{least:.3f} m | {why} |')


main()
