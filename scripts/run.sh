#!/usr/bin/env bash
# Builds VX_creator and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/app
exec ./VX_creator
