# Sourced by scripts/test.sh: a CUPS PDF queue for the printing tests.
# It starts the CUPS scheduler only when none is running (and then stops it
# again), adds the queue PlatewiseTestPDF whose PDFs land in a fresh folder
# (PLATEWISE_CUPS_PDF_OUT), and makes it the tests' default printer through
# LPDEST, so the machine's own default printer and cups-pdf settings are left
# as they were. stop_cups_pdf_queue removes all of what it added again.

CUPS_TEST_QUEUE=PlatewiseTestPDF
# cups-pdf reads cups-pdf-<name>.conf for a queue whose address is cups-pdf:/<name>.
CUPS_TEST_CONF=/etc/cups/cups-pdf-platewise-test.conf
CUPS_TEST_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
CUPS_STARTED_PID=
CUPS_QUEUE_ADDED=

start_cups_pdf_queue() {
  if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null || [[ ! -f $CUPS_TEST_PPD ]]; then
    echo "CUPS PDF queue: CUPS or cups-pdf is not installed; the printing tests are skipped"
    return 0
  fi
  if ! lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    cupsd -f >/dev/null 2>&1 &  # in the foreground, so its process id is ours to stop
    CUPS_STARTED_PID=$!
    local i
    for i in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
      sleep 0.2
    done
  fi
  if ! lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    echo "CUPS PDF queue: the scheduler did not start; the printing tests are skipped"
    return 0
  fi
  # A queue that another test run on this machine set up is used as it is,
  # with its output folder, and left for that run to remove: setting it up
  # again would send that run's PDFs into a folder it does not watch.
  if lpstat -p "$CUPS_TEST_QUEUE" >/dev/null 2>&1 && [[ -f $CUPS_TEST_CONF ]]; then
    local out
    out=$(sed -n 's/^Out //p' "$CUPS_TEST_CONF" | head -n 1)
    if [[ -n $out && -d $out ]] && lpadmin -p "$CUPS_TEST_QUEUE" -E 2>/dev/null; then
      PLATEWISE_CUPS_PDF_OUT=$out
      export PLATEWISE_CUPS_PDF_OUT LPDEST=$CUPS_TEST_QUEUE PLATEWISE_CUPS_PRINTER=$CUPS_TEST_QUEUE
      echo "CUPS PDF queue: $CUPS_TEST_QUEUE already set up, output in $PLATEWISE_CUPS_PDF_OUT"
      return 0
    fi
  fi
  PLATEWISE_CUPS_PDF_OUT=$(mktemp -d /tmp/platewise-cups-pdf.XXXXXX)
  chmod 0755 "$PLATEWISE_CUPS_PDF_OUT"
  printf 'Out %s\n' "$PLATEWISE_CUPS_PDF_OUT" >"$CUPS_TEST_CONF"
  # pdftocairo turns the PDF into PostScript with its text kept, so the
  # printed PDF can be read back with pdftotext.
  if ! lpadmin -p "$CUPS_TEST_QUEUE" -E -v cups-pdf:/platewise-test -P "$CUPS_TEST_PPD" \
      -o pdftops-renderer-default=pdftocairo 2>/dev/null; then
    echo "CUPS PDF queue: lpadmin could not add the queue; the printing tests are skipped"
    rm -f "$CUPS_TEST_CONF"
    return 0
  fi
  CUPS_QUEUE_ADDED=1
  export PLATEWISE_CUPS_PDF_OUT LPDEST=$CUPS_TEST_QUEUE PLATEWISE_CUPS_PRINTER=$CUPS_TEST_QUEUE
  echo "CUPS PDF queue: $CUPS_TEST_QUEUE, output in $PLATEWISE_CUPS_PDF_OUT"
}

stop_cups_pdf_queue() {
  if [[ -n $CUPS_QUEUE_ADDED ]]; then
    lpadmin -x "$CUPS_TEST_QUEUE" 2>/dev/null || true
    rm -f "$CUPS_TEST_CONF"
    rm -rf "${PLATEWISE_CUPS_PDF_OUT:?}"
  fi
  if [[ -n $CUPS_STARTED_PID ]]; then
    kill "$CUPS_STARTED_PID" 2>/dev/null || true
    wait "$CUPS_STARTED_PID" 2>/dev/null || true
  fi
}
