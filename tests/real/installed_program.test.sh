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
grep -q "Tarvo4.mjd is still there" "$SESSION/install.log" && fail "a folder without a program database was warned of one"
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
settle
shot installed-started
keys alt+b a
answer_nee_if_asked
expect_clean_exit
# It kept its settings in the installed program database.
[ "$prefix/Tarvo4.mjd" -nt "$SESSION/before-start" ] || fail "the installed program database was not used"

# A new version installed over the folder keeps what was written there: the
# program database of that run, the library and the report definitions.
for file in Tarvo4.mjd Biblio/Basis.mjb rapport.zqt rapport/rapport.zqr; do
    [ "$file" = Tarvo4.mjd ] || printf 'geschreven' >>"$prefix/$file"
    mkdir -p "$SESSION/written/$(dirname "$file")"
    cp "$prefix/$file" "$SESSION/written/$file"
done
cmake --install "$TARVO4_BUILD" --prefix "$prefix" >"$SESSION/reinstall.log" 2>&1 ||
    { cat "$SESSION/reinstall.log" >&2; fail "the second install failed"; }
for file in Tarvo4.mjd Biblio/Basis.mjb rapport.zqt rapport/rapport.zqr; do
    cmp -s "$SESSION/written/$file" "$prefix/$file" || fail "the second install replaced $file"
    grep -q "Kept: $prefix/$file" "$SESSION/reinstall.log" || fail "the second install did not say it kept $file"
done
cmp -s "$TARVO4_SHIPPED/Template.mjd" "$prefix/Template.mjd" || fail "the second install left the template out"
grep -q "Tarvo4.mjd is still there" "$SESSION/reinstall.log" && fail "a plain install warned of its own program database"

# Installing only the program over a folder that still holds a program
# database says that the program will use it instead of the server.
cmake --install "$TARVO4_BUILD" --prefix "$prefix" --component programma >"$SESSION/programma.log" 2>&1 ||
    fail "the install of the component programma over the folder failed"
grep -q "$prefix/Tarvo4.mjd is still there" "$SESSION/programma.log" ||
    { cat "$SESSION/programma.log" >&2; fail "the install of programma did not tell of the program database"; }
note "a second install kept what was written and told of the left-over program database"
