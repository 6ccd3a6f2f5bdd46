#!/bin/sh
# Records each game of the table below with the first checker, then plays every recording back
# with each checker given (the first too). Every playback must print exactly what its recording
# run printed: the state hash every 60 updates, how each section ended, the final hash and score.
#   compare_replays.sh <game folder> <recording checker> [<checker>...]
# The game folder holds data/ (a build's run folder); all checkers read the same one.
# Each recording and each playback has TOVRA_REPLAY_TIME_LIMIT seconds (300 unless set), so that
# a checker that hangs fails its game with a message instead of holding the run: the slowest game
# takes 30 to 40 s on a busy machine, recorded, or played under ARM emulation. A checker that
# runs out of time is not run again for the games after, or a hang while loading would cost
# every game the whole limit. TOVRA_REPLAY_JOBS games (1 unless set) are checked at once, each run
# of games with its own such record; the results come in the table's order.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 <game folder> <recording checker> [<checker>...]" >&2
    exit 2
fi
data=$1
shift
recorder=$1

# One game a line: a name, the most updates of one section, then the recorder's choices. The
# piloted games on nine lives play Session1, Session2, Session3, Boss1, Boss2 and Boss3 to their
# stage clears; each section is played with each spell (THUNDER and KAIHOU aim from the enemies
# of their last cast). The Extra, which gives no spare ship, is flown carefully (--pilot 2) on its
# one ship to its end. The whole games, one a level, start with the stock the player select gives
# and are flown by the pilot that plays bosses for their spell cards (--pilot 3), each from
# Session1 to the ending roll: on Easy and Normal the final boss's gates find their spells
# captured, on Lunatic the second gate does not and the final boss leaves; a practice of the final
# section on Lunatic and nine lives takes both of its gates. The seeds (2718 where none is given)
# and the lunatic game's speed are ones the games reach those ends with: the pilot loses a lunatic
# whole game on most others.
games='
session1-easy       12000 --mode 1 --section 1 --level 0 --shot 0 --spell 0
session1-normal     12000 --mode 1 --section 1 --level 1 --shot 1 --spell 0 --lives 9 --pilot 1
session1-lunatic    12000 --mode 1 --section 1 --level 2 --shot 2 --spell 1
session1-thunder    12000 --mode 1 --section 1 --level 2 --shot 0 --spell 1 --lives 9 --pilot 1
session1-kaihou     12000 --mode 1 --section 1 --level 1 --shot 2 --spell 2 --lives 9 --pilot 1
session2-easy       21000 --mode 1 --section 3 --level 0 --shot 1 --spell 0 --lives 9 --pilot 1
session2-thunder    21000 --mode 1 --section 3 --level 1 --shot 0 --spell 1 --lives 9 --pilot 1
session2-kaihou     21000 --mode 1 --section 3 --level 2 --shot 1 --spell 2 --lives 9 --pilot 1
session3-normal     18000 --mode 1 --section 5 --level 1 --shot 2 --spell 1 --lives 9 --pilot 1
session3-lunatic    18000 --mode 1 --section 5 --level 2 --shot 2 --spell 1 --lives 9 --pilot 1 --seed 1
session3-kaihou     18000 --mode 1 --section 5 --level 0 --shot 0 --spell 2 --lives 9 --pilot 1
boss1-normal        12000 --mode 1 --section 2 --level 1 --shot 0 --spell 1 --lives 9 --pilot 1
boss1-lunatic       12000 --mode 1 --section 2 --level 2 --shot 1 --spell 2 --lives 9 --pilot 1
boss2-easy          14000 --mode 1 --section 4 --level 0 --shot 2 --spell 0 --lives 9 --pilot 1
boss2-lunatic       14000 --mode 1 --section 4 --level 2 --shot 0 --spell 1 --lives 9 --pilot 1
boss3-easy          15500 --mode 1 --section 6 --level 0 --shot 2 --spell 0 --lives 9 --pilot 1
boss3-lunatic       15500 --mode 1 --section 6 --level 2 --shot 0 --spell 1 --lives 9 --pilot 1
final-lunatic       25000 --mode 1 --section 7 --level 2 --shot 0 --spell 1 --speed 3 --lives 9 --pilot 3
full-game-opening    3000 --mode 0 --section 1 --level 1 --shot 1 --spell 2 --sections 2
whole-game-easy     25000 --mode 0 --section 1 --level 0 --shot 0 --spell 1 --speed 2 --pilot 3 --sections 7
whole-game-normal   25000 --mode 0 --section 1 --level 1 --shot 0 --spell 1 --speed 2 --pilot 3 --sections 7 --seed 1
whole-game-lunatic  25000 --mode 0 --section 1 --level 2 --shot 0 --spell 1 --speed 4 --pilot 3 --sections 7 --seed 4
extra-wide          17000 --mode 2 --section 8 --level 3 --shot 1 --spell 0 --pilot 2 --seed 1
'

