#!/usr/bin/env bash
# Runs a command in a clone of this repository on a brand-new Debian 12 system, as a
# newcomer's machine would be: no compilers, no Qt, no X, nothing the project did not install
# itself.
#   scripts/fresh-debian.sh [--user NAME] [--keep] -- COMMAND...
#   scripts/fresh-debian.sh -- scripts/readme-commands.sh     what .ci/run does
#   scripts/fresh-debian.sh --user student -- scripts/dev.sh run
# Makes a minimal Debian 12 root with mmdebstrap (variant standard, plus git, sudo,
# ca-certificates and locales; this machine's apt sources), clones the committed HEAD into it
# (/root/project, or /home/NAME/project with --user; NAME gets password-less sudo, as on a
# person's own machine), mounts proc, sys, dev and a private /tmp and /dev/shm, runs COMMAND
# there with a login-like environment, and unmounts and removes everything whatever happens
# (--keep leaves the root and prints its path). Only the bare base system is cached, for a
# day, under /var/cache/quorvel/fresh-debian; nothing the command installs is kept.
# Needs root (mmdebstrap, chroot, mount). Uncommitted changes are not in the clone.
set -euo pipefail

user=root keep=0
while [ $# -gt 0 ]; do
    case $1 in
    --user)
        user=$2
        shift 2
        ;;
    --keep)
        keep=1
        shift
        ;;
    --)
        shift
        break
        ;;
    -h | --help)
        sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "fresh-debian: unknown option $1 (see --help)" >&2
        exit 2
        ;;
    esac
done
[ $# -gt 0 ] || {
    echo "fresh-debian: no command given (see --help)" >&2
    exit 2
}
[ "$(id -u)" -eq 0 ] || {
    echo "fresh-debian: needs root (mmdebstrap, chroot, mount)" >&2
    exit 2
}
repo=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
bash "$repo/scripts/require-packages.sh" mmdebstrap

cache=/var/cache/quorvel/fresh-debian
mkdir -p "$cache"
base=$cache/bookworm-$(date +%Y%m%d).tar
if [ ! -s "$base" ]; then
    rm -f "$cache"/bookworm-*.tar "$cache/partial.tar"
    echo "fresh-debian: making a Debian 12 base system" >&2
    sources=(/etc/apt/sources.list.d/*.sources /etc/apt/sources.list)
    existing=()
    for s in "${sources[@]}"; do [ -s "$s" ] && existing+=("$s"); done
    mmdebstrap --quiet --variant=standard --include=git,sudo,ca-certificates,locales \
        --aptopt='Acquire::Check-Valid-Until "false"' --aptopt='Acquire::Check-Date "false"' \
        bookworm "$cache/partial.tar" "${existing[@]}"
    mv "$cache/partial.tar" "$base"
fi

root=$(mktemp -d /var/tmp/quorvel-fresh-debian.XXXXXX)
cleanup() {
    for m in tmp dev/shm dev/pts dev sys proc; do
        while mountpoint -q "$root/$m" 2>/dev/null; do
            umount "$root/$m" 2>/dev/null || umount -l "$root/$m"
        done
    done
    if [ $keep -eq 0 ]; then
        rm -rf --one-file-system "$root"
    else
        echo "fresh-debian: kept $root" >&2
    fi
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts" 2>/dev/null ||
    mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"

if [ "$user" = root ]; then
    home=/root
else
    chroot "$root" useradd -m -s /bin/bash "$user"
    echo "$user ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/$user"
    home=/home/$user
fi
git clone -q "$repo" "$root$home/project"
chroot "$root" chown -R "$user:" "$home/project"

envs=(HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash TERM=xterm LANG=C.UTF-8
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -z "${CI:-}" ] || envs+=(CI="$CI")
command=$(printf '%q ' "$@")
spec=()
[ "$user" = root ] || spec=(--userspec="$user:$user")
set +e
chroot "${spec[@]}" "$root" /usr/bin/env -i "${envs[@]}" /bin/bash -lc "cd $home/project && $command"
rc=$?
set -e
echo "fresh-debian: exit code $rc" >&2
exit $rc
