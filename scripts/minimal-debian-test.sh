#!/usr/bin/env bash
# Tries the README's set-up on a minimal Debian 12, as a new user would: makes a chroot with
# `debootstrap --variant=minbase bookworm`, unpacks the project's archive (git archive of HEAD)
# in it and runs the test command there.
#
# Usage (as root; needs a few GB of disk and the network):
#   scripts/minimal-debian-test.sh [options]
#     --as root      run the command as root (the default)
#     --as sudo      run it as an ordinary user who may use sudo
#     --as nosudo    run it as an ordinary user on a system without sudo: the command must stop
#                    with one `apt-get install` line; that line is then run as root and the
#                    command again as the user, which must pass (--stop-only: end after the
#                    stop is checked)
#     --command test|run
#                    `bash scripts/test.sh` (the default), or `bash scripts/run.sh`, which is
#                    started offscreen: the program it starts (not any process of that name on
#                    the machine) must still be running after a while
#     --dir DIR      make the chroot in DIR (default: a new folder under /var/tmp)
#     --tarball FILE unpack the minimal system from FILE when it exists, else make it with
#                    debootstrap and save it there (saves the download on later runs)
#     --mirror URL   the Debian mirror (default: the one this machine's apt sources use for
#                    bookworm)
#     --security-mirror URL
#                    the mirror of the security updates (default: the one this machine's apt
#                    sources use for bookworm-security)
#     --no-updates   only the release itself; by default the chroot also gets bookworm-updates and
#                    the security updates, as the Debian installer sets up
#     --jobs N       limit the build and the tests to N jobs (nproc answers N in the chroot)
#     --commit REV   the commit whose archive is unpacked (default HEAD)
#     --path DIR     unpack the project in DIR inside the chroot (default: ~/jov of the user)
#     --ccache DIR   let the build read (not write) the ccache in DIR, to try the set-up again
#                    quickly (it hits when that cache was filled by a build of the same commit in
#                    the same --path); the CCACHE_* variables of the caller go along. A fresh
#                    machine's build time is measured without it
#     --lang VALUE   set LANG for the command (a minimal system has none set: the default)
#     --keep         keep the chroot afterwards (it is removed by default)
# The chroot gets /proc, /sys, /dev, /dev/pts, /dev/shm and /run mounted; they are unmounted
# on exit, whatever happens.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as=root
command=test
dir=""
tarball=""
mirror=""
security_mirror=""
jobs=""
ccache_dir=""
project=""
commit=HEAD
keep=0
updates=1
stop_only=0
lang=""
while [ $# -gt 0 ]; do
  case "$1" in
    --as) as=$2; shift 2 ;;
    --command) command=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --tarball) tarball=$2; shift 2 ;;
    --mirror) mirror=$2; shift 2 ;;
    --security-mirror) security_mirror=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --ccache) ccache_dir=$(cd "$2" && pwd -P); shift 2 ;;
    --path) project=$2; shift 2 ;;
    --commit) commit=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --no-updates) updates=0; shift ;;
    --stop-only) stop_only=1; shift ;;
    --lang) lang=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "Unknown option: $1 (see --help)" >&2; exit 2 ;;
  esac
done
case "$as" in root|sudo|nosudo) ;; *) echo "--as takes root, sudo or nosudo" >&2; exit 2 ;; esac
case "$command" in test|run) ;; *) echo "--command takes test or run" >&2; exit 2 ;; esac
# The first address this machine's apt sources give for a suite, in either format of
# /etc/apt: one-line entries ("deb URL suite ...") or deb822 stanzas ("URIs:", "Suites:").
apt_source_for() {  # apt_source_for <suite>
  local suite=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v s="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while (i <= NF && $i !~ /\]$/) i++;
      if ($2 ~ /^\[/) i++; if ($(i + 1) == s) { print $i; exit } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v s="$suite" 'BEGIN { RS = ""; FS = "\n" }
      { uri = ""; hit = 0; deb = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) deb = 1
          if ($i ~ /^URIs:/) { split($i, u, /[ \t]+/); uri = u[2] }
          if ($i ~ /^Suites:/) { n = split($i, w, /[ \t]+/); for (j = 2; j <= n; j++) if (w[j] == s) hit = 1 }
        }
        if (deb && hit && uri != "") { print uri; exit } }' "$f"
  done | head -n 1
}
if [ -z "$mirror" ]; then
  mirror=$(apt_source_for bookworm)
  if [ -z "$mirror" ]; then
    echo "This machine's apt sources name no mirror for bookworm: give one with --mirror URL." >&2
    exit 2
  fi
