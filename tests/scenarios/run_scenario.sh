#!/usr/bin/env bash
# Runs one driver scenario headless and compares what it prints (and its exit code, as a last
# line "exit N") with the expected output next to it. The script's "# args:" lines give extra
# options; @FIXTURES@ in them stands for this folder's fixtures.
set -u
pellando=$1
script=$2
expected=${script%.script}.expected
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)

args=()
while IFS= read -r line; do
  for word in ${line#\# args:}; do args+=("${word//@FIXTURES@/$fixtures}"); done
done < <(grep '^# args:' "$script")

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$pellando" --headless --script "$script" "${args[@]}" >"$actual" 2>/dev/null
echo "exit $?" >>"$actual"
if ! diff -u "$expected" "$actual"; then
  echo "scenario $(basename "$script") differs from $(basename "$expected")"
  exit 1
fi
