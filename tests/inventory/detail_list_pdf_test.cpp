// Detail lists printed into a real PDF file, as a user without a printer gets it: a long list has every row
// on paper once, nothing outside the printable area; the purchases' list of wide figures reads its figures
// apart, within its rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <map>

#include "inventory/reports_window.h"
#include "inventory/stock_codes.h"
#include "inventory_fixture.h"
#include "support/pdf_reader.h"
#include "support/recorded_print.h"
#include "support/screen_checks.h"

namespace {

class DetailListPdfTest : public InventoryTest {
 protected:
  // The catalogue's one item.
  static void oneItem(const QString& code, const QString& name, const QString& spec, const QString& unit) {
    StockItemRecord item;
    item.StockCode = stock::storedCode(code);
    item.StockName = name;
    item.StockSpec = spec;
    item.StockUnit = unit;
    item.StockOrderLink = 1;
    writeRecord(CHM_FILE, 1, item);
    G().StockItemCount = 2;
  }
  // The receipts' list of the kind in row `kind` of the reports window's list printed into a PDF file: its name.
  QString printReceipts(int kind = 0) {
    drive::trigger(&vorn2(), QStringLiteral("cd644"));
    InventoryReportsWindow& w = vorn15();
    if (kind > 0) drive::pickRow(w.bk3, kind);
    useRealPrinter();
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    drive::click(w.dy3);
    const QStringList pdfs = QDir::current().entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_EQ(pdfs.size(), 1) << pdfs.join(' ').toStdString();
    return pdfs.value(0);
  }
};

TEST_F(DetailListPdfTest, AHundredAndFiftyRowsEachOnPaperOnceInsideTheMargins) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  constexpr int Rows = 150;
  G().InventoryYear = 2008;
  G().InventoryMonth = 5;
  for (int k = 1; k <= Rows; ++k) {
    StockItemRecord item;
    item.StockCode = stock::storedCode(QString::number(1000 + k));
    item.StockName = QStringLiteral("物品");
    item.StockOrderLink = k;
    writeRecord(CHM_FILE, k, item);
    StockDocLineRecord line;
    line.DocType = 9;  // 盘点调整
    line.DocDay = 1 + k % 28;
    line.DocNumber = QStringLiteral("%1").arg(k, 6);
    line.StockCode = item.StockCode;
    line.Quantity = 1;
    line.UnitPrice = k;
    line.LineRecordNo = k;
    writeRecord(CHD_FILE, k, line);
  }
  G().StockItemCount = G().StockDocLineCount = Rows + 1;

  const QString pdf = printReceipts(3);
  ASSERT_FALSE(pdf.isEmpty());

  // A4 in points less a quarter inch (18 points) on every side.
  constexpr double Left = 18, Top = 18, Right = 595 - 18, Foot = 842 - 18;
  std::map<QString, int> seen;
  double total = 0, printedTotal = 0;
  const int pages = int(pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size());
  for (int page = 0; page < pages; ++page) {
    const std::vector<PdfWord> words = pdfWords(pdf, page);
    for (const PdfWord& word : words) {
      EXPECT_TRUE(word.xMin >= Left - 0.5 && word.yMin >= Top - 0.5 && word.xMax <= Right + 0.5 && word.yMax <= Foot + 0.5)
          << "page " << page + 1 << ": " << word.text.toStdString() << " at " << word.xMin << "," << word.yMin << "-"
          << word.xMax << "," << word.yMax;
      ++seen[word.text];
    }
    // The amounts of the rows: the word before the stock price that ends each row holding an item code;
    // and the total's row.
    std::map<double, std::vector<const PdfWord*>> rows;
    for (const PdfWord& word : words) rows[std::round(word.yMin * 2) / 2].push_back(&word);
    for (const auto& [y, row] : rows) {
      const bool item = std::any_of(row.begin(), row.end(), [](const PdfWord* w) {
        const int code = w->text.toInt();
        return code > 1000 && code <= 1000 + Rows;
      });
      if (item) total += printedAmount(row[row.size() - 2]->text);
      if (row.front()->text == QStringLiteral("合计")) printedTotal = printedAmount(row.back()->text);
    }
  }
  EXPECT_GE(pages, 2);
  for (int k = 1; k <= Rows; ++k) EXPECT_EQ(seen[QString::number(1000 + k)], 1) << "row " << k;
  EXPECT_EQ(seen[QStringLiteral("合计")], 1);
  EXPECT_DOUBLE_EQ(total, Rows * (Rows + 1) / 2.0);
  EXPECT_DOUBLE_EQ(printedTotal, total);
}