fi
if [ "$updates" -eq 1 ] && [ -z "$security_mirror" ]; then
  security_mirror=$(apt_source_for bookworm-security)
  if [ -z "$security_mirror" ]; then
    echo "This machine's apt sources name no mirror for bookworm-security: give one with" >&2
    echo "--security-mirror URL, or leave the updates out with --no-updates." >&2
    exit 2
  fi
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Making a chroot needs root." >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null 2>&1; then
  echo "Installing debootstrap on this machine"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

if [ -z "$dir" ]; then
  dir=$(mktemp -d /var/tmp/jov-minimal-debian.XXXXXX)
else
  mkdir -p "$dir"
fi
root=$(cd "$dir" && pwd -P)
if [ "$root" = / ]; then
  echo "Refusing to use / as the chroot." >&2
  exit 2
fi

mounted=()
cleanup() {
  local status=$?
  set +e
  # Processes the run left behind (a print scheduler, a program) hold the mounts.
  for p in /proc/[0-9]*; do
    if [ "$p/root" -ef "$root" ]; then
      kill -9 "${p#/proc/}" 2>/dev/null
    fi
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  if [ "$keep" -eq 0 ]; then
    # Only when nothing is mounted in it any more: never remove through a mount.
    if ! grep -q " $root/" /proc/mounts; then
      rm -rf --one-file-system "$root"
    else
      echo "Left $root in place: something is still mounted in it." >&2
    fi
  else
    echo "Kept the chroot in $root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() {  # mount_in <target inside the chroot> <mount arguments...>
  local target="$root$1"; shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

step() { echo "== $(date -u +%H:%M:%S) $*"; }

if [ -n "$tarball" ] && [ -f "$tarball" ]; then
  step "Unpacking the minimal system from $tarball"
  tar -C "$root" -xpf "$tarball"
else
  step "Making a minimal Debian 12 in $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -20 "$root.debootstrap.log" >&2
    exit 1
  }
  rm -f "$root.debootstrap.log"
  if [ -n "$tarball" ]; then
    step "Saving the minimal system to $tarball"
    tar -C "$root" -cpf "$tarball" .
  fi
fi

if [ "$updates" -eq 1 ]; then
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security_mirror bookworm-security main
EOF
fi

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts -t devpts devpts -o newinstance,ptmxmode=0666
mount_in /dev/shm -t tmpfs tmpfs -o mode=1777
mount_in /run -t tmpfs tmpfs -o mode=0755
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cache_env=()
if [ -n "$ccache_dir" ]; then
  mount_in /var/cache/jov-ccache --bind "$ccache_dir"
  mount -o remount,bind,ro "$root/var/cache/jov-ccache"
  mapfile -t cache_env < <(env | grep '^CCACHE_' | grep -v '^CCACHE_DIR=' || true)
  cache_env+=(CCACHE_DIR=/var/cache/jov-ccache CCACHE_READONLY=1 CCACHE_TEMPDIR=/tmp)
fi

# The chroot's commands run in the background of this script, so that an interrupt reaches the
# clean-up at once.
waited() {
  "$@" &
  wait $!
}

# Runs a command in the chroot as root, with the plain environment of a fresh login.
in_root() {
  waited chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${jobs:+OMP_NUM_THREADS=$jobs} \
    /bin/bash -c "$1" </dev/null
}

user=jov
if [ "$as" = root ]; then
  home=/root
