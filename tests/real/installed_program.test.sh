#!/usr/bin/env bash
# The program folder installed with `cmake --install` (as an administrator sets
# up a workstation): laid out like the shipped one, the program database only
# in its own component, and the installed program starts from its own folder,
# opens the example plan and quits cleanly from the menu.
source "$(dirname "$0")/session.sh"
start_session
prefix="$SESSION/opt/tarvo4"

cmake --install "$TARVO4_BUILD" --prefix "$prefix" --component programma >"$SESSION/install.log" 2>&1 ||
    { cat "$SESSION/install.log" >&2; fail "the install of the component programma failed"; }
[ -e "$prefix/Tarvo4.mjd" ] && fail "the component programma holds the program database"
cmake --install "$TARVO4_BUILD" --prefix "$prefix" --component programmadatabase >>"$SESSION/install.log" 2>&1 ||
    fail "the install of the component programmadatabase failed"

# Every file of the shipped folder, byte for byte, and nothing of a run.
[ -x "$prefix/tarvo4" ] || fail "no program in the installed folder"
(cd "$TARVO4_SHIPPED" && find . -type f ! -name tarvo4 | sort) >"$SESSION/shipped.txt"
(cd "$prefix" && find . -type f ! -name tarvo4 | sort) >"$SESSION/installed.txt"
diff "$SESSION/shipped.txt" "$SESSION/installed.txt" >&2 || fail "the installed folder is laid out otherwise"
while read -r file; do
    cmp -s "$TARVO4_SHIPPED/$file" "$prefix/$file" || fail "$file differs from the shipped one"
done <"$SESSION/installed.txt"
note "installed $(wc -l <"$SESSION/installed.txt") files and the program"

# The installed program on its own: no TARVO4_HOME, its own folder.
unset TARVO4_HOME
TARVO4_EXE="$prefix/tarvo4"
touch "$SESSION/before-start"
sleep 1
start_program "$prefix/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
sleep 1
shot installed-started
keys alt+b a
sleep 1
answer_nee_if_asked
expect_clean_exit
# It kept its settings in the installed program database.
[ "$prefix/Tarvo4.mjd" -nt "$SESSION/before-start" ] || fail "the installed program database was not used"
