#!/usr/bin/env bash
# Compiles the app's Java sources against stand-ins of the Android and SDL classes they
# use (stubs/), as far as a machine without the Android SDK can check them, and runs the
# tests of the plain-Java parts (tests/).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The native SDK component's classes too, when they are in place (app/src/native/README.md).
javac --release 8 -Xlint:all,-options -Werror -d "$out" \
  $(find "$here/stubs" "$here/app/src/main/java" "$here/app/src/native" "$here/tests" -name '*.java')
echo "Java sources compile"
java -cp "$out" com.tavoro.game.AssetSyncTest
