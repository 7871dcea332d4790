#!/usr/bin/env python3
"""Writes the title bar's icons: white line drawings on the dark strip, the click icon the same
drawing in the bars' accent orange. Each is a 24 x 24 drawing, the inside of a 40 x 40 button
with padding 8.

Run from this folder: python3 make_title_icons.py
"""
import math
import os

WHITE = "#ffffff"
ORANGE = "#eb7807"
HERE = os.path.dirname(os.path.abspath(__file__))


def gear():
    points = []
    teeth = 8
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        radius = 9.5 if i % 4 in (0, 1) else 7
        points.append(f"{12 + radius * math.cos(angle):.2f} {12 + radius * math.sin(angle):.2f}")
    return '<path d="M' + " L".join(points) + ' Z"/>\n    <circle cx="12" cy="12" r="3"/>'


ICONS = {
    "tcamera": '<path d="M3 8.5 Q3 7 4.5 7 L8 7 L9.5 4.5 L14.5 4.5 L16 7 L19.5 7 Q21 7 21 8.5 '
               'L21 18.5 Q21 20 19.5 20 L4.5 20 Q3 20 3 18.5 Z"/>\n    <circle cx="12" cy="13.5" r="3.5"/>',
    "tsetting": gear(),
    "tmin": '<path d="M5 17 L19 17"/>',
    "tfull": '<path d="M4 9 L4 4 L9 4"/>\n    <path d="M15 4 L20 4 L20 9"/>\n'
             '    <path d="M20 15 L20 20 L15 20"/>\n    <path d="M9 20 L4 20 L4 15"/>',
    "tmax": '<path d="M9 4 L9 9 L4 9"/>\n    <path d="M15 4 L15 9 L20 9"/>\n'
            '    <path d="M20 15 L15 15 L15 20"/>\n    <path d="M4 15 L9 15 L9 20"/>',
    "tclose": '<path d="M5.5 5.5 L18.5 18.5"/>\n    <path d="M18.5 5.5 L5.5 18.5"/>',
}


def svg(body, colour):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
        f'  <g fill="none" stroke="{colour}" stroke-width="2" stroke-linecap="round" '
        f'stroke-linejoin="round">\n    {body}\n  </g>\n</svg>\n'
    )


def main():
    folder = os.path.join(HERE, "title")
    os.makedirs(folder, exist_ok=True)
    files = []
    for name, body in ICONS.items():
        for state, colour in (("normal", WHITE), ("click", ORANGE)):
            file_name = f"{name}{state}.svg"
            with open(os.path.join(folder, file_name), "w", encoding="utf-8") as out:
                out.write(svg(body, colour))
            files.append(file_name)
    with open(os.path.join(HERE, "title.qrc"), "w", encoding="utf-8") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/title">\n')
        for file_name in sorted(files):
            qrc.write(f"    <file>title/{file_name}</file>\n")
        qrc.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
