#!/usr/bin/env bash
# Memory of a printout to a PDF file: the peak of a run of tqsaida printing
# 200 figure pages of large drawings (about a gigabyte of PDF) as a ratio to
# the same run printing 20 of them, memory files included.
set -euo pipefail
BUILD=$1
QT_QPA_PLATFORM=offscreen exec "$BUILD/bin/pdfmemoria_bench" "$BUILD/bin/tqsaida"
