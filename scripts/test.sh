#!/usr/bin/env bash
# Sets up what is missing (scripts/setup.sh), then runs every test suite:
# the host's GoogleTest suites (ctest), the interface's type check and unit
# tests, the interface against the real host services (headless bridge), and
# the end-to-end tests in the real window under a virtual display, and the
# installed copy (install rule, Debian package, one end-to-end test). Every
# suite runs even when an earlier one fails; the exit code is non-zero when
# any failed. Benchmarks print their figures at the end and never fail.
#
#   bash scripts/test.sh
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${PLATEWISE_BUILD_DIR:-$ROOT/build}
export PLATEWISE_BRIDGE=$BUILD_DIR/host/platewise-bridge
export PLATEWISE_DESK=$BUILD_DIR/host/shell/platewise-desk
export PLATEWISE_CLOUD_STANDIN=$BUILD_DIR/tools/cloud-standin/platewise-cloud-standin

say() { printf '\n== %s\n' "$*"; }

# ---- services the tests need: started once here, stopped on exit ----------
# Each start_* function records what it started so stop_test_services can end
# exactly that (by process id), however the run ends.
STARTED_PIDS=()
# The cloud stand-in on the interface's default address, with a throw-away data
# file, its test switches, and an installer folder the update's end-to-end test
# fills (PLATEWISE_STANDIN_INSTALLERS).
start_cloud_standin() {
  if [[ ! -x $PLATEWISE_CLOUD_STANDIN ]]; then echo "cloud stand-in: not built, not started"; return; fi
  if (exec 3<>/dev/tcp/127.0.0.1/47810) 2>/dev/null; then echo "cloud stand-in: 47810 already answers, not started"; return; fi
  export PLATEWISE_STANDIN_INSTALLERS
  PLATEWISE_STANDIN_INSTALLERS=$(mktemp -d)
  "$PLATEWISE_CLOUD_STANDIN" --data "$(mktemp -d)/cloud-standin.json" --port 47810 --exit-with-parent \
    --installer "$PLATEWISE_STANDIN_INSTALLERS" --test-switches >/dev/null &
  STARTED_PIDS+=($!)
  local i
  for i in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/47810) 2>/dev/null && return; sleep 0.1; done
  echo "cloud stand-in: did not start listening"
}
start_test_services() {
  :  # the cloud stand-in and the CUPS PDF queue are started here
  start_cloud_standin
  source "$ROOT/scripts/cups-test-queue.sh" && start_cups_pdf_queue
}
stop_test_services() {
  local pid
  declare -F stop_cups_pdf_queue >/dev/null && stop_cups_pdf_queue
  for pid in "${STARTED_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -n ${SUITE_LOGS:-} ]] && rm -rf "$SUITE_LOGS"
}

