#pragma once
// Print jobs recorded instead of printed: every job that Printer() starts is a RecordingPrintDevice,
// and its pages stay readable after the job has ended.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/print_device.h"

// Records every job from now on; earlier recordings are forgotten. `area`, when given, is the printable area of
// an upright sheet in place of the PDF file's.
void useRecordingPrinter(QSizeF area = QSizeF());
// The printable area of an upright A4 sheet on a printer of wider margins than the PDF file's (about an inch
// at top and bottom): printouts that place their own page breaks must end their pages sooner on it.
inline QSizeF shorterSheetArea() { return QSizeF(11180, 14000); }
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
// The pairs of texts of the job drawn into or against each other: their lines share height and their ink (the
// text without blanks before and after it, by the fixed metric) leaves less than a screen pixel (15 twips)
// between them. One line each; empty when every text stands clear.
QStringList touchingTexts(const PrintRecording& job);
// What a reader of the job gets wrong, one line each; empty when it reads right:
// - a text under 7 points;
// - a word that holds two figures (a second decimal point, or a comma after the decimals): texts of one line
//   whose ink leaves less than a fifth of their type's size between them read as one word, as a PDF reader
//   joins them;
// - a text of a ruled table (between its first and its last rule on the page, the rules being the lines drawn
//   and the texts of "─" only) whose ink passes the table's outermost rules;
// - anything outside the printable area (in a PDF file, nearer the paper's edge than 18 points).
QStringList readingFaults(const PrintRecording& job);
// Fails the test with the reading faults of every job recorded so far.
void expectRecordingsReadable();

// Fails the test for every text or rule of every job recorded so far that lies outside the printable area.
void expectRecordingsInsideThePrintableArea();

// An amount as printed ("1,234.56", "-80.00", "189,056.70(借)"): its value, the credit mark negative.
double printedAmount(const QString& text);

// Every printed row of the job, page by page from top to bottom, as the row reads on paper (rowText).
struct PrintedRow {
  int page = 0;  // 0-based
  double y = 0;
  QString text;
  std::vector<RecordedText> texts;  // left to right
  int job = 0;  // 0-based, among the jobs recorded (printedRowsOfAllJobs)

  // The text placed at x, blanks around it dropped; empty when none starts there.
  QString at(double x) const;
  // The amount placed at x (printedAmount), 0 when nothing is.
  double amountAt(double x) const { return printedAmount(at(x)); }
};
std::vector<PrintedRow> printedRows(const PrintRecording& job);
// The rows of every job recorded so far, job after job.
std::vector<PrintedRow> printedRowsOfAllJobs();
// Fails the test for each key that is not printed in exactly one row of the job (a row holds a key when
// its text contains it), naming the rows where it was found.
void expectEachRowOnce(const PrintRecording& job, const QStringList& keys);
void expectEachRowOnce(const std::vector<PrintedRow>& rows, const QStringList& keys, const std::string& what);

// A printout that runs over several sheets, as one case of a module's table: how its data is laid down,
// how it is printed, the key of each data row (a text no other row contains) and the check of its printed
// totals against its printed rows.
template <class Fixture>
struct PrintoutCase {
  std::string name;  // letters and digits, a test's name
  std::function<void(Fixture&)> fill;
  std::function<void(Fixture&)> print;
  QStringList keys;
  std::function<void(const std::vector<PrintedRow>&)> totals;
  int sheets = 3;  // at least
};
template <class Fixture>
void PrintTo(const PrintoutCase<Fixture>& c, std::ostream* out) {
  *out << c.name;
}

// The jobs recorded so far taken as one printout: every job ended, at least `sheets` sheets in all, each
// key in exactly one row, nothing outside the printable area; then `totals` over the rows of all jobs.
void expectWholePrintout(int sheets, const QStringList& keys,
                         const std::function<void(const std::vector<PrintedRow>&)>& totals);
// Runs a case of a module's table on the fixture.
template <class Fixture>
void runPrintoutCase(std::type_identity_t<Fixture>& fixture, const PrintoutCase<Fixture>& c) {
  c.fill(fixture);
  c.print(fixture);
  expectWholePrintout(c.sheets, c.keys, c.totals);
}
// For a ruled table with a total row: the amounts placed at each of `columns` in the data rows (`isData`)
// add up to the amount at that column in the next total row (`isTotal`), "(贷)" amounts taken off; each
// total row is checked against the data rows since the one before, and there must be one.
void expectColumnTotals(const std::vector<PrintedRow>& rows, const std::function<bool(const PrintedRow&)>& isData,
                        const std::function<bool(const PrintedRow&)>& isTotal, const std::vector<double>& columns);
// Keys numbered from 1 to n: the prefix and the number in `digits` digits ("摘0007"), so that none
// contains another.
QStringList numberedKeys(const QString& prefix, int n, int digits = 4);
QString numberedKey(const QString& prefix, int i, int digits = 4);

// What every printout of many rows must keep: at least `sheets` sheets, each key in exactly one row, and
// nothing outside the printable area.
void expectEveryRowOnceInside(const PrintRecording& job, const QStringList& keys, int sheets);

// Fails the test for each page of a printout that places its own page breaks that does not carry `head`
// (its title): a sheet without it was begun by the device, not by the printout.
void expectHeadOnEveryPage(const PrintRecording& job, const QString& head);

// The amount a printed row shows in a column of figures, the column known by where its figures end: a figure
// right-aligned in its width ends at the column's right edge `right` (twips). 0 when the row shows none there.
double amountEndingAt(const PrintRecording& job, const PrintedRow& row, double right);
// Fails the test for each column (by its right edge) whose amounts in the rows that `isDataRow` picks do not
// add up, to the cent, to the amount of the one row that begins with `totalLabel`.
void expectColumnsAddUp(const PrintRecording& job, const std::vector<double>& rights,
                        const std::function<bool(const PrintedRow&)>& isDataRow, const QString& totalLabel);
