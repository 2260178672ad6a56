#!/usr/bin/env bash
# The README's steps for the program database on a PostgreSQL server, run as
# root the way the README writes them: the lines are read from README.md, so
# the test fails where the README and the system part. Left out is what
# cannot run here (installing packages and the program folder, the network
# settings). The rest runs on a cluster of the test's own beside the
# machine's (its name in place of "main"), for a user of its own (in place
# of planner1), on 127.0.0.1 and the cluster's port (in place of dbserver
# and 5432), with a scratch program folder (in place of /opt/tarvo4).
set -euo pipefail
source_dir="${TARVO4_SOURCE:?}"
build="${TARVO4_BUILD:?}"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "the README's commands are run as root"
command -v pg_createcluster >/dev/null || skip "no PostgreSQL server installed"
odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null 2>&1 || skip "no ODBC driver PostgreSQL Unicode"

# The indented lines of the README's section on the server.
code=$(awk '/^## Program database on a PostgreSQL server/ { on = 1; next } /^## / { on = 0 } on' \
    "$source_dir/README.md" | sed -n 's/^    //p')
version=$(printf '%s\n' "$code" | sed -n 's/^pg_ctlcluster \([0-9]*\) main start.*/\1/p')
[ -n "$version" ] || fail "the README does not say how to start the cluster"
[ -x "/usr/lib/postgresql/$version/bin/initdb" ] || fail "the README names PostgreSQL $version, not installed here"
password=$(printf '%s\n' "$code" | sed -n "s/.*:tarvo4:tarvo4:\([^']*\)'.*/\1/p")
[ -n "$password" ] || fail "the README gives no .pgpass line"

scratch=$(mktemp -d /tmp/t4readme-XXXXXX)
chmod 755 "$scratch"
cluster="t4readme$$"
user="t4readme$$"
cleanup() {
    pg_dropcluster --stop "$version" "$cluster" >/dev/null 2>&1 || true
    userdel "$user" >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# A port nothing listens on.
port=0
for _ in $(seq 50); do
    candidate=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ "$port" -ne 0 ] || fail "no free port"

pg_createcluster "$version" "$cluster" -p "$port" --start-conf manual -- --no-sync >"$scratch/create.log" 2>&1 ||
    { cat "$scratch/create.log" >&2; fail "pg_createcluster failed"; }
useradd -M -d "$scratch/home" -s /bin/sh "$user"
install -d -o "$user" -g "$user" -m 700 "$scratch/home"
runuser -u "$user" -- sh -c 'mkdir -p ~/.local/share/Tarvo4 && touch ~/.local/share/Tarvo4/Tarvo4.mjd'
mkdir -p "$scratch/opt/tarvo4" && touch "$scratch/opt/tarvo4/Tarvo4.mjd"

# What cannot run here is left out; the rest runs as written, in its order.
steps=$(printf '%s\n' "$code" |
    grep -v -e '^apt-get install' -e '^cmake --install' -e '^listen_addresses' -e '^host ' |
    sed -e "s/pg_ctlcluster $version main/pg_ctlcluster $version $cluster/" -e "s/planner1/$user/g" \
        -e "s/dbserver/127.0.0.1/g" -e "s/5432/$port/g" -e "s#/opt/tarvo4#$scratch/opt/tarvo4#g" \
        -e "s#build/mkdb#$build/mkdb#g")
printf '%s\n' "$steps" >"$scratch/steps.sh"
# createuser asks for the password twice; without a terminal it reads them
# from its input. PGCLUSTER points the postgres commands at the cluster; a
# step meant for a user that ran as root writes in a scratch home (and reads
# ODBC entries from there), not in root's.
mkdir -m 700 "$scratch/root"
(cd "$source_dir" && printf '%s\n%s\n' "$password" "$password" |
    HOME="$scratch/root" ODBCINI="$scratch/root/.odbc.ini" PGCLUSTER="$version/$cluster" \
        setsid -w bash -e "$scratch/steps.sh") >"$scratch/out.log" 2>&1 ||
    { cat "$scratch/steps.sh" "$scratch/out.log" >&2; fail "a step of the README failed"; }
cat "$scratch/out.log"

home="$scratch/home"
clusters=$(pg_lsclusters --no-header)
grep -q "^$version *$cluster .* online" <<<"$clusters" || fail "the cluster is not running"
grep -q "de tabellen zijn gemaakt: INI Gebruiker" "$scratch/out.log" || fail "mkdb did not say what it made"
tables=$(PGCLUSTER="$version/$cluster" runuser -u postgres -- psql -Atc \
    "SELECT count(*) FROM pg_tables WHERE tablename IN ('ini', 'gebruiker')" tarvo4)
[ "$tables" = 2 ] || fail "the tables are not in the database tarvo4"
for file in .odbc.ini .pgpass .config/Tarvo4.conf; do
    [ "$(stat -c %U "$home/$file")" = "$user" ] || fail "~/$file is not the user's own"
done
[ "$(stat -c %a "$home/.pgpass")" = 600 ] || fail "~/.pgpass can be read by others"
grep -qxF 'Software\Tarvo4\Database\Main=Onderhoud' "$home/.config/Tarvo4.conf" || fail "the registry line is wrong"
[ ! -e "$home/.local/share/Tarvo4/Tarvo4.mjd" ] || fail "the user's program database was not removed"
[ ! -e "$scratch/opt/tarvo4/Tarvo4.mjd" ] || fail "the program folder's program database was not removed"

# The user's own entry and password reach the database, as the program will.
if runuser -u "$user" -- test -x "$build/mkdb" -a -r "$source_dir/data/tarvo4.sql"; then
    runuser -u "$user" -- "$build/mkdb" "DSN=Tarvo4" "$source_dir/data/tarvo4.sql" 2>&1 |
        tee "$scratch/user.log"
    grep -q "de tabellen bestaan al: INI Gebruiker" "$scratch/user.log" || fail "the user cannot reach the data source"
else
    echo "note: the build is not readable for $user; the user's own connection is not tried"
fi
echo "ok: the README's server steps ran as written"
