#!/usr/bin/env bash
# Draws the wheel of many random births, natal and with a transit ring, as the
# picture and as the view with degrees, and checks that no label touches
# another label, a text, a line or a circle (tests/chart/WheelLabelsTest.cpp).
# The default test suite draws 500 births; this draws 10,000 (or N).
#
#   scripts/wheel_collisions.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target test_chart >/dev/null
SIDERO_WHEEL_BIRTHS=${1:-10000} QT_QPA_PLATFORM=offscreen \
  "$build/tests/test_chart" --gtest_filter='WheelLabels.RandomBirthsHaveNoCollisions'
