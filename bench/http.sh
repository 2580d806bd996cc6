#!/usr/bin/env bash
# Download rate of the update client against curl, both fetching the same
# 1000 MB file from a local nginx in the same run, each at its best of 5
# rounds.
set -euo pipefail
BUILD=$1
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec "$BUILD/bench/tq_http_bench" "${@:2}"
