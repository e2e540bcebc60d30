#include "support/recorded_print.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <cmath>

namespace {
std::vector<std::shared_ptr<const PrintRecording>>& store() {
  static std::vector<std::shared_ptr<const PrintRecording>> s;
  return s;
}

// A recording device whose sheets have a printable area of their own.
class SheetRecordingDevice : public RecordingPrintDevice {
 public:
  SheetRecordingDevice(const QString& jobName, QSizeF upright) : RecordingPrintDevice(jobName), upright_(upright) {}

 protected:
  QSizeF printableSize(bool landscape) const override { return landscape ? upright_.transposed() : upright_; }

 private:
  QSizeF upright_;
};
}  // namespace

void useRecordingPrinter(QSizeF area) {
  store().clear();
  setPrintDeviceFactory([area](const QString& jobName) {
    std::unique_ptr<RecordingPrintDevice> device = area.isEmpty()
                                                       ? std::make_unique<RecordingPrintDevice>(jobName)
                                                       : std::make_unique<SheetRecordingDevice>(jobName, area);
    store().push_back(device->sharedRecording());
    return std::unique_ptr<PrintDevice>(std::move(device));
  });
}

void useRealPrinter() { setPrintDeviceFactory({}); }

const std::vector<std::shared_ptr<const PrintRecording>>& recordings() { return store(); }

const PrintRecording* lastRecording() { return store().empty() ? nullptr : store().back().get(); }

QStringList outsideThePrintableArea(const PrintRecording& job) {
  QStringList out;
  constexpr double Slack = 0.5;  // twips of rounding
  for (int i = 0; i < job.pageCount(); ++i) {
    const RecordedPage& page = job.page(i);
    for (const RecordedText& t : page.texts) {
      const double right = t.x + PrintDevice::widthOf(t.text, t.fontSize), foot = t.y + t.fontSize * 20;
      if (t.x < -Slack || t.y < -Slack || right > job.pageRight + Slack || foot > job.pageFoot + Slack)
        out << QStringLiteral("page %1: \"%2\" at (%3, %4) reaches (%5, %6) of (%7, %8)")
                   .arg(i + 1).arg(t.text).arg(t.x).arg(t.y).arg(right).arg(foot).arg(job.pageRight).arg(job.pageFoot);
    }
    for (const RecordedLine& l : page.lines)
      if (std::min(l.x1, l.x2) < -Slack || std::min(l.y1, l.y2) < -Slack ||
          std::max(l.x1, l.x2) > job.pageRight + Slack || std::max(l.y1, l.y2) > job.pageFoot + Slack)
        out << QStringLiteral("page %1: rule (%2, %3)-(%4, %5) of (%6, %7)")
                   .arg(i + 1).arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2).arg(job.pageRight).arg(job.pageFoot);
  }
  return out;
}

QStringList touchingTexts(const PrintRecording& job) {
  constexpr double Gap = 15;
  struct Ink {
    double left, right, top, bottom;
    const RecordedText* t;
  };
  QStringList out;
  for (int i = 0; i < job.pageCount(); ++i) {
    std::vector<Ink> inks;
    for (const RecordedText& t : job.page(i).texts) {
      const QString inked = t.text.trimmed();
      if (inked.isEmpty()) continue;
      const qsizetype before = t.text.indexOf(inked);
      const double left = t.x + PrintDevice::widthOf(t.text.left(before), t.fontSize);
      inks.push_back({left, left + PrintDevice::widthOf(inked, t.fontSize), t.y, t.y + t.fontSize * 20, &t});
    }
    for (size_t a = 0; a < inks.size(); ++a)
      for (size_t b = a + 1; b < inks.size(); ++b) {
        const Ink &p = inks[a], &q = inks[b];
        if (std::min(p.bottom, q.bottom) <= std::max(p.top, q.top)) continue;  // lines apart
        if (p.right + Gap <= q.left || q.right + Gap <= p.left) continue;
        out << QStringLiteral("page %1: \"%2\" at (%3, %4) and \"%5\" at (%6, %7)")
                   .arg(i + 1).arg(p.t->text).arg(p.t->x).arg(p.t->y).arg(q.t->text).arg(q.t->x).arg(q.t->y);
      }
  }
  return out;
}