limit=${TOVRA_REPLAY_TIME_LIMIT:-300}
# The places of the checkers that ran out of time, the recorder's being 1.
timed_out=' '

# limited <place> <output> <command...>: runs a checker's command within the time limit, its
# output to the file, and leaves its exit status in limited_status ("skipped" if the checker ran
# out of time before).
limited() {
    case $timed_out in *" $1 "*)
        limited_status=skipped
        return 1
        ;;
    esac
    limited_place=$1 limited_output=$2
    shift 2
    limited_status=0
    timeout -k 10 "$limit" "$@" > "$limited_output" || limited_status=$?
    if [ "$limited_status" = 124 ]; then
        timed_out="$timed_out$limited_place "
    fi
    [ "$limited_status" = 0 ]
}
# failure: what the failed run of limited says.
failure() {
    case $limited_status in
        124) echo "did not finish within $limit s" ;;
        skipped) echo "not run, as it ran out of time on an earlier game" ;;
        *) echo "failed with status $limited_status" ;;
    esac
}

# check_game <name> <updates> <choices> <checker...>: records the game and plays it with every
# checker; what it finds on stdout and stderr, and a status.
check_game() {
    name=$1 updates=$2 choices=$3
    shift 3
    # shellcheck disable=SC2086 # the choices are separate arguments
    if ! limited 1 "$work/$name.recorded" \
        "$recorder" record "$work/$name.vorn" --data "$data" --updates "$updates" $choices; then
        echo "FAIL $name: recording: $(failure)" >&2
        return 1
    fi
    failed=0 place=0
    for checker in "$@"; do
        place=$((place + 1))
        if ! limited $place "$work/$name.played" \
            "$checker" play "$work/$name.vorn" --data "$data" --updates "$updates"; then
            echo "FAIL $name: $checker playing it: $(failure)" >&2
            failed=1
        elif ! cmp -s "$work/$name.recorded" "$work/$name.played"; then
            echo "FAIL $name: $checker plays another game" >&2
            diff "$work/$name.recorded" "$work/$name.played" | head -20 >&2 || true
            failed=1
        fi
    done
    [ $failed -eq 0 ] || return 1
    echo "ok $name, the same in $# builds: $(tail -n 1 "$work/$name.recorded")"
}

# check_games <group> <checker...>: checks every jobs-th game of the table from the group's place
# on, leaving each game's findings and a mark of its failure in files of its own.
check_games() {
    group=$1 index=0
    shift
    while read -r name updates choices; do
        [ -n "$name" ] || continue
        index=$((index + 1))
        [ $((index % jobs)) -eq "$group" ] || continue
        check_game "$name" "$updates" "$choices" "$@" > "$work/$name.out" 2> "$work/$name.err" ||
            : > "$work/$name.failed"
    done <<EOF_GAMES
$games
EOF_GAMES
}

jobs=${TOVRA_REPLAY_JOBS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
group=0
while [ $group -lt "$jobs" ]; do
    check_games $group "$@" &
    group=$((group + 1))
done
wait

status=0
while read -r name updates choices; do
    [ -n "$name" ] || continue
    cat "$work/$name.out"
    cat "$work/$name.err" >&2
    [ ! -e "$work/$name.failed" ] || status=1
done <<EOF_GAMES
$games
EOF_GAMES
exit $status
