#!/usr/bin/env bash
# tools/setup.sh main|test
#
# Installs whatever is missing on a Debian 12 machine (apt, as root), builds the native build
# and the 32- and 64-bit Windows builds (modules, panel host, panelhost.exe), then
#   main: runs the main job: draws the default panel (build/panel/) and the gallery of every
#         gauge in three flight states (build/gallery/index.html);
#   test: runs every test, once in the normal build and once under ASan and UBSan (the normal
#         build's include the Windows builds' test programs run under wine), then every fuzz
#         target for a short while (fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

job=${1:-}
case $job in
  main|test) ;;
  *) echo "usage: tools/setup.sh main|test" >&2; exit 2 ;;
esac

packages=(cmake ninja-build g++ make file binutils
          g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
          libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev
          libcairo2-dev libfreetype-dev libfontconfig-dev libpng-dev pkg-config
          fonts-liberation2 fonts-dseg espeak-ng sox libboost-dev
          clang libclang-rt-14-dev llvm)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ "$job" = test ]; then
  # The live page's browser test: Debian's Chromium, and Node.js with npm where none is installed.
  packages+=(chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
  # The Windows builds' tests run under wine, whose 32-bit side comes from the i386 architecture.
  packages+=(wine32:i386 wine64 xvfb)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "== adding the i386 architecture for wine's 32-bit side"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

echo "== building (native in build/, 32-bit Windows in build-win32/, 64-bit Windows in build-win64/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

if [ "$job" = main ]; then
  states=(assets/panel/cruise.state assets/panel/approach.state assets/panel/cold_and_dark.state)
  echo "== the default panel in the cruise state: build/panel/panel.png and one PNG per window"
  mkdir -p build/panel
  build/panelhost panel assets/panel/panel.cfg --gauges build/gauges --state "${states[0]}" -o build/panel/panel.png
  build/panelhost panel assets/panel/panel.cfg --gauges build/gauges --state "${states[0]}" -o build/panel/
  echo "== the gallery: every gauge of every module in ${#states[@]} flight states"
  state_options=()
  for s in "${states[@]}"; do state_options+=(--state "$s"); done
  build/panelhost gallery build/gauges "${state_options[@]}" -o build/gallery
  echo "== done: open build/panel/panel.png and build/gallery/index.html"
  exit 0
fi

echo "== tests (the live page's in Chromium, with playwright-core from npm; no browser is downloaded)"
(cd tests/browser && npm ci --no-audit --no-fund)
ctest --test-dir build --output-on-failure -j2
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAUGES_SANITIZE=ON -DGAUGES_WIN32=OFF -DGAUGES_WIN64=OFF
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j2

# ---- fuzz targets: clang and libFuzzer under ASan and UBSan, in build-fuzz/ (fuzz/README.md)
echo "== fuzz targets, 20 s each"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAUGES_FUZZ=ON \
  -DGAUGES_WIN32=OFF -DGAUGES_WIN64=OFF
cmake --build build-fuzz --target fuzz_targets
fuzz/run_fuzzers.sh build-fuzz 20
