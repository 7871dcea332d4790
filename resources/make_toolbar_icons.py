#!/usr/bin/env python3
"""Writes the tool-bar icons: one set of line icons, white strokes on the dark bars.

Each icon is drawn on the pixel grid of the place where it shows, so that its 2-pixel strokes
fall on whole pixels there:
  32 x 32  right and board tool bars (50 x 50 buttons, padding 8: drawn on a 34 x 34 canvas),
  42 x 42  camera tools (85 x 60 buttons, padding 8),
  84 x 54  Snap, 34 x 54 its drop-down (72 high halves of the split button),
  120 x 38 Video-Recording, 116 x 34 OCR and PDF (154 x 72 buttons, padding 16 and 18).
The camera bar's buttons have a normal and a click icon: the click icon is the same drawing in
the accent orange of the bars' active state.

Run from this folder: python3 make_toolbar_icons.py
"""
import os

WHITE = "#ffffff"
ORANGE = "#eb7807"
HERE = os.path.dirname(os.path.abspath(__file__))


def svg(width, height, body, colour):
    body = body.replace("C0", colour)
    # The 32-pixel drawings show in the 34 x 34 inside of a 50 x 50 button at rest.
    box = f"0 0 {width} {height}" if width != 32 else "-1 -1 34 34"
    if width == 32:
        width = height = 34
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="{box}">\n'
        f'  <g fill="none" stroke="{colour}" stroke-width="2" stroke-linecap="round" '
        f'stroke-linejoin="round">\n{body}  </g>\n</svg>\n'
    )


def lines(*items):
    return "".join(f"    {item}\n" for item in items)


def text(x, y, word, size):
    # Letters are filled, not stroked.
    return (f'<text x="{x}" y="{y}" fill="C0" stroke="none" font-family="Arial" '
            f'font-size="{size}" font-weight="bold">{word}</text>')


# --- 32 x 32: right and board tool bars -------------------------------------------------------

MAGNIFIER = ('<circle cx="14" cy="14" r="8"/>', '<path d="M20 20 L26 26" stroke-width="3"/>')

ICONS_32 = {
    "bselect": lines('<path d="M10 5 L10 24 L14.5 20 L18 27 L21 25.5 L17.5 18.5 L23.5 18.5 Z"/>'),
    "bpen": lines('<path d="M7 25 L8.5 19.5 L21 7 L25 11 L12.5 23.5 Z"/>',
                  '<path d="M18 10 L22 14"/>', '<path d="M8.5 19.5 L12.5 23.5"/>'),
    "bthickness": lines('<path d="M7 8 L25 8" stroke-width="1.5"/>', '<path d="M7 15 L25 15" stroke-width="3"/>',
                        '<path d="M7 23 L25 23" stroke-width="5"/>'),
    "bcolor": lines('<path d="M16 5 C9.9 5 5 9.9 5 16 C5 22.1 9.9 27 16 27 C17.7 27 18.5 26 18.5 24.7 '
                    'C18.5 23.4 17.5 22.9 17.5 21.7 C17.5 20.5 18.5 19.5 19.8 19.5 L22 19.5 '
                    'C24.8 19.5 27 17.3 27 14.5 C27 9.2 22.1 5 16 5 Z"/>',
                    '<circle cx="10.5" cy="15" r="1.8" fill="C0" stroke="none"/>',
                    '<circle cx="12.5" cy="10" r="1.8" fill="C0" stroke="none"/>',
                    '<circle cx="18" cy="9" r="1.8" fill="C0" stroke="none"/>',
                    '<circle cx="22.5" cy="13" r="1.8" fill="C0" stroke="none"/>'),
    "btransparency": lines('<circle cx="16" cy="16" r="10"/>',
                           '<path d="M16 6 A10 10 0 0 0 16 26 Z" fill="C0" stroke="none" fill-opacity="0.45"/>',
                           '<path d="M16 6 L16 26"/>'),
    "btext": lines('<path d="M8 11 L8 7 L24 7 L24 11"/>', '<path d="M16 7 L16 25"/>', '<path d="M12 25 L20 25"/>'),
    "bfigure": lines('<rect x="5" y="16" width="11" height="11" rx="1"/>', '<circle cx="21.5" cy="21.5" r="5.5"/>',
                     '<path d="M16 5 L22 13 L10 13 Z"/>'),
    "berase": lines('<path d="M11.5 26 L5.5 20 L17 8.5 L25.5 17 L16.5 26 Z"/>', '<path d="M10.5 15 L19 23.5"/>',
                    '<path d="M16.5 26 L27 26"/>'),
    "bclear": lines('<path d="M7 10 L25 10"/>', '<path d="M13 10 L13 6 L19 6 L19 10"/>',
                    '<path d="M9.5 10 L11 26 L21 26 L22.5 10"/>', '<path d="M14 14 L14 22"/>',
                    '<path d="M18 14 L18 22"/>'),
    "bdesktop": lines('<rect x="5" y="6" width="22" height="15" rx="1.5"/>', '<path d="M16 21 L16 26"/>',
                      '<path d="M11 26 L21 26"/>'),
    "home": lines('<path d="M5 15 L16 6 L27 15"/>', '<path d="M9 12 L9 26 L23 26 L23 12"/>',
                  '<path d="M14 26 L14 19 L18 19 L18 26"/>'),
    "cmagnifier": lines(*MAGNIFIER),
    "caddscale": lines(*MAGNIFIER, '<path d="M10.5 14 L17.5 14"/>', '<path d="M14 10.5 L14 17.5"/>'),
    "csubscale": lines(*MAGNIFIER, '<path d="M10.5 14 L17.5 14"/>'),
    "crotate": lines('<path d="M25 16 A9 9 0 1 1 16 7"/>', '<path d="M12.5 3.5 L16 7 L12.5 10.5"/>'),
    "creset": lines('<path d="M5 11 L5 5 L11 5"/>', '<path d="M21 5 L27 5 L27 11"/>', '<path d="M27 21 L27 27 L21 27"/>',
                    '<path d="M11 27 L5 27 L5 21"/>', '<rect x="10" y="12" width="12" height="8" rx="1"/>'),
}