# ---- suites ----------------------------------------------------------------
suite_host() { ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600; }
suite_typecheck() { (cd "$ROOT/ui" && npx tsc --noEmit -p tsconfig.json); }
suite_unit() { (cd "$ROOT/ui" && npx vitest run); }
suite_bridge() { (cd "$ROOT/ui" && npx vitest run --config vitest.bridge.config.ts --passWithNoTests); }
# PLATEWISE_E2E_SHUFFLE=<seed> runs the end-to-end files in an order shuffled
# by that seed (each file's tests keep their order), to show that no file
# depends on what ran before it.
suite_e2e() {
  local order=()
  [[ -n ${PLATEWISE_E2E_SHUFFLE:-} ]] && order=(--sequence.shuffle.files --sequence.seed="$PLATEWISE_E2E_SHUFFLE")
  (cd "$ROOT/ui" && npx vitest run --config vitest.e2e.config.ts --passWithNoTests "${order[@]}")
}
# The installed copy: the install rule into a temporary prefix, its desktop
# entry and metainfo validated, the Debian package made and looked into, and
# one end-to-end test of that copy with the source and build trees out of its
# reach (ui/testing/installed.e2e.test.ts).
suite_installed() {
  local prefix packages rc=0
  prefix=$(mktemp -d) packages=$(mktemp -d)
  {
    echo "installing into $prefix" &&
      cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null &&
      desktop-file-validate "$prefix/share/applications/in.platewise.desk.desktop" &&
      appstreamcli validate --no-net "$prefix/share/metainfo/in.platewise.desk.metainfo.xml" &&
      (cd "$BUILD_DIR" && cpack -G DEB -B "$packages" >/dev/null) &&
      check_package "$packages"/platewise-desk_*.deb &&
      (cd "$ROOT/ui" && PLATEWISE_INSTALLED_PREFIX=$prefix PLATEWISE_BUILD_DIR=$BUILD_DIR \
        npx vitest run --config vitest.e2e.config.ts testing/installed.e2e.test.ts)
  } || rc=1
  rm -rf "$prefix" "$packages"
  return $rc
}
# The package holds the program, its engine and templates, and declares what it runs on.
check_package() {
  local deb=$1 depends contents need
  depends=$(dpkg-deb -f "$deb" Depends) contents=$(dpkg-deb -c "$deb")
  echo "$(basename "$deb"): Depends: $depends"
  for need in libwebkit2gtk-4.1 libgtk-3 libsqlite3 libcurl cups-client fonts-; do
    [[ $depends == *"$need"* ]] || { echo "the package does not depend on $need*"; return 1; }
  done
  for need in ./usr/bin/platewise-desk ./usr/libexec/platewise-desk/typst ./usr/share/platewise-desk/templates/kot.typ \
      ./usr/share/applications/in.platewise.desk.desktop; do
    grep -q " $need\$" <<<"$contents" || { echo "the package lacks $need"; return 1; }
  done
}

# ---- benchmarks: figures only ----------------------------------------------
run_benchmarks() {
  # Seeding a year's company file sends statements that run far longer than
  # any read of a page, past the SQL service's usual deadline.
  export PLATEWISE_SQL_DEADLINE=${PLATEWISE_SQL_DEADLINE:-600}
  if [[ -f $ROOT/ui/bench/vitest.bench.config.ts ]]; then
    # The year-file pages take a few minutes of this on their own.
    (cd "$ROOT/ui" && timeout 1500 npx vitest run --config bench/vitest.bench.config.ts) || echo "(a benchmark did not finish)"
  fi
  local bench
  for bench in "$BUILD_DIR"/host/*/*_bench "$BUILD_DIR"/host/*/*/*_bench; do
    [[ -x $bench ]] || continue
    [[ $(basename "$bench") == sql_direct_bench ]] && continue  # the baseline the SQL benchmark runs itself
    say "benchmark $(basename "$bench")"
    timeout 300 "$bench" || echo "(benchmark $(basename "$bench") did not finish)"
  done
}

PASSED=()
FAILED=()
# Each suite's output is also kept, so the summary can repeat the lines that
# name what failed: a long run's log is often read from its end.
SUITE_LOGS=$(mktemp -d)
run_suite() {
  local name=$1
  say "suite: $name"
  if "suite_$name" 2>&1 | tee "$SUITE_LOGS/$name.log"; then PASSED+=("$name"); else FAILED+=("$name"); fi
}
# The failing tests of a suite's kept output: vitest's FAIL lines with the
# error under each, and ctest's failed tests.
failures_of() {
  sed 's/\x1b\[[0-9;]*m//g' "$SUITE_LOGS/$1.log" |
    grep -E -A3 '^[[:space:]]*FAIL |^[[:space:]]*[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess)|Unhandled (Rejection|Error)' | head -60
}

main() {
  if ! bash "$ROOT/scripts/setup.sh"; then
    echo "setup failed; no tests were run" >&2
    exit 1
  fi
  trap stop_test_services EXIT
  start_test_services
  local suite
  for suite in host typecheck unit bridge e2e installed; do run_suite "$suite"; done
  say "benchmarks"
  run_benchmarks
  say "summary"
  echo "suites that passed: ${PASSED[*]:-none}"
  if ((${#FAILED[@]})); then
    echo "suites that FAILED: ${FAILED[*]}"
    for suite in "${FAILED[@]}"; do
      say "what failed in $suite"
      failures_of "$suite"
    done
    exit 1
  fi
  echo "every suite passed"
}

# Sourced (to run one suite alone), it only defines the functions.
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then main "$@"; fi
