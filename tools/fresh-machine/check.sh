#!/usr/bin/env bash
# Runs the README's test command on a brand-new Debian bookworm (a debootstrap minbase chroot) with
# a fresh clone of this repository's HEAD, so that a package the setup forgets shows up as a
# failure instead of hiding behind what this machine already has. Needs root and the network to
# Debian's mirror.
#   tools/fresh-machine/check.sh [WORK_DIR]     (default: a new temporary folder)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$(mktemp -d)}
root="$work/root"
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
[ -x "$root/bin/bash" ] || debootstrap --variant=minbase bookworm "$root" "$mirror"

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || true; done
}
trap cleanup EXIT
for m in proc dev dev/pts sys; do
  mount --bind "/$m" "$root/$m"
  mounted+=("$root/$m")
done
mkdir -p "$root/dev/shm"
mount -t tmpfs tmpfs "$root/dev/shm"
mounted+=("$root/dev/shm")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Certificate authorities the host added itself (a proxy that inspects TLS, say) go along, so that
# npm reaches its registry from the chroot as it does from the host; ca-certificates takes them in
# when the setup installs it, or here when it is already there.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  if [ -x "$root/usr/sbin/update-ca-certificates" ]; then chroot "$root" /usr/sbin/update-ca-certificates >/dev/null; fi
fi

rm -rf "$root/root/pellando"
git clone -q "$repo" "$root/root/pellando"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI=true \
  /bin/bash -c "cd /root/pellando && bash .ci/run"
