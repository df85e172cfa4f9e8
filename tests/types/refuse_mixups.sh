#!/bin/bash
# Compiles each case of mixups.inc with the game's headers: case 0 (every
# line the right way round) must compile, every other case must not.
# Usage: refuse_mixups.sh <c++ compiler> <source dir>
set -u
cxx=$1
src=$2
inc="$src/tests/types/mixups.inc"
cases=$(grep -c '^#elif MIXUP == ' "$inc")
compile() { "$cxx" -std=c++20 -fsyntax-only -x c++ -I "$src/src" -DMIXUP="$1" "$inc" 2>&1; }
if ! out=$(compile 0); then
    echo "the right way round does not compile:"
    echo "$out"
    exit 1
fi
failed=0
for n in $(seq 1 "$cases"); do
    if compile "$n" > /dev/null; then
        echo "case $n compiles but must not:"
        grep -A2 "^#elif MIXUP == $n\b" "$inc"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "all $cases mix-ups refused"
exit $failed