# --- 42 x 42: camera tools ------------------------------------------------------------------

ICONS_42 = {
    "ccameracontrol": lines('<path d="M6 13 L6 6 L13 6"/>', '<path d="M29 6 L36 6 L36 13"/>',
                            '<path d="M36 29 L36 36 L29 36"/>', '<path d="M13 36 L6 36 L6 29"/>',
                            '<circle cx="21" cy="21" r="8"/>',
                            '<path d="M21 13 A8 8 0 0 1 21 29 Z" fill="C0" stroke="none"/>'),
    "cpixrate": lines('<rect x="5" y="9" width="32" height="24" rx="2"/>', '<path d="M13 26 L28 15"/>',
                      '<path d="M21 15 L28 15 L28 21"/>', '<path d="M13 19 L13 26 L20 26"/>'),
    "cfreeze": lines('<path d="M21 7 L21 35"/>', '<path d="M8.9 14 L33.1 28"/>', '<path d="M8.9 28 L33.1 14"/>',
                     '<path d="M17 9 L21 13 L25 9"/>', '<path d="M17 33 L21 29 L25 33"/>',
                     '<path d="M9.4 19.5 L14.8 17.9 L13.4 12.5"/>', '<path d="M28.6 29.5 L27.2 24.1 L32.6 22.5"/>',
                     '<path d="M13.4 29.5 L14.8 24.1 L9.4 22.5"/>', '<path d="M32.6 19.5 L27.2 17.9 L28.6 12.5"/>'),
    "cparameter": lines('<path d="M7 12 L11 12"/>', '<path d="M17 12 L35 12"/>', '<circle cx="14" cy="12" r="3"/>',
                        '<path d="M7 21 L25 21"/>', '<path d="M31 21 L35 21"/>', '<circle cx="28" cy="21" r="3"/>',
                        '<path d="M7 30 L17 30"/>', '<path d="M23 30 L35 30"/>', '<circle cx="20" cy="30" r="3"/>'),
    "autoedge": lines('<path d="M10 9 L33 12 L31 33 L8 30 Z" stroke-dasharray="4 3"/>',
                      '<rect x="7.5" y="6.5" width="5" height="5" fill="C0" stroke="none"/>',
                      '<rect x="30.5" y="9.5" width="5" height="5" fill="C0" stroke="none"/>',
                      '<rect x="28.5" y="30.5" width="5" height="5" fill="C0" stroke="none"/>',
                      '<rect x="5.5" y="27.5" width="5" height="5" fill="C0" stroke="none"/>'),
    "csmallcamera": lines('<rect x="5" y="8" width="32" height="26" rx="2"/>',
                          '<rect x="21" y="20" width="12" height="10" rx="1" fill="C0" fill-opacity="0.35"/>'),
    "ccompar": lines('<rect x="5" y="8" width="32" height="26" rx="2"/>', '<path d="M21 8 L21 34"/>',
                     '<path d="M9 28 L13 22 L17 28"/>', '<path d="M25 28 L29 22 L33 28"/>'),
}

