#!/usr/bin/env bash
# Writes a PNG of every state a player can see into OUT_DIR (default: screenshots/ under the
# current folder), from the bundled problem set: every_screen.script on the embedded server, and
# the loading scene's alert with a server that cannot be reached.
#   tools/screenshots/take.sh [OUT_DIR]        (after a release build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
game=$repo/build/release/app/pellando
out=$(mkdir -p "${1:-screenshots}" && cd "${1:-screenshots}" && pwd)
cd "$out"
"$game" --headless --seed 2 --script "$repo/tools/screenshots/every_screen.script" || true
# Port 9 (discard) has no server on a desktop: the download fails at once.
printf 'sync\nwait 0.1\nsync\nwait 0.2\nshot 27_alert_download_failed.png\n' |
  "$game" --headless --server http://127.0.0.1:9/ --script - || true
ls "$out"
