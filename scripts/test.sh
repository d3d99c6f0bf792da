#!/usr/bin/env bash
# Builds and runs every test, then every test again at 150 %.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
# Every test again on a screen scaled to 150 %: windows whole, nothing cut
# or out of reach, and the screen showing what is painted at that scale.
QT_SCALE_FACTOR=1.5 ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
