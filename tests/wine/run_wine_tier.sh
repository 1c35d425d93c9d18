#!/usr/bin/env bash
# tests/wine/run_wine_tier.sh BUILD_DIR...
#
# Runs the test programs of Windows builds (BUILD_DIR/wine_tests/*.exe: build-win32/, and
# build-win64/ when it is there) under wine, as CTest does in the native build (test
# "wine_tier"). Everything it starts is its own and stopped by its process id: an X server
# (Xvfb) on a display number it picks, one persistent wineserver, a wine prefix in a scratch
# folder. Sound goes to ALSA's null device. Exit status: 0 passed, 1 failed, 77 skipped
# (said why on the first line).
set -u

WINE_LOADERS=/usr/lib/wine
TEST_TIMEOUT=${WINE_TIER_TEST_TIMEOUT:-300}  # seconds per test program

skip() {
  echo "wine tier skipped: $*"
  exit 77
}

[ $# -gt 0 ] || { echo "usage: tests/wine/run_wine_tier.sh BUILD_DIR..." >&2; exit 2; }

# ---- can this machine run the tier? ----
[ -x "$WINE_LOADERS/wine" ] ||
  skip "wine's 32-bit side is not installed ($WINE_LOADERS/wine; tools/setup.sh test installs wine32:i386 and wine64)"
command -v Xvfb > /dev/null || skip "no X server for wine's windows (Xvfb, package xvfb)"
# A machine that hands 32-bit programs to qemu takes about 50 s for every start of one.
for entry in /proc/sys/fs/binfmt_misc/*; do
  [ -f "$entry" ] || continue
  case ${entry##*/} in status|register) continue ;; esac
  if grep -q '^enabled' "$entry" && grep -q '^interpreter .*qemu' "$entry" &&
     { grep -q '^interpreter .*qemu-i386' "$entry" || grep -q '^magic 7f454c4601.*0300' "$entry"; }; then
    skip "32-bit x86 programs go through qemu on this machine (binfmt_misc entry $entry): every start of wine's 32-bit side would take about 50 s"
  fi
done
wineserver=$WINE_LOADERS/wineserver64
[ -x "$wineserver" ] || wineserver=$WINE_LOADERS/wineserver32

programs=()
for build in "$@"; do
  for program in "$build"/wine_tests/*.exe; do
    [ -f "$program" ] && programs+=("$(realpath "$program")")
  done
done
[ ${#programs[@]} -gt 0 ] || skip "no Windows test programs in $* (the Windows builds were not made)"

# ---- what the tier starts, and stops again ----
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wine-tier.XXXXXX")
xvfb_pid="" server_pid=""
stop_everything() {
  if [ -n "$server_pid" ]; then
    "$wineserver" -k 2> /dev/null
    wait "$server_pid" 2> /dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2> /dev/null
    wait "$xvfb_pid" 2> /dev/null
  fi
  rm -rf "$scratch"
}
trap stop_everything EXIT
trap 'exit 1' INT TERM

export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir "$WINEPREFIX"  # the wineserver works from the prefix's folder
first_loader=$WINE_LOADERS/wine
if [ -x "$WINE_LOADERS/wine64" ]; then
  first_loader=$WINE_LOADERS/wine64  # a prefix for both sides
  export WINEARCH=win64
fi
printf 'pcm.!default { type null }\n' > "$scratch/asound.conf"
export ALSA_CONFIG_PATH=$scratch/asound.conf
unset WINESERVER

# An X server on a display number of its own: Xvfb picks a free one and says which.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb_pid" 2> /dev/null || { cat "$scratch/xvfb.log"; echo "wine tier: Xvfb did not start"; exit 1; }
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "wine tier: Xvfb said no display number"; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display")

started=$(date +%s)
"$wineserver" -f -p > "$scratch/wineserver.log" 2>&1 &
server_pid=$!
echo "== wine tier: display $DISPLAY, prefix $WINEPREFIX"
if ! timeout 300 "$first_loader" wineboot -i > "$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log"
  echo "wine tier: the wine prefix could not be made"
  exit 1
fi
echo "== the prefix took $(( $(date +%s) - started )) s"

# ---- the test programs ----
failed=()
for program in "${programs[@]}"; do
  name=${program#"${program%/*/*/*}/"}
  loader=$WINE_LOADERS/wine
  case $(file -b "$program") in
    *x86-64*)
      loader=$WINE_LOADERS/wine64
      if [ ! -x "$loader" ]; then
        echo "== $name skipped: wine's 64-bit side is not installed (wine64)"
        continue
      fi
      ;;
  esac
  echo "== $name"
  began=$(date +%s)
  # Into a file, not a pipe: a program the test started and left running (which only a
  # fault does) keeps wine's standard error and would hold a pipe open. Waited for in the
  # background, so that an interrupt stops the tier at once.
  (cd "$scratch" && exec timeout "$TEST_TIMEOUT" "$loader" "$program" --gtest_brief=1) > "$scratch/output" 2>&1 &
  wait $!
  status=$?
  grep -v '^wine: Read access denied for device' "$scratch/output"
  echo "   $name: $([ "$status" -eq 0 ] && echo passed || echo "FAILED (status $status)") in $(( $(date +%s) - began )) s"
  [ "$status" -eq 0 ] || failed+=("$name")
done

echo "== wine tier: ${#programs[@]} programs in $(( $(date +%s) - started )) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "wine tier FAILED: ${failed[*]}"
  exit 1
fi
echo "wine tier passed"
