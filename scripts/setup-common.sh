# Shared by scripts/run, scripts/test and scripts/sanitize: installs what is
# missing, builds, and runs tests with a summary.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TARVO4_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3 libxlsxwriter-dev fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  unixodbc-dev
  postgresql
  odbc-postgresql
  poppler-utils
  libreoffice-calc-nogui
  libxml2-utils
  xsltproc
  xdg-utils
  xvfb openbox xdotool imagemagick x11-utils libxcb1-dev
  cups cups-client cups-bsd cups-filters ghostscript printer-driver-cups-pdf
  locales
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  # The tests run in Dutch as well.
  if ! locale -a 2>/dev/null | grep -qix 'nl_NL\.utf-\?8'; then
    echo "Generating the locale nl_NL.UTF-8"
    if [ "$(id -u)" -eq 0 ]; then localedef -i nl_NL -c -f UTF-8 nl_NL.UTF-8; else sudo localedef -i nl_NL -c -f UTF-8 nl_NL.UTF-8; fi
  fi
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$BUILD" -j "$(nproc)"
}

# Runs ctest in the build folder with the given options; at the end it lists
# the tests that failed (or says that all passed) with the time taken, and
# returns ctest's exit code.
run_tests() {
  local started=$SECONDS status=0 failed="Testing/Temporary/LastTestsFailed.log"
  rm -f "$failed"
  ctest --output-on-failure "$@" || status=$?
  local minutes=$(((SECONDS - started) / 60)) seconds=$(((SECONDS - started) % 60))
  echo
  if [ "$status" -eq 0 ]; then
    echo "== All tests passed (${minutes}m${seconds}s)."
    return 0
  fi
  echo "== Tests that failed (${minutes}m${seconds}s):"
  if [ -s "$failed" ]; then
    sed 's/^[0-9]*:/   /' "$failed"
    echo "== Run one again, with its output: (cd $PWD && ctest -R '<name>' --output-on-failure)"
  else
    echo "   none listed: ctest itself stopped with code $status"
  fi
  return "$status"
}
