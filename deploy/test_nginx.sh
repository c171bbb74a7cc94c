#!/usr/bin/env bash
# Serves a built document with nginx (a private instance on a free loopback port, with its
# own prefix in WORK_DIR) and with pellando-server, and compares the two answers to every
# endpoint: status, content type and body bytes.
# Then the game itself runs headless against nginx up to the list scene.
# usage: test_nginx.sh NGINX PELLANDO_SERVER DOCUMENT WORK_DIR PELLANDO
set -euo pipefail
nginx_bin=$1 server_bin=$2 document=$3 work=$4 game_bin=$5
here=$(cd "$(dirname "$0")" && pwd)
count=${document%.json}.count

rm -rf "$work"
mkdir -p "$work"/{conf,document,logs,tmp,site}
cp "$here/nginx.conf" "$work/conf/nginx.conf"
cp "$document" "$work/document/problems.json"
cp "$count" "$work/document/problems.count"
chmod -R a+rX "$work"

nginx_pid="" server_pid=""
cleanup() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A free port is found by trying: nginx cannot pick one itself.
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 40000))
  port_in_use "$port" && continue
  echo "listen 127.0.0.1:$port;" > "$work/conf/listen.conf"
  # Workers run as the caller, who can read the build tree (as root, nginx would switch them to
  # an account that may not even reach it).
  "$nginx_bin" -p "$work" -c conf/nginx.conf -e logs/error.log \
    -g "daemon off; user $(id -un) $(id -gn);" 2>>"$work/logs/start.log" &
  nginx_pid=$!
  for _ in $(seq 50); do
    port_in_use "$port" && break
    kill -0 "$nginx_pid" 2>/dev/null || break
    sleep 0.1
  done
  port_in_use "$port" && break
  kill "$nginx_pid" 2>/dev/null; wait "$nginx_pid" 2>/dev/null || true
  nginx_pid=""
done
if [ -z "$nginx_pid" ]; then
  echo "nginx did not start:"; cat "$work/logs/error.log"; exit 1
fi
nginx_url="http://127.0.0.1:$port/"

"$server_bin" --problems "$document" > "$work/server.out" &
server_pid=$!
for _ in $(seq 50); do
  grep -q ' at http' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
server_url=$(sed -n 's/.* at \(http[^ ]*\)$/\1/p' "$work/server.out")
[ -n "$server_url" ] || { echo "pellando-server did not start"; exit 1; }

# Prints the status and content type of a response and puts its body into a file.
fetch() {
  curl -sS -o "$2" -w '%{http_code} %{content_type}\n' "$1"
}

failures=0
for path in "go/api/apilist.php" "go/api/apilist.php?getqsu=y" "go/api/apilist.php?getqsu=n" \
            "go/api/other.php" "problems.json" "go/api/apilist.php/x"; do
  a=$(fetch "$nginx_url$path" "$work/nginx.body")
  b=$(fetch "$server_url$path" "$work/server.body")
  # Error pages differ in their bodies; only a found document must match to the byte.
  [ "${a%% *}" = 200 ] || a=${a%% *}
  [ "${b%% *}" = 200 ] || b=${b%% *}
  if [ "$a" != "$b" ]; then
    echo "$path: nginx answers '$a', pellando-server '$b'"; failures=$((failures + 1))
  elif [ "$a" != "${a%% *}" ] && ! cmp -s "$work/nginx.body" "$work/server.body"; then
    echo "$path: the bodies differ"; failures=$((failures + 1))
  else
    echo "$path: $a"
  fi
done
[ "$(curl -sS "${nginx_url}go/api/apilist.php?getqsu=y")" = "$(cat "$count")" ] ||
  { echo "the count differs from $count"; failures=$((failures + 1)); }

game_out=$(printf 'sync\nwait 0.1\nsync\nwait 0.6\nprint scene\n' |
           "$game_bin" --headless --script - --server "$nginx_url" 2>"$work/game.log") || true
if [ "$game_out" = "scene List" ]; then
  echo "the game reaches the list scene through nginx"
else
  echo "the game did not reach the list scene through nginx: $game_out"; cat "$work/game.log"
  failures=$((failures + 1))
fi
exit "$failures"
