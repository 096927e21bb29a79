#!/bin/sh
# The engine with one more helper, which goes on writing into the profile for three seconds after the engine has ended,
# as the engine's own helpers may on a busy machine. Then it leaves a mark beside the profile.
for argument; do
    case $argument in --user-data-dir=*) profile=${argument#*=} ;; esac
done
engine=$$
(
    while kill -0 $engine 2>/dev/null; do sleep 0.1; done
    end=$(($(date +%s) + 3))
    while [ "$(date +%s)" -lt $end ]; do
        mkdir -p "$profile/Default" && : >"$profile/Default/journal"
        sleep 0.05
    done
    : >"${profile%/*}/lingering engine ended"
) &
exec chromium "$@"