namespace {

// The ink of a text: the text without blanks before and after it, from left to right by the fixed metric.
struct InkRun {
  double left, right;
  QString text;
  double size;
};

// The blank-separated runs of a text, each with its extent.
void addRuns(const RecordedText& t, std::vector<InkRun>& out) {
  qsizetype i = 0;
  const qsizetype n = t.text.size();
  while (i < n) {
    while (i < n && t.text[i].isSpace()) ++i;
    if (i == n) break;
    qsizetype j = i;
    while (j < n && !t.text[j].isSpace()) ++j;
    const double left = t.x + PrintDevice::widthOf(t.text.left(i), t.fontSize);
    const QString run = t.text.mid(i, j - i);
    out.push_back({left, left + PrintDevice::widthOf(run, t.fontSize), run, t.fontSize});
    i = j;
  }
}

bool isRuleText(const QString& text) {
  const QString inked = text.trimmed();
  if (inked.isEmpty()) return false;
  for (QChar c : inked)
    if (c != QChar(0x2500) && c != QChar(0x2501) && c != QChar(0x2550)) return false;
  return true;
}

// A word read as two figures: after a decimal point between digits, a second one or a comma between digits.
// A date ("2008.12.31", "2008.5") is one word.
bool holdsTwoFigures(const QString& word) {
  static const QRegularExpression date(QStringLiteral("^\\d{4}\\.\\d{1,2}(\\.\\d{1,2})?$"));
  if (date.match(word).hasMatch()) return false;
  auto betweenDigits = [&word](qsizetype at) {
    return at > 0 && at + 1 < word.size() && word[at - 1].isDigit() && word[at + 1].isDigit();
  };
  bool point = false;
  for (qsizetype k = 0; k < word.size(); ++k) {
    const bool mark = word[k] == QLatin1Char('.') || word[k] == QLatin1Char(',');
    if (!mark || !betweenDigits(k)) continue;
    if (point) return true;
    point = word[k] == QLatin1Char('.');
  }
  return false;
}

}  // namespace

QStringList readingFaults(const PrintRecording& job) {
  QStringList out = outsideThePrintableArea(job);
  constexpr double Slack = 0.5;
  for (int i = 0; i < job.pageCount(); ++i) {
    const RecordedPage& page = job.page(i);
    // The table's rules: their extent across and the first and last of them down the page.
    double ruleLeft = 1e18, ruleRight = -1e18, ruleTop = 1e18, ruleFoot = -1e18;
    auto takeRule = [&](double x1, double x2, double y1, double y2) {
      ruleLeft = std::min({ruleLeft, x1, x2});
      ruleRight = std::max({ruleRight, x1, x2});
      ruleTop = std::min({ruleTop, y1, y2});
      ruleFoot = std::max({ruleFoot, y1, y2});
    };
    for (const RecordedLine& l : page.lines) takeRule(l.x1, l.x2, l.y1, l.y2);
    std::map<double, std::vector<InkRun>> lines;  // by the top of the text
    for (const RecordedText& t : page.texts) {
      if (t.text.trimmed().isEmpty()) continue;
      if (t.fontSize < 7 - 1e-9)
        out << QStringLiteral("page %1: \"%2\" in %3 pt").arg(i + 1).arg(t.text).arg(t.fontSize);
      if (isRuleText(t.text)) {
        std::vector<InkRun> runs;
        addRuns(t, runs);
        const double middle = t.y + t.fontSize * 10;
        takeRule(runs.front().left, runs.back().right, middle, middle);
        continue;
      }
      addRuns(t, lines[t.y]);
    }
    for (auto& [y, runs] : lines) {
      std::sort(runs.begin(), runs.end(), [](const InkRun& a, const InkRun& b) { return a.left < b.left; });
      // Words as a reader joins the runs.
      auto check = [&](const QString& word) {
        if (holdsTwoFigures(word))
          out << QStringLiteral("page %1: \"%2\" reads as one word at y %3").arg(i + 1).arg(word).arg(y);
      };
      QString word;
      for (size_t k = 0; k < runs.size(); ++k) {
        if (k > 0 && runs[k].left - runs[k - 1].right < std::min(runs[k].size, runs[k - 1].size) * 4) {
          word += runs[k].text;
          continue;
        }
        if (k > 0) check(word);
        word = runs[k].text;
      }
      check(word);
      if (ruleRight < ruleLeft || y < ruleTop - Slack || y > ruleFoot + Slack) continue;
      for (const InkRun& r : runs)
        if (r.left < ruleLeft - Slack || r.right > ruleRight + Slack)
          out << QStringLiteral("page %1: \"%2\" at y %3 passes the rules (%4 .. %5 against %6 .. %7)")
                     .arg(i + 1).arg(r.text).arg(y).arg(r.left).arg(r.right).arg(ruleLeft).arg(ruleRight);
    }
  }
  return out;
}

