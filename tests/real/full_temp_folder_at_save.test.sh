#!/usr/bin/env bash
# The temporary folder, which holds the open plan's working copy, is full at
# Ctrl+S after an edit: the message says that the plan's working copy cannot
# be brought up to date and the plan is not saved, with the full folder as
# the cause (not that the settings could not be stored), and the plan's file
# stays as it was. Once there is room again, Ctrl+S writes the edit into
# the plan's file.
#
# The temporary folder is a small disk of its own: a tmpfs mounted over the
# session's TMPDIR in a mount namespace of this test's own, so that it goes
# with the test however the test ends. That takes root.
if [ -z "${TARVO4_OWN_MOUNTS:-}" ]; then
    { [ "$(id -u)" = 0 ] && unshare -m --propagation private true 2>/dev/null; } ||
        { echo "SKIP: no root or no mount namespace for a small temporary folder"; exit 77; }
    TARVO4_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session
mount -t tmpfs -o size=16m,mode=0700 tmpfs "$TMPDIR" || fail "no small disk over $TMPDIR"
# Let go of before the session's folder is removed.
trap 'umount -l "$TMPDIR"; end_session' EXIT
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
show_example
private=$(find "$TMPDIR" -maxdepth 1 -name 'Tarvo4-*' -type d)
[ -n "$private" ] || fail "no private temporary folder in $TMPDIR"

holds() { [ "$(sqlite3 "$plan" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = 'Volle schijf'")" = 1 ]; }

keys Down Right Right F2
type_text "Volle schijf"
keys Return
wait_probe '\| Volle schijf \|' 10
wait_probe '^sub "Begroting Voorbeeld \*"' 10
before=$(md5sum <"$plan")

# Every free byte of the temporary folder's disk taken.
filler="$TMPDIR/vol.bin"
dd if=/dev/zero of="$filler" bs=64k status=none 2>/dev/null
[ "$(df --output=avail "$TMPDIR" | tail -1 | tr -d ' ')" -lt 64 ] || fail "the temporary folder's disk is not full"
keys ctrl+s
wait_for 300 'probe | grep -q "qt_msgbox_label"' || fail "Ctrl+S on a full temporary folder told nothing"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot full
note "told: $said"
[[ "$said" == *"De instellingen konden niet worden opgeslagen!"* ]] && fail "told as the settings: $said"
[[ "$said" == *"text=\"Kan de werkkopie van de begroting '$plan' niet bijwerken: de begroting is niet opgeslagen!"*"MELDING : De schijf is vol: er is geen ruimte meer in de map '$private/'.\"" ]] ||
    fail "the message says $said"
keys Return
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "more was told: $(probe | grep -m1 qt_msgbox_label)"
[ "$(md5sum <"$plan")" = "$before" ] || fail "the failed save changed the plan's file"
probe | grep -q '^sub "Begroting Voorbeeld \*"' || fail "after the failed save the plan counts as saved: $(probe | grep -m1 '^sub ')"

rm "$filler"
keys ctrl+s
fail_if_asked "the save with room again asked or told: $(probe | grep -m1 qt_msgbox_label)"
wait_for 100 'holds' || fail "Ctrl+S with room again did not write the edit into the plan's file"
wait_probe '^sub "Begroting Voorbeeld"' 10
keys alt+b a
expect_clean_exit
