# A throw-away CUPS print server whose default queue is a cups-pdf printer,
# as on a planner's machine with a printer. Sourced by scripts/test, which
# runs the window and real-program tests once more beside it:
#
#   start_cups_printer        # sets CUPS_SERVER and TARVO4_TEST_CUPS_SERVER
#                             # to the server's own socket
#   ...                       # Qt's printing now sees the default queue
#   stop_cups_printer
#
# Everything (configuration, spool, logs) lives in a scratch folder and the
# server listens only on a socket there, so the machine's own print system is
# neither needed nor touched (tests/support/CupsServer.h does the same for
# the print tests). A job sent to the queue goes to the cups-pdf back end.
# Returns non-zero, with the reason, when CUPS or cups-pdf is missing or the
# server does not start.

CUPS_PRINTER_QUEUE="Tarvo4Printer"
CUPS_PRINTER_PPD="/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
CUPS_PRINTER_DIR=""
CUPS_PRINTER_PID=""

start_cups_printer()
{
  local need
  for need in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat "$CUPS_PRINTER_PPD" /usr/lib/cups/backend/cups-pdf; do
    [ -e "$need" ] || { echo "cups-printer: $need is missing" >&2; return 1; }
  done
  CUPS_PRINTER_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tarvo4-cups-XXXXXX")"
  local d="$CUPS_PRINTER_DIR" sub
  # The scheduler runs filters and back ends as the user "lp".
  chmod 755 "$d"
  mkdir -p "$d/etc" "$d/spool" "$d/cache" "$d/state" "$d/log" "$d/bin"
  mkdir -p "$d/tmp" && chmod 1777 "$d/tmp"
  for sub in backend filter daemon cgi-bin notifier monitor driver; do
    [ -e "/usr/lib/cups/$sub" ] && ln -s "/usr/lib/cups/$sub" "$d/bin/$sub"
  done
  cat >"$d/etc/cupsd.conf" <<EOF
Listen $d/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$d/etc/cups-files.conf" <<EOF
ServerRoot $d/etc
ServerBin $d/bin
RequestRoot $d/spool
CacheDir $d/cache
StateDir $d/state
TempDir $d/tmp
ErrorLog $d/log/error_log
AccessLog $d/log/access_log
PageLog $d/log/page_log
EOF
  /usr/sbin/cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" >"$d/log/cupsd" 2>&1 &
  CUPS_PRINTER_PID=$!
  # The tests take the server from TARVO4_TEST_CUPS_SERVER: without it they
  # see no printers, whatever the machine has (tests/support/TestMain.cpp,
  # tests/real/session.sh).
  export CUPS_SERVER="$d/cups.sock" TARVO4_TEST_CUPS_SERVER="$d/cups.sock"
  # Tried again until the scheduler answers and takes the queue: on a busy
  # machine it may not at first. The deadline is a hang guard only.
  local deadline=$((SECONDS + 60 * ${TARVO4_TIME_SCALE:-1}))
  # lpstat -r ends with 0 whether the scheduler runs or not: only its words tell.
  until [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
    ((SECONDS < deadline)) || { echo "cups-printer: cupsd does not answer (see $d/log)" >&2; stop_cups_printer; return 1; }
    sleep 0.2
  done
  until lpadmin -p "$CUPS_PRINTER_QUEUE" -E -v cups-pdf:/ -P "$CUPS_PRINTER_PPD" 2>>"$d/log/lpadmin" &&
    lpadmin -d "$CUPS_PRINTER_QUEUE" 2>>"$d/log/lpadmin" &&
    [ "$(lpstat -d 2>/dev/null)" = "system default destination: $CUPS_PRINTER_QUEUE" ]; do
    ((SECONDS < deadline)) || { echo "cups-printer: no default queue (see $d/log)" >&2; stop_cups_printer; return 1; }
    sleep 0.5
  done
}

# Stops the scheduler it started (by its own process id) and removes its folder.
stop_cups_printer()
{
  if [ -n "$CUPS_PRINTER_PID" ]; then
    kill "$CUPS_PRINTER_PID" 2>/dev/null
    wait "$CUPS_PRINTER_PID" 2>/dev/null
  fi
  CUPS_PRINTER_PID=""
  unset CUPS_SERVER TARVO4_TEST_CUPS_SERVER
  [ -n "$CUPS_PRINTER_DIR" ] && rm -rf "$CUPS_PRINTER_DIR"
  CUPS_PRINTER_DIR=""
  return 0
}
