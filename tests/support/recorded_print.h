#pragma once
// Print jobs recorded instead of printed: every job that Printer() starts is a RecordingPrintDevice,
// and its pages stay readable after the job has ended.
#include <QString>
#include <memory>
#include <vector>

#include "platform/print_device.h"

// Records every job from now on; earlier recordings are forgotten.
void useRecordingPrinter();
// Back to the real printer; the recordings stay readable until the next useRecordingPrinter().
void useRealPrinter();

// The jobs started since useRecordingPrinter(), oldest first.
const std::vector<std::shared_ptr<const PrintRecording>>& recordings();
// The job started last, or nullptr when none was started (nothing was printed).
const PrintRecording* lastRecording();

// Records the jobs of one scope.
class RecordingPrinterScope {
 public:
  RecordingPrinterScope() { useRecordingPrinter(); }
  ~RecordingPrinterScope() { useRealPrinter(); }
  RecordingPrinterScope(const RecordingPrinterScope&) = delete;
  RecordingPrinterScope& operator=(const RecordingPrinterScope&) = delete;
};

// The texts and rules of the job that pass the printable area's right edge or foot (a text's box is its
// columns by the fixed metric and one line of its font), one line each; empty when all lie inside.
QStringList outsideThePrintableArea(const PrintRecording& job);
// Fails the test for every text or rule of every job recorded so far that lies outside the printable area.
void expectRecordingsInsideThePrintableArea();

// Every printed row of the job, page by page from top to bottom, as the row reads on paper (rowText).
struct PrintedRow {
  int page = 0;  // 0-based
  double y = 0;
  QString text;
};
std::vector<PrintedRow> printedRows(const PrintRecording& job);
// Fails the test for each key that is not printed in exactly one row of the job (a row holds a key when
// its text contains it), naming the rows where it was found.
void expectEachRowOnce(const PrintRecording& job, const QStringList& keys);
// An amount as printed ("1,234.56", "-80.00", "189,056.70(借)"): its value, the credit mark negative.
double printedAmount(const QString& text);
