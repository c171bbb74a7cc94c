#!/usr/bin/env bash
# Latency of pellando-server beside nginx serving the same document in the same run: wrk at 1,
# 32 and 256 keep-alive connections against each, printing requests a second, the median and
# the 99th percentile, and the server's p99 over nginx's.
# usage: compare_nginx.sh PELLANDO_SERVER DOCUMENT [PROBLEMS] [SECONDS]
#   DOCUMENT  a built problem document (build/release/problems/problems.json); it is repeated
#             up to PROBLEMS problems (default 1000) so that each download is a real transfer.
# Needs nginx, wrk and python3 (Debian packages of the same names).
set -euo pipefail
server_bin=$1 source_doc=$2 problems=${3:-1000} seconds=${4:-10}
here=$(cd "$(dirname "$0")" && pwd)
conf="$here/../../deploy/nginx.conf"
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
for tool in wrk python3 "$nginx_bin"; do
  command -v "$tool" >/dev/null || { echo "compare_nginx: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
nginx_pid="" server_pid=""
cleanup() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
  return 0
}
trap cleanup EXIT
mkdir -p "$work"/{conf,document,logs,tmp}

# The bundled problems over and over, numbered afresh, each array as long as the others.
python3 - "$source_doc" "$problems" "$work/document/problems.json" <<'PY'
import json, sys
source, n, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
doc = json.load(open(source, encoding="utf-8"))
have = len(doc["QuestionIdx"])
grown = {key: [values[i % have] for i in range(n)] for key, values in doc.items()}
grown["QuestionIdx"] = list(range(1, n + 1))
with open(out, "w", encoding="utf-8") as f:
    json.dump(grown, f, ensure_ascii=False, separators=(",", ":"))
with open(out.replace(".json", ".count"), "w") as f:
    f.write(str(n))
PY
cp "$conf" "$work/conf/nginx.conf"
chmod -R a+rX "$work"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_for_port() {
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

nginx_port=$(free_port)
echo "listen 127.0.0.1:$nginx_port;" > "$work/conf/listen.conf"
"$nginx_bin" -p "$work" -c conf/nginx.conf -e logs/error.log -g "daemon off; user $(id -un) $(id -gn);" &
nginx_pid=$!
server_port=$(free_port)
"$server_bin" --problems "$work/document/problems.json" --port "$server_port" > "$work/server.out" &
server_pid=$!
wait_for_port "$nginx_port" || { echo "nginx did not start"; cat "$work/logs/error.log"; exit 1; }
wait_for_port "$server_port" || { echo "pellando-server did not start"; exit 1; }

# wrk's latency figure in milliseconds.
to_ms() { awk '{ v = $1 + 0; if ($1 ~ /us$/) v /= 1000; else if ($1 ~ /[0-9]s$/ && $1 !~ /ms$/) v *= 1000; printf "%.2f", v }'; }
# "REQUESTS_PER_SECOND P50_MS P99_MS" of a wrk run.
measure() {
  local out
  out=$(wrk -t "$(( $2 < 4 ? $2 : 4 ))" -c "$2" -d "${seconds}s" --latency "$1")
  if echo "$out" | grep -q "Non-2xx\|Socket errors"; then echo "$out" | grep "Non-2xx\|Socket errors" >&2; fi
  echo "$(echo "$out" | awk '/^Requests\/sec/ { print $2 }')" \
       "$(echo "$out" | awk '$1 == "50%" { print $2 }' | to_ms)" \
       "$(echo "$out" | awk '$1 == "99%" { print $2 }' | to_ms)"
}

size=$(stat -c %s "$work/document/problems.json")
echo "document: $problems problems, $size bytes; $seconds s a run; $(nproc) cores"
printf '%-12s %11s %11s %9s %9s %9s %9s %10s\n' connections "server r/s" "nginx r/s" "srv p50" "ngx p50" \
  "srv p99" "ngx p99" "p99 ratio"
for connections in 1 32 256; do
  read -r s_rps s_p50 s_p99 <<< "$(measure "http://127.0.0.1:$server_port/go/api/apilist.php" "$connections")"
  read -r n_rps n_p50 n_p99 <<< "$(measure "http://127.0.0.1:$nginx_port/go/api/apilist.php" "$connections")"
  ratio=$(awk -v a="$s_p99" -v b="$n_p99" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  printf '%-12s %11s %11s %7sms %7sms %7sms %7sms %9sx\n' "$connections" "$s_rps" "$n_rps" "$s_p50" "$n_p50" \
    "$s_p99" "$n_p99" "$ratio"
done
