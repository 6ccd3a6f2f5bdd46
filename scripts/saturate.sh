#!/usr/bin/env bash
# Keeps the machine busy, to try the tests as a loaded machine runs them: twice as many busy loops
# as cores (as this process may use them, so it follows taskset), or SATURATE_LOOPS of them.
#   scripts/saturate.sh start           starts the loops and notes their ids
#   scripts/saturate.sh stop            stops the loops that start noted
#   scripts/saturate.sh run <command>   runs the command beside the loops, stops them after it,
#                                       and ends with the command's status
set -euo pipefail
pids_file=${SATURATE_PIDS:-${TMPDIR:-/tmp}/tovra-saturate.pids}
loops=${SATURATE_LOOPS:-$(($(nproc) * 2))}

pids=()
start_loops() {
  local i
  for ((i = 0; i < loops; i++)); do
    bash -c 'while :; do :; done' </dev/null >/dev/null 2>&1 &
    pids+=("$!")
  done
}

stop_loops() {
  local pid
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do
    wait "$pid" 2>/dev/null || true
  done
}

case "${1:-}" in
  start)
    if [ -s "$pids_file" ]; then
      echo "already running (ids in $pids_file); stop them first" >&2
      exit 1
    fi
    start_loops
    printf '%s\n' "${pids[@]}" > "$pids_file"
    echo "$loops busy loops started (ids in $pids_file)"
    ;;
  stop)
    if [ ! -s "$pids_file" ]; then
      echo "no busy loops noted in $pids_file" >&2
      exit 0
    fi
    mapfile -t pids < "$pids_file"
    # Only our own loops: an id that now belongs to another program is left alone.
    mine=()
    for pid in "${pids[@]}"; do
      if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' < "/proc/$pid/cmdline" |
        grep -q 'while :; do :; done'; then
        mine+=("$pid")
      fi
    done
    [ "${#mine[@]}" -eq 0 ] || stop_loops "${mine[@]}"
    rm -f "$pids_file"
    echo "${#mine[@]} busy loops stopped"
    ;;
  run)
    shift
    [ $# -gt 0 ] || { echo "usage: $0 run <command> [<argument>...]" >&2; exit 2; }
    start_loops
    trap 'stop_loops "${pids[@]}"' EXIT INT TERM
    echo "$loops busy loops beside: $*"
    started=$SECONDS
    status=0
    "$@" || status=$?
    echo "saturated run took $((SECONDS - started)) s, status $status"
    exit "$status"
    ;;
  *)
    echo "usage: $0 start | stop | run <command> [<argument>...]" >&2
    exit 2
    ;;
esac
