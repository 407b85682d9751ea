#!/usr/bin/env bash
# Runs a command (the test suite) with a CUPS test queue when the machine has
# none of its own: as root, with no CUPS scheduler running, it starts a private
# cupsd for the run (its own folder, its own local socket, no network port),
# adds a queue on the cups-pdf backend that writes into a temporary folder and
# makes it the default, runs the command, and stops the scheduler afterwards.
#
# The printer tests find the queue through the environment:
#   CUPS_SERVER        the private scheduler's socket
#   ZKX_TEST_PRINTER   the queue's name
#   ZKX_TEST_PDF_DIR   the folder the queue writes its PDF files into
#   ZKX_TEST_REJECTING_PRINTER  a second queue that refuses every job
#   ZKX_TEST_FAX_PRINTER        a third one whose name says it is a fax
# Without them (a developer machine) those tests skip, unless CI=true.
#
# Every run gets its own folders, socket and cups-pdf instance name, so runs
# in parallel on one machine do not disturb each other.
set -euo pipefail

[[ $# -gt 0 ]] || { echo "usage: $0 command [args...]" >&2; exit 2; }

scheduler_running() {
    lpstat -r 2>/dev/null | grep -q '^scheduler is running'
}

if [[ "$(id -u)" -ne 0 || -n "${ZKX_TEST_PRINTER:-}" ]] || ! command -v cupsd >/dev/null \
    || [[ ! -x /usr/lib/cups/backend/cups-pdf ]] || scheduler_running; then
    exec "$@"
fi

base="$(mktemp -d /tmp/zkx-cups.XXXXXX)"
instance="zkx-${base##*.}"
pdf_conf="/etc/cups/cups-pdf-${instance}.conf"
queue="ZKX-Test-PDF"
rejecting="ZKX-Test-Rejecting"
fax="ZKX-Test-Fax"
socket="$base/cups.sock"
cupsd_pid=""

cleanup() {
    if [[ -n "$cupsd_pid" ]]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -f "$pdf_conf"
    rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The scheduler runs its filters as user lp: the folders must be reachable.
chmod 755 "$base"
mkdir -p "$base"/{etc/ppd,spool,cache,state,tmp,log,pdf,pdf-spool}
chmod 1777 "$base/tmp"
chmod 777 "$base/pdf"

cat >"$base/etc/cups-files.conf" <<EOF
ServerRoot $base/etc
RequestRoot $base/spool
CacheDir $base/cache
StateDir $base/state
TempDir $base/tmp
ErrorLog $base/log/error_log
AccessLog $base/log/access_log
PageLog $base/log/page_log
FileDevice No
EOF

cat >"$base/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
LogLevel warn
WebInterface No
PreserveJobFiles Yes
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

cat >"$pdf_conf" <<EOF
Out $base/pdf
AnonDirName $base/pdf
Spool $base/pdf-spool
Label 1
TitlePref 1
Log $base/log
Grp root
EOF

cupsd -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" &
cupsd_pid=$!

export CUPS_SERVER="$socket"
for _ in $(seq 100); do
    scheduler_running && break
    kill -0 "$cupsd_pid" 2>/dev/null || { echo "cups-test-queue: cupsd did not start" >&2; exit 1; }
    sleep 0.1
done
scheduler_running || { echo "cups-test-queue: cupsd does not answer" >&2; exit 1; }

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" 2>/dev/null
lpadmin -p "$rejecting" -E -v "cups-pdf:/$instance" -P "$ppd" 2>/dev/null
cupsreject "$rejecting"
lpadmin -p "$fax" -E -v "cups-pdf:/$instance" -P "$ppd" 2>/dev/null
lpadmin -d "$queue"

export ZKX_TEST_PRINTER="$queue"
export ZKX_TEST_PDF_DIR="$base/pdf"
export ZKX_TEST_SPOOL_DIR="$base/spool"
export ZKX_TEST_REJECTING_PRINTER="$rejecting"
export ZKX_TEST_FAX_PRINTER="$fax"
echo "cups-test-queue: queue $queue on $socket writes into $ZKX_TEST_PDF_DIR"
"$@"
