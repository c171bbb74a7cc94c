#!/usr/bin/env bash
# Several copies of the game on one store at once, each solving the same problem again and again:
# the store must end with every solve counted.
set -eu
pellando=$1
problems=$2
copies=${3:-4}
solves=${4:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  printf 'sync\nwait 0.1\nsync\nwait 0.6\n'
  for ((i = 0; i < solves; i++)); do
    # Open the problem, play its one-move answer, wait for the count, go back to the list.
    printf 'press 0\nwait 0.6\ntap 73.72 677\nwait 4\npress 13\nwait 0.7\n'
  done
} >"$work/solve.script"

pids=()
for ((c = 0; c < copies; c++)); do
  "$pellando" --headless --script "$work/solve.script" --problems "$problems" --store "$work/store.sqlite" \
    >"$work/copy$c.out" 2>"$work/copy$c.err" &
  pids+=($!)
done
failed=0
for ((c = 0; c < copies; c++)); do
  if ! wait "${pids[$c]}"; then
    echo "copy $c failed:"
    cat "$work/copy$c.out" "$work/copy$c.err"
    failed=1
  fi
done

printf 'print store\n' >"$work/print.script"
counted=$("$pellando" --headless --script "$work/print.script" --problems "$problems" --store "$work/store.sqlite" |
  sed -n 's/^store 1001=//p')
echo "$copies copies x $solves solves: ${counted:-none} counted"
[ "$failed" = 0 ] && [ "${counted:-0}" = $((copies * solves)) ]
