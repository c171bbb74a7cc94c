#!/usr/bin/env bash
# Serves a web build with nginx and the project's deploy/nginx.conf: the page and, at the same
# origin, the problem set. Runs in the foreground until stopped; prints the address once nginx
# listens. usage: serve.sh WEB_DIR PORT   (WEB_DIR holds site/ and document/, as scripts/web
# leaves them)
set -euo pipefail
web=$(cd "$1" && pwd) port=$2
here=$(cd "$(dirname "$0")" && pwd)
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

prefix=$web/serve-$port
rm -rf "$prefix"
mkdir -p "$prefix"/{conf,logs,tmp}
cp "$here/../deploy/nginx.conf" "$prefix/conf/nginx.conf"
echo "listen 127.0.0.1:$port;" > "$prefix/conf/listen.conf"
ln -s "$web/site" "$prefix/site"
ln -s "$web/document" "$prefix/document"

# Workers run as the caller, who can read the build tree (as root, nginx would switch them to an
# account that may not even reach it).
"$nginx_bin" -p "$prefix" -c conf/nginx.conf -e logs/error.log -g "daemon off; user $(id -un) $(id -gn);" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; exit 0' INT TERM EXIT
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 $pid 2>/dev/null || { echo "web: nginx did not start:"; cat "$prefix/logs/error.log"; exit 1; }
  sleep 0.1
done
echo "web: serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
wait $pid
