#!/usr/bin/env bash
# Builds and starts the program on the embedded demo hospital.
#   scripts/run.sh                 the demo hospital of client QMV
#   scripts/run.sh --client RKT    a second demo hospital, in a folder of its
#                                  own, whose settings name client RKT
set -euo pipefail
cd "$(dirname "$0")/.."
client=""
if [ "${1:-}" = "--client" ]; then
  client="${2:-}"
  shift 2 || true
  if ! [[ "$client" =~ ^[A-Z]{3}$ ]]; then
    echo "run.sh: --client takes a client code of three capital letters, e.g. RKT" >&2
    exit 2
  fi
fi
bash scripts/build.sh
if [ -n "$client" ]; then
  config="$PWD/build/NurseStation-$client.ini"
  sed -e "s/^DemoClient=.*/DemoClient=$client/" build/bin/NurseStation.ini > "$config"
  export NURSESTATION_CONFIG="$config"
  export NURSESTATION_DATA="${XDG_DATA_HOME:-$HOME/.local/share}/VeltroTorvan/NurseStation/hospital-$client"
fi
exec build/bin/NurseStation "$@"
