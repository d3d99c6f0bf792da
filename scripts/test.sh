#!/usr/bin/env bash
# Builds and runs every test, then the window-layout tests again at 150 %.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
# The windows laid out on a screen scaled to 150 %: nothing squashed, cut or
# out of reach.
QT_SCALE_FACTOR=1.5 ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300 \
  -R 'WindowLayouts|ListWidths|ShowsItsControlsUncut|ReadWhole'
