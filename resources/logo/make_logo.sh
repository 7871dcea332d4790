#!/usr/bin/env bash
# Renders cur_use_logo.svg into cur_use_logo.png (the title bar's logo, which the build lays out
# in logo/ beside the program) at the SVG's own size (twice the logo's 200 x 40, so it stays sharp
# when scaled). Run from this folder: ./make_logo.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../root/make_logo.sh" "$here/cur_use_logo.svg" "$here/cur_use_logo.png"
