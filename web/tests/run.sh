#!/usr/bin/env bash
# The web build's tests in Chromium: serves build/web with nginx and deploy/nginx.conf (checking
# the headers it sends), makes the headless driver's screenshots of the same steps as reference,
# then plays the page (play.mjs).
# usage: web/tests/run.sh WEB_DIR PELLANDO   (WEB_DIR as scripts/web leaves it; PELLANDO the
# desktop game, for the reference screenshots)
set -euo pipefail
web=$(cd "$1" && pwd) game=$2
here=$(cd "$(dirname "$0")" && pwd)
out=$web/test
rm -rf "$out"
mkdir -p "$out/reference" "$out/page"

(cd "$here" && npm ci --silent --no-audit --no-fund)

# The reference: the same first visit in the headless driver, with the same problem set.
cat > "$out/reference.script" <<SCRIPT
sync
wait 1
sync
wait 2
shot $out/reference/list.png
press 0
wait 2
shot $out/reference/solve.png
SCRIPT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --problems "$web/document/problems.json" \
  --script "$out/reference.script" > "$out/reference.out"

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=""
for _ in 1 2 3 4 5; do
  candidate=$((20000 + RANDOM % 40000))
  port_in_use "$candidate" || { port=$candidate; break; }
done
[ -n "$port" ] || { echo "no free port"; exit 1; }
"$here/../serve.sh" "$web" "$port" > "$out/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "serving the game" "$out/serve.log" && break
  kill -0 $server 2>/dev/null || { cat "$out/serve.log"; exit 1; }
  sleep 0.1
done
url=http://127.0.0.1:$port/

# What nginx sends: the wasm type browsers compile from, compression, and cache lifetimes.
failures=0
header() { curl -sS -o /dev/null -D - -H 'Accept-Encoding: gzip' "$url$1" | tr -d '\r' | sed -n "s/^$2: //Ip"; }
expect() {
  if [ "$2" = "$3" ]; then echo "ok: $1: $3"; else echo "FAIL: $1: '$2', expected '$3'"; failures=$((failures + 1)); fi
}
wasm=$(cd "$web/site" && ls pellando.*.wasm)
js=$(cd "$web/site" && ls pellando.*.js)
expect "the page's cache" "$(header "" Cache-Control)" "no-cache"
expect "the page's type" "$(header "" Content-Type)" "text/html; charset=utf-8"
expect "the wasm type" "$(header "$wasm" Content-Type)" "application/wasm"
expect "the wasm encoding" "$(header "$wasm" Content-Encoding)" "gzip"
expect "the wasm cache" "$(header "$wasm" Cache-Control)" "public, max-age=31536000, immutable"
expect "the script's cache" "$(header "$js" Cache-Control)" "public, max-age=31536000, immutable"
expect "the document's cache" "$(header "go/api/apilist.php" Cache-Control)" "no-cache"
expect "the document's encoding" "$(header "go/api/apilist.php" Content-Encoding)" "gzip"

node "$here/play.mjs" "$url" "$web/document/problems.json" "$out/reference" "$out/page" || failures=$((failures + 1))
[ "$failures" -eq 0 ]