void expectRecordingsReadable() {
  for (const auto& job : recordings()) {
    const QStringList faults = readingFaults(*job);
    EXPECT_TRUE(faults.isEmpty()) << job->jobName.toStdString() << ": " << faults.size() << " faults\n"
                                  << faults.mid(0, 12).join('\n').toStdString();
  }
}

void expectRecordingsInsideThePrintableArea() {
  for (const auto& job : recordings()) {
    const QStringList outside = outsideThePrintableArea(*job);
    if (!outside.isEmpty())
      ADD_FAILURE() << job->jobName.toStdString() << ": " << outside.size() << " items outside the printable area, first "
                    << outside.first().toStdString();
  }
}

QString PrintedRow::at(double x) const {
  for (const RecordedText& t : texts)
    if (std::fabs(t.x - x) < 0.5) return t.text.trimmed();
  return QString();
}

std::vector<PrintedRow> printedRows(const PrintRecording& job) {
  std::vector<PrintedRow> rows;
  for (int i = 0; i < job.pageCount(); ++i)
    for (double y : job.page(i).rowTops()) rows.push_back({i, y, job.page(i).rowText(y), job.page(i).row(y)});
  return rows;
}

std::vector<PrintedRow> printedRowsOfAllJobs() {
  std::vector<PrintedRow> rows;
  for (size_t j = 0; j < recordings().size(); ++j)
    for (PrintedRow& r : printedRows(*recordings()[j])) {
      r.job = int(j);
      rows.push_back(std::move(r));
    }
  return rows;
}

void expectEachRowOnce(const std::vector<PrintedRow>& rows, const QStringList& keys, const std::string& what) {
  for (const QString& key : keys) {
    QStringList found;
    for (const PrintedRow& r : rows)
      if (r.text.contains(key))
        found << QStringLiteral("job %1 page %2 at %3: %4").arg(r.job + 1).arg(r.page + 1).arg(r.y).arg(r.text.trimmed());
    if (found.size() != 1)
      ADD_FAILURE() << what << ": \"" << key.toStdString() << "\" printed " << found.size() << " times"
                    << (found.isEmpty() ? "" : ": ") << found.join(QStringLiteral(" | ")).toStdString();
  }
}

void expectEachRowOnce(const PrintRecording& job, const QStringList& keys) {
  expectEachRowOnce(printedRows(job), keys, job.jobName.toStdString());
}

void expectWholePrintout(int sheets, const QStringList& keys,
                         const std::function<void(const std::vector<PrintedRow>&)>& totals) {
  ASSERT_FALSE(recordings().empty()) << "nothing printed";
  int pages = 0;
  for (const auto& job : recordings()) {
    EXPECT_TRUE(job->ended) << job->jobName.toStdString();
    pages += job->pageCount();
    const QStringList outside = outsideThePrintableArea(*job);
    EXPECT_TRUE(outside.isEmpty()) << job->jobName.toStdString() << ":\n" << outside.join('\n').toStdString();
  }
  EXPECT_GE(pages, sheets);
  expectRecordingsReadable();
  const std::vector<PrintedRow> rows = printedRowsOfAllJobs();
  expectEachRowOnce(rows, keys, recordings().front()->jobName.toStdString());
  if (totals) totals(rows);
}

