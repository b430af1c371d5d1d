#!/usr/bin/env bash
# Sets up what is missing (scripts/setup.sh), then starts the application:
# the cloud stand-in on loopback (when it is built) and the window, which
# fills an empty print folder with its templates itself.
#
#   bash scripts/run.sh
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${PLATEWISE_BUILD_DIR:-$ROOT/build}
APP_ID=in.platewise.desk
DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
DESK=$BUILD_DIR/host/shell/platewise-desk

say() { printf '== %s\n' "$*"; }

# ---- hook: the cloud stand-in ----------------------------------------------
# Registry, document store and downloads on 127.0.0.1:47810, the address the
# interface's deployment settings name by default. Its data lives beside the
# application's own data, so sign-ins and companies survive restarts.
STANDIN_PID=
start_cloud_standin() {
  local standin=$BUILD_DIR/tools/cloud-standin/platewise-cloud-standin
  if [[ ! -x $standin ]]; then say "cloud stand-in: not built, skipped"; return; fi
  if (exec 3<>/dev/tcp/127.0.0.1/47810) 2>/dev/null; then say "cloud stand-in: already answering on 47810"; return; fi
  mkdir -p "$DATA_HOME/$APP_ID"
  "$standin" --data "$DATA_HOME/$APP_ID/cloud-standin.json" --port 47810 --exit-with-parent &
  STANDIN_PID=$!
  say "cloud stand-in: started (pid $STANDIN_PID)"
}
stop_cloud_standin() {
  if [[ -n $STANDIN_PID ]]; then kill "$STANDIN_PID" 2>/dev/null || true; fi
}

bash "$ROOT/scripts/setup.sh"
trap stop_cloud_standin EXIT
start_cloud_standin
say "starting $DESK"
"$DESK"
