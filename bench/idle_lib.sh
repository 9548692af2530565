# Shared by the idle measurements: a display of their own and the figures of a process left
# alone on it. Source it; it sets DISPLAY and cleans up on exit (see start_display).

# Starts Xvfb on a free display, exports DISPLAY and removes it and WORK_DIR on exit.
start_display() {
  WORK_DIR=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK_DIR/display" 2>/dev/null &
  xvfb_pid=$!
  measured_pid=
  trap 'stop_measured; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$WORK_DIR"' EXIT
  for _ in $(seq 50); do [ -s "$WORK_DIR/display" ] && break; sleep 0.1; done
  [ -s "$WORK_DIR/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$WORK_DIR/display")"
}

stop_measured() {
  [ -n "${measured_pid:-}" ] || return 0
  kill "$measured_pid" 2>/dev/null || true
  wait "$measured_pid" 2>/dev/null || true
  measured_pid=
}

# User plus system time of a process, in clock ticks (fields 14 and 15 of its stat line).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# measure LABEL WARMUP SECONDS COMMAND...: runs the command, waits out the warm-up, then
# prints one line: CPU (% of one core over the measured seconds), peak resident memory
# (VmHWM), anonymous resident memory (RssAnon) at the end, in MB, and threads. The command's
# output goes to $WORK_DIR/LABEL.log. When MEASURE_SETUP names a command, it runs after the
# warm-up (to tap the program to what is measured); when MEASURE_DURING does, it runs for the
# measured seconds, which it is given (a stream of taps), and the measurement waits for it.
measure() {
  local label=$1 warmup=$2 seconds=$3
  shift 3
  "$@" >"$WORK_DIR/$label.log" 2>&1 &
  measured_pid=$!
  sleep "$warmup"
  if ! kill -0 "$measured_pid" 2>/dev/null; then
    echo "$label: the program stopped; see its output:" >&2
    cat "$WORK_DIR/$label.log" >&2
    exit 1
  fi
  if [ -n "${MEASURE_SETUP:-}" ]; then $MEASURE_SETUP; fi
  local start t0 end t1 during=
  start=$(cpu_ticks "$measured_pid")
  t0=$(date +%s.%N)
  if [ -n "${MEASURE_DURING:-}" ]; then
    $MEASURE_DURING "$seconds" &
    during=$!
  fi
  sleep "$seconds"
  if [ -n "$during" ]; then wait "$during"; fi
  end=$(cpu_ticks "$measured_pid")
  t1=$(date +%s.%N)
  awk -v s="$label" -v d=$((end - start)) -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
    '/^VmHWM:/ {peak = $2} /^RssAnon:/ {anon = $2} /^Threads:/ {threads = $2}
     END { printf "%-22s %7.1f %9.1f %9.1f %8d\n", s, 100 * d / hz / (t1 - t0), peak / 1024,
           anon / 1024, threads }' "/proc/$measured_pid/status"
  stop_measured
}

print_header() { printf '%-22s %7s %9s %9s %8s\n' run "cpu %" "peak MB" "anon MB" threads; }
