#!/usr/bin/env bash
# Sets up everything on a Debian 12 machine, as root: the system packages,
# the interface's npm packages, the interface's build (ui/dist) and the
# host's build (build/). Every step is skipped when it is already done, so
# running it again costs a few seconds.
#
#   bash scripts/setup.sh
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${PLATEWISE_BUILD_DIR:-$ROOT/build}

say() { printf '== %s\n' "$*"; }

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "setup: installing system packages needs root (or sudo): $*" >&2; return 1
  fi
}

package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

install_system_packages() {
  local missing=() pkg
  while read -r pkg; do
    pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
    [[ -n $pkg ]] && ! package_installed "$pkg" && missing+=("$pkg")
  done < "$ROOT/scripts/apt-packages.txt"
  # Node comes with the machine where it is there at all; apt's would replace it.
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then missing+=(nodejs npm); fi
  if ((${#missing[@]} == 0)); then say "system packages: all there"; return; fi
  say "system packages: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

install_npm_packages() {
  local stamp=$ROOT/ui/node_modules/.package-lock.json
  if [[ -f $stamp && ! $ROOT/ui/package-lock.json -nt $stamp ]]; then say "npm packages: up to date"; return; fi
  say "npm packages: npm ci"
  (cd "$ROOT/ui" && npm ci --no-audit --no-fund)
}

build_interface() {
  local stamp=$ROOT/ui/dist/index.html
  if [[ -f $stamp ]] && [[ -z $(find "$ROOT/ui" \( -path "$ROOT/ui/node_modules" -o -path "$ROOT/ui/dist" \) -prune \
        -o -type f -newer "$stamp" -print -quit) ]]; then
    say "interface: up to date"; return
  fi
  say "interface: vite build"
  (cd "$ROOT/ui" && npx vite build --outDir dist --emptyOutDir)
  touch "$stamp"
}

build_host() {
  if [[ ! -f $BUILD_DIR/build.ninja ]]; then
    say "host: configuring $BUILD_DIR"
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_UI_DIST="$ROOT/ui/dist"
  fi
  say "host: building"
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

install_system_packages
install_npm_packages
build_interface
build_host
say "setup done"