# --- the Snap pair and the wide buttons --------------------------------------------------------

WIDE = {
    "ccamera": (84, 54, lines('<rect x="24" y="16" width="36" height="26" rx="4"/>',
                              '<path d="M34 16 L37 11 L47 11 L50 16"/>', '<circle cx="42" cy="29" r="8"/>',
                              '<circle cx="54" cy="21" r="1.5" fill="C0" stroke="none"/>')),
    "cdrop": (34, 54, lines('<path d="M11 24 L17 30 L23 24"/>')),
    "cvediorecord": (120, 38, lines('<rect x="21" y="11" width="24" height="17" rx="3"/>',
                                    '<path d="M45 17 L55 12 L55 27 L45 22"/>',
                                    '<circle cx="27" cy="16.5" r="2.5" fill="#e53935" stroke="none"/>',
                                    text(62, 25.5, "REC", 16))),
    "cocr": (116, 34, lines('<path d="M24 11 L24 6 L29 6"/>', '<path d="M43 6 L48 6 L48 11"/>',
                            '<path d="M48 23 L48 28 L43 28"/>', '<path d="M29 28 L24 28 L24 23"/>',
                            '<path d="M30 12 L42 12"/>', '<path d="M30 17 L42 17"/>', '<path d="M30 22 L38 22"/>',
                            text(56, 23.5, "OCR", 16))),
    "cpdf": (116, 34, lines('<path d="M26 5 L38 5 L45 12 L45 29 L26 29 Z"/>', '<path d="M38 5 L38 12 L45 12"/>',
                            '<path d="M31 18 L40 18"/>', '<path d="M31 23 L40 23"/>',
                            text(54, 23.5, "PDF", 16))),
}

# The camera bar's drawings; each gives "<name>normal.svg" and "<name>click.svg".
CAMERA = ("ccameracontrol", "cmagnifier", "cpixrate", "caddscale", "csubscale", "crotate", "cfreeze", "cparameter",
          "creset", "autoedge", "csmallcamera", "ccompar", "ccamera", "cvediorecord", "cocr", "cpdf")


def drawing(name):
    if name in ICONS_32:
        return 32, 32, ICONS_32[name]
    if name in ICONS_42:
        return 42, 42, ICONS_42[name]
    return WIDE[name]


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main():
    for name in ("bselect", "bpen", "bthickness", "bcolor", "btransparency", "btext", "bfigure", "berase",
                 "bclear", "bdesktop"):
        w, h, body = drawing(name)
        write(os.path.join(HERE, "boardtoolbar", name + ".svg"), svg(w, h, body, WHITE))
    w, h, body = drawing("home")
    write(os.path.join(HERE, "android", "home.svg"), svg(w, h, body, WHITE))
    for name in CAMERA:
        w, h, body = drawing(name)
        write(os.path.join(HERE, "cameratoolbar", name + "normal.svg"), svg(w, h, body, WHITE))
        write(os.path.join(HERE, "cameratoolbar", name + "click.svg"), svg(w, h, body, ORANGE))
    # The drop-down's normal icon keeps the name the bar asks for.
    w, h, body = drawing("cdrop")
    write(os.path.join(HERE, "cameratoolbar", "cdropnoranl.svg"), svg(w, h, body, WHITE))
    write(os.path.join(HERE, "cameratoolbar", "cdropclick.svg"), svg(w, h, body, ORANGE))


if __name__ == "__main__":
    main()
