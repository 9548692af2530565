#!/usr/bin/env bash
# Compiles the app's Java sources against stand-ins of the Android and SDL classes they
# use (stubs/), as far as a machine without the Android SDK can check them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
javac --release 8 -Xlint:all,-options -Werror -d "$out" \
  $(find "$here/stubs" "$here/app/src/main/java" -name '*.java')
echo "Java sources compile"