void expectColumnTotals(const std::vector<PrintedRow>& rows, const std::function<bool(const PrintedRow&)>& isData,
                        const std::function<bool(const PrintedRow&)>& isTotal, const std::vector<double>& columns) {
  std::vector<double> sums(columns.size());
  int totals = 0;
  for (const PrintedRow& r : rows) {
    if (isTotal(r)) {
      ++totals;
      for (size_t k = 0; k < columns.size(); ++k)
        EXPECT_NEAR(r.amountAt(columns[k]), sums[k], 0.005)
            << "column at " << columns[k] << ", job " << r.job + 1 << " page " << r.page + 1 << ": "
            << r.text.trimmed().toStdString();
      sums.assign(columns.size(), 0);
    } else if (isData(r)) {
      for (size_t k = 0; k < columns.size(); ++k) sums[k] += r.amountAt(columns[k]);
    }
  }
  EXPECT_GT(totals, 0) << "no total row";
}

QString numberedKey(const QString& prefix, int i, int digits) {
  return prefix + QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0'));
}

QStringList numberedKeys(const QString& prefix, int n, int digits) {
  QStringList keys;
  for (int i = 1; i <= n; ++i) keys << numberedKey(prefix, i, digits);
  return keys;
}

double printedAmount(const QString& text) {
  QString t = text.trimmed();
  const bool credit = t.endsWith(QStringLiteral("(贷)"));
  if (credit || t.endsWith(QStringLiteral("(借)"))) t.chop(3);
  t.remove(QLatin1Char(','));
  const double v = t.trimmed().toDouble();
  return credit ? -v : v;
}

void expectEveryRowOnceInside(const PrintRecording& job, const QStringList& keys, int sheets) {
  EXPECT_GE(job.pageCount(), sheets) << job.jobName.toStdString();
  EXPECT_TRUE(job.ended) << job.jobName.toStdString();
  expectEachRowOnce(job, keys);
  const QStringList outside = outsideThePrintableArea(job);
  EXPECT_TRUE(outside.isEmpty()) << job.jobName.toStdString() << ": " << outside.size()
                                 << " items outside the printable area, first "
                                 << (outside.isEmpty() ? std::string() : outside.first().toStdString());
}

void expectHeadOnEveryPage(const PrintRecording& job, const QString& head) {
  for (int i = 0; i < job.pageCount(); ++i)
    EXPECT_NE(job.page(i).findText(head), nullptr)
        << job.jobName.toStdString() << ": page " << i + 1 << " of " << job.pageCount() << " begins with \""
        << (job.page(i).texts.empty() ? std::string() : job.page(i).texts.front().text.toStdString()) << "\"";
}

double amountEndingAt(const PrintRecording& job, const PrintedRow& row, double right) {
  for (const RecordedText& t : job.page(row.page).row(row.y))
    if (std::fabs(t.x + PrintDevice::widthOf(t.text, t.fontSize) - right) < 1 && !t.text.trimmed().isEmpty())
      return printedAmount(t.text);
  return 0;
}

void expectColumnsAddUp(const PrintRecording& job, const std::vector<double>& rights,
                        const std::function<bool(const PrintedRow&)>& isDataRow, const QString& totalLabel) {
  const std::vector<PrintedRow> rows = printedRows(job);
  const PrintedRow* total = nullptr;
  int totals = 0;
  for (const PrintedRow& r : rows)
    if (r.text.trimmed().startsWith(totalLabel)) {
      total = &r;
      ++totals;
    }
  ASSERT_EQ(totals, 1) << job.jobName.toStdString() << ": rows beginning with \"" << totalLabel.toStdString() << "\"";
  for (double right : rights) {
    long long cents = 0;
    for (const PrintedRow& r : rows)
      if (&r != total && isDataRow(r)) cents += std::llround(amountEndingAt(job, r, right) * 100);
    EXPECT_EQ(cents, std::llround(amountEndingAt(job, *total, right) * 100))
        << job.jobName.toStdString() << ": the column ending at " << right << " and its total \""
        << total->text.simplified().toStdString() << "\"";
  }
}