// The purchases' list with a line of 60 000 at 1,666.66 and a tax of 17,000,000: as pdftotext reads the file,
// the price, the amount, the cost and the tax are words of their own, and the tax, its total and its head end
// within the rules ("─" words), which stay inside the printable area.
TEST_F(DetailListPdfTest, WideFiguresOfThePurchasesListReadApartWithinTheRules) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  G().InventoryYear = 2008;
  G().InventoryMonth = 5;
  oneItem(QStringLiteral("1001"), QStringLiteral("钢材"), QStringLiteral("Q235"), QStringLiteral("吨"));
  auto line = [](int n, double qty, double price, double tax) {
    StockDocLineRecord l;
    l.DocType = 1;  // 采购入库
    l.DocDay = 3;
    l.DocNumber = QStringLiteral("%1").arg(n, 6);
    l.StockCode = stock::storedCode(QStringLiteral("1001"));
    l.Quantity = qty;
    l.UnitPrice = price;
    l.TaxOrDifference = tax;
    l.LineRecordNo = n;
    writeRecord(CHD_FILE, n, l);
  };
  line(1, 60000, 1666.66, 17000000);
  line(2, 12, 1000, 2040);
  G().StockDocLineCount = 3;

  const QString pdf = printReceipts();
  ASSERT_FALSE(pdf.isEmpty());
  const std::vector<PdfWord> words = pdfWords(pdf);
  double ruleLeft = 1e9, ruleRight = -1e9;
  for (const PdfWord& word : words)
    if (word.text.startsWith(QChar(0x2500))) {
      ruleLeft = std::min(ruleLeft, word.xMin);
      ruleRight = std::max(ruleRight, word.xMax);
    }
  ASSERT_LT(ruleLeft, ruleRight) << "no rules";
  EXPECT_GE(ruleLeft, 18 - 0.5);
  EXPECT_LE(ruleRight, 595 - 18 + 0.5);
  for (const char* text : {"1,666.66", "99,999,600.00", "17000000.00", "17002040.00", "进项增值税", "2040.00",
                           "12,000.00", "100,011,600.00"}) {
    const PdfWord* word = findWord(words, QString::fromUtf8(text));
    ASSERT_NE(word, nullptr) << text << " is no word of its own";
    EXPECT_GE(word->xMin, ruleLeft - 0.5) << text;
    EXPECT_LE(word->xMax, ruleRight + 0.5) << text;
  }
}

// The widest line a purchase document takes, typed into the document: a quantity of 12 characters, its goods and fee
// together at the most, -999,999,999.99, and as wide a tax; an item of the widest name, model and unit. On screen the
// line's figures and the document's totals show whole, no text touching another; on paper the purchases' list prints
// every word apart: no two words of the page overlap.
TEST_F(DetailListPdfTest, TheWidestLineADocumentTakesShowsAndPrintsEveryFigureWholeAndApart) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  oneItem(QStringLiteral("12345678"), QStringLiteral("复印纸复印纸复印纸"), QStringLiteral("A4-80g-500张/包"), QStringLiteral("公斤"));

  InventoryWindow& w = open("cd631");
  drive::click(w.ww1);
  drive::pickRow(w.Li2, 0);  // 采购收货单
  for (const char* typed : {"5", "ABC123", "", "12345678", "-9999999.999", "99.99999", "-100.09", "-999999999.99"}) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    drive::setText(box, QString::fromUtf8(typed));
    drive::enter(box);
  }
  EXPECT_EQ(w.wa16->text(), QString());
  EXPECT_EQ(w.wa8[1]->text().trimmed(), QStringLiteral("-1,999,999,999.98"));
  EXPECT_EQ(w.wa10->text().trimmed(), QStringLiteral("-1,999,999,999.98"));
  EXPECT_EQ(w.wa29->text().trimmed(), QStringLiteral("-999999999.99"));
  screen::expectReadable(&w, QStringLiteral("cd631_widest_line"), {"wa37", "wa38"});
  drive::click(w.ah1);
  ASSERT_EQ(G().StockDocLineCount, 2);
  drive::click(w.ah4);
  dialogs->expectAsk(QStringLiteral("要处理吗？"), Answer::Yes);
  drive::trigger(&vorn2(), QStringLiteral("cd632"));  // 数据处理, which the lists wait for
  const QString pdf = printReceipts();
  ASSERT_FALSE(pdf.isEmpty());
  std::vector<PdfWord> words = pdfWords(pdf);
  std::erase_if(words, [](const PdfWord& w) { return w.text.startsWith(QChar(0x2500)); });  // the rules between rows
  const auto printed = [&](const char* text) {
    return std::count_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == QLatin1String(text); });
  };
  for (const char* figure : {"-9999999.999", "100.0000"}) EXPECT_EQ(printed(figure), 1) << figure << " is not printed whole";
  for (const char* figure : {"-999,999,899.90", "-100.09", "-999,999,999.99", "-999999999.99"})
    EXPECT_EQ(printed(figure), 2) << figure << " is not printed whole, in the line and its total";
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j) {
      const PdfWord &a = words[i], &b = words[j];
      const bool overlap = a.xMin < b.xMax - 0.01 && b.xMin < a.xMax - 0.01 && a.yMin < b.yMax - 0.01 && b.yMin < a.yMax - 0.01;
      EXPECT_FALSE(overlap) << a.text.toStdString() << " and " << b.text.toStdString() << " are printed over each other";
    }
  if (const QString folder = qEnvironmentVariable("CAIWU_PICTURES"); !folder.isEmpty())
    pdfPage(pdf, 0, 150).save(QDir(folder).filePath(QStringLiteral("cd644_widest_line.png")));
}

}  // namespace