else
  if [ "$as" = sudo ]; then
    step "Installing sudo and letting the user $user use it"
    in_root "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo >/dev/null"
  fi
  in_root "id $user >/dev/null 2>&1 || useradd -m -s /bin/bash $user"
  if [ "$as" = sudo ]; then
    in_root "usermod -aG sudo $user"
    # Unattended: no password prompt.
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
    chmod 0440 "$root/etc/sudoers.d/$user"
  fi
  home=/home/$user
fi

project=${project:-$home/jov}
step "Unpacking the project's archive ($commit, $(git -C "$here" rev-parse --short "$commit")) in $project"
mkdir -p "$root$project"
git -C "$here" archive --format=tar "$commit" | tar -C "$root$project" -xf -
if [ "$as" != root ]; then
  in_root "chown -R $user:$user $project"
fi

# Runs a command in the project's folder as the chosen user, with the plain environment of a
# fresh login.
as_user() {
  local ids=0:0 groups="" name=root path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  if [ "$as" != root ]; then
    ids="$(in_root "id -u $user"):$(in_root "id -g $user")"
    groups=$(in_root "id -G $user" | tr ' ' ',')
    name=$user
    path=/usr/local/bin:/usr/bin:/bin
  fi
  waited chroot ${groups:+--groups=$groups} --userspec="$ids" "$root" /usr/bin/env -i \
    HOME="$home" USER="$name" LOGNAME="$name" TERM="${TERM:-dumb}" PATH="$path" \
    ${jobs:+OMP_NUM_THREADS=$jobs} ${lang:+LANG=$lang} ${cache_env[@]+"${cache_env[@]}"} \
    /bin/bash -c "cd $project || exit 1; $1" </dev/null
}

# The README's command. The run command has no screen here, so it is started offscreen; then
# "stays" wants the program it starts still up a while after it came up (and closes it), and
# "stops" wants the command to end before any program comes up.
readme_command() {  # readme_command stays|stops
  if [ "$command" = test ]; then
    echo "bash scripts/test.sh"
    return
  fi
  # Only the process the run command becomes counts (it ends by starting the program in its
  # own place): the chroot's /proc lists every process of the machine, those of other runs too.
  cat <<'EOF'
QT_QPA_PLATFORM=offscreen bash scripts/run.sh & run=$!
up() { [ "$(cat /proc/$run/comm 2>/dev/null)" = JOV ]; }
while kill -0 $run 2>/dev/null && ! up; do sleep 2; done
EOF
  if [ "$1" = stops ]; then
    cat <<'EOF'
if up; then echo "The program started instead of stopping." >&2; kill $run; wait $run; exit 0; fi
wait $run
EOF
  else
    cat <<'EOF'
up && sleep 15
if kill -0 $run 2>/dev/null && up; then echo "The program is running."; kill $run; wait $run; exit 0; fi
wait $run; echo "The program did not stay up (exit status $?)." >&2; exit 1
EOF
  fi
}

if [ "$as" = nosudo ]; then
  step "Running \`bash scripts/$command.sh\` as $user, without sudo: it must stop with the apt-get line"
  set +e
  out=$(as_user "$(readme_command stops)" 2>&1)
  status=$?
  set -e
  echo "$out"
  lines=$(grep -c 'apt-get install' <<<"$out" || true)
  if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ]; then
    echo "FAILED: expected a stop with one apt-get install line (exit $status, $lines such lines)" >&2
    exit 1
  fi
  line=$(grep 'apt-get install' <<<"$out" | sed 's/^ *//')
  if [ "$stop_only" -eq 1 ]; then
    step "It stopped as it should, with: $line"
    exit 0
  fi
  step "It stopped as it should. Running its line as root: $line"
  in_root "$line"
fi

step "Running \`bash scripts/$command.sh\` as $([ "$as" = root ] && echo root || echo "$user ($as)")"
start=$(date +%s)
set +e
as_user "$(readme_command stays)"
status=$?
set -e
took=$(( $(date +%s) - start ))
step "Finished with exit status $status after $((took / 60)) min $((took % 60)) s"
exit "$status"
