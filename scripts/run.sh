#!/usr/bin/env bash
# Builds and starts the program on the embedded demo hospital.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/NurseStation "$@"
