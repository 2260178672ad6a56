#!/usr/bin/env bash
# A new version installed over a writable program folder (the README's
# `cmake --install` into the same folder again) keeps every file that users
# change there, saying "Kept:" for each, and lays out the example plan anew,
# as the README says. Each file is marked by a table of its own through
# SQLite's own client, and read back the same way.
set -uo pipefail
source_dir="${TARVO4_SOURCE:?}"
build="${TARVO4_BUILD:?}"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "SKIP: no sqlite3"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folder="$scratch/tarvo4"

cmake --install "$build" --prefix "$folder" >"$scratch/first.log" 2>&1 || { cat "$scratch/first.log" >&2; fail "the first install failed"; }
kept=(Tarvo4.mjd Biblio/Basis.mjb rapport.zqt rapport/rapport.zqr Template.mjd Init/Standaard.mji)
replaced=(Voorbeelden/Voorbeeld.mjp)
for file in "${kept[@]}" "${replaced[@]}"; do
    [ -f "$folder/$file" ] || fail "the install laid out no $file"
    sqlite3 "$folder/$file" "CREATE TABLE GewijzigdDoorGebruiker (x)" || fail "cannot change $file"
done

cmake --install "$build" --prefix "$folder" >"$scratch/again.log" 2>&1 || { cat "$scratch/again.log" >&2; fail "the second install failed"; }
grep "Kept:" "$scratch/again.log"
marked() { sqlite3 "$folder/$1" "SELECT count(*) FROM sqlite_master WHERE name = 'GewijzigdDoorGebruiker'"; }
for file in "${kept[@]}"; do
    [ "$(marked "$file")" = 1 ] || fail "the new install replaced the user's $file"
    grep -qxF -- "-- Kept: $folder/$file (already there)" "$scratch/again.log" || fail "the install did not say it kept $file"
done
for file in "${replaced[@]}"; do
    [ "$(marked "$file")" = 0 ] || fail "the new install left the old $file"
    grep -q "Kept: $folder/$file" "$scratch/again.log" && fail "the install says it kept $file"
    grep -q "\`$file\` is replaced" "$source_dir/README.md" || fail "the README does not say that $file is replaced"
done
echo "ok: kept ${kept[*]}; replaced ${replaced[*]}"
