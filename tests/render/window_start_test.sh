#!/bin/sh
# The windowed game starts under a virtual X server and puts a real picture on the screen.
#   window_start_test.sh GAME WORK_DIR     (run inside xvfb-run)
set -u
game=$1
work=$2
mkdir -p "$work"
shot="$work/first_frame.png"
"$game" --store "$work/store.sqlite" &
pid=$!
tries=0
while [ $tries -lt 50 ]; do
    tries=$((tries + 1))
    sleep 0.2
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the game exited before showing its window"
        exit 1
    fi
    import -window root "$shot" 2>/dev/null || continue
    colours=$(convert "$shot" -format %k info:)
    # An empty screen is one colour; the loading scene has hundreds.
    if [ "$colours" -gt 50 ]; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        echo "first frame: $colours colours ($shot)"
        exit 0
    fi
done
kill "$pid"
echo "the window stayed blank ($shot)"
exit 1
