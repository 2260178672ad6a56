#!/usr/bin/env bash
# A plan opened from the command line and only looked at counts as
# unchanged: its title has no " *", and closing it from its File menu asks
# no question.
source "$(dirname "$0")/session.sh"
open_example
shot opened
title=$(probe | sed -n 's/^sub "\([^"]*\)".*/\1/p' | head -1)
note "plan window: '$title'"
[[ "$title" == *"*" ]] && fail "the plan is marked changed at once: '$title'"
keys alt+b t
shot after-close
program_running || fail "the program ended when the unchanged plan was closed"
modal=$(probe | sed -n 's/^modal "\(.*\)"$/\1/p')
[ -z "$modal" ] || { keys alt+n; fail "closing the unchanged plan asked '$modal'"; }
probe | grep -q '^sub "' && fail "the plan window is still there"
shot closed
