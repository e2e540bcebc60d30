// The printer's layout (positions, line advance, tab columns, the foot of the page, lazy pages),
// the print job of the reports, and the paper backend writing PDF files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/print_device.h"
#include "support/pdf_reader.h"
#include "support/recorded_print.h"

namespace {

QString texts(const RecordedPage& page) {
  QStringList l;
  for (const RecordedText& t : page.texts) l << t.text;
  return l.join(QLatin1Char('|'));
}

}  // namespace

TEST(PrintLayout, PagesAreBegunOnlyWhenSomethingIsDrawnOnThem) {
  RecordingPrintDevice p(QStringLiteral("科目表"));
  p.printLine(QStringLiteral("第一页"));
  p.newPage();
  p.newPage();  // nothing between two new pages: no empty sheet
  p.line(0, 100, 500, 100);
  p.printLine(QStringLiteral("第二页"));
  p.newPage();
  p.endDoc();

  const PrintRecording& r = p.recording();
  ASSERT_EQ(r.pageCount(), 2);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(texts(r.page(0)), QStringLiteral("第一页"));
  EXPECT_EQ(texts(r.page(1)), QStringLiteral("第二页"));
  EXPECT_EQ(r.page(1).lines.size(), 1u);
  // A new page starts at the top-left corner.
  EXPECT_EQ(r.page(1).texts[0].x, 0);
  EXPECT_EQ(r.page(1).texts[0].y, 0);

  // Output after the end of the document goes nowhere.
  p.printLine(QStringLiteral("迟到"));
  EXPECT_EQ(r.pageCount(), 2);

  RecordingPrintDevice empty;
  empty.printLine();
  empty.newPage();
  empty.endDoc();
  EXPECT_EQ(empty.recording().pageCount(), 0);
}

TEST(PrintLayout, TextGoesToThePrintPositionAndMovesIt) {
  RecordingPrintDevice p;
  p.setFontName(QStringLiteral("宋体"));
  p.setFontBold(true);
  p.setFontSize(16);
  p.setCurrentX(4660);
  p.setCurrentY(840);
  p.printLine(QStringLiteral("记 账 凭 证"));
  EXPECT_EQ(p.currentX(), 0);
  EXPECT_EQ(p.currentY(), 840 + 320);  // one 16-point line

  p.setFontBold(false);
  p.setFontSize(9);
  p.setCurrentX(1080);
  p.setCurrentY(1840);
  p.print(QStringLiteral("编制单位:"));  // 4 full-width + 1 half-width = 9 columns
  p.print(QStringLiteral("X"));
  EXPECT_EQ(p.currentY(), 1840);

  const RecordedPage& page = p.pages().at(0);
  const RecordedText* title = page.findText(QStringLiteral("记 账 凭 证"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 4660);
  EXPECT_EQ(title->y, 840);
  EXPECT_EQ(title->fontName, QStringLiteral("宋体"));
  EXPECT_EQ(title->fontSize, 16);
  EXPECT_TRUE(title->bold);
  const RecordedText* x = page.findText(QStringLiteral("X"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->x, 1080 + 9 * 90);
  EXPECT_FALSE(x->bold);
  EXPECT_EQ(x->fontSize, 9);
}

TEST(PrintLayout, TextSizeFollowsTheFixedMetric) {
  struct Case {
    const char* text;
    double size;
    double width;
  };
  const Case cases[] = {
      {"", 9, 0},          {"abc 1", 9, 450},         {"合计", 9, 360},  {"　", 9, 180},  // ideographic space
      {"─", 9, 180},       {"凭证编号:", 16, 9 * 160}, {"1,234.00", 10.5, 8 * 105},
  };
  RecordingPrintDevice p;
  for (const Case& c : cases) {
    p.setFontSize(c.size);
    EXPECT_EQ(p.textWidth(QString::fromUtf8(c.text)), c.width) << c.text;
  }
}

TEST(PrintLayout, TabColumnLeftOfThePrintPositionIsTakenOnTheNextLine) {
  struct Case {
    double x;
    int column;
    double expectX;
    double expectY;
  };
  const Case cases[] = {
      {0, 1, 0, 1000},          // column 1 at the start of the line: stays
      {0, 12, 990, 1000},       // to the right: same line
      {990, 12, 990, 1000},     // already there: stays
      {991, 12, 990, 1180},     // just past it: next line, one 9-point line further down
      {10400, 12, 990, 1180},   // the voucher's signature line after the capitals row
      {500, 0, 0, 1180},        // a column below 1 counts as column 1
  };
  for (const Case& c : cases) {
    RecordingPrintDevice p;
    p.setCurrentX(c.x);
    p.setCurrentY(1000);
    p.tab(c.column);
    EXPECT_EQ(p.currentX(), c.expectX) << c.x << " tab " << c.column;
    EXPECT_EQ(p.currentY(), c.expectY) << c.x << " tab " << c.column;
  }

  // Columns count in half-width characters of the current font.
  RecordingPrintDevice p;
  p.setFontSize(16);
  p.tab(25);
  EXPECT_EQ(p.currentX(), 24 * 160);
}

TEST(PrintLayout, ARowOfTabColumnsPrintsWhereTheColumnsStart) {
  RecordingPrintDevice p;
  p.setCurrentX(1100);
  p.setCurrentY(4040);
  p.print(QStringLiteral(" 大写金额："));  // the line is left open
  p.tab(12);
  p.print(QStringLiteral(" 主管：") + QStringLiteral("张三"));
  p.tab(33);
  p.print(QStringLiteral("审核："));
  p.tab(98);
  p.print(QStringLiteral("附件"));
  p.print(QStringLiteral(" 3 "));
  p.printLine(QStringLiteral("张"));

  const RecordedPage& page = p.pages().at(0);
  const double y = 4040 + 180;
  EXPECT_EQ(page.rowText(y), QString(11, QLatin1Char(' ')) + QStringLiteral(" 主管：张三") + QString(32 - 22, QLatin1Char(' ')) +
                                 QStringLiteral("审核：") + QString(97 - 38, QLatin1Char(' ')) +
                                 QStringLiteral("附件 3 张"));
  const RecordedText* number = page.findText(QStringLiteral(" 3 "));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->x, 97 * 90 + 4 * 90);
  EXPECT_EQ(page.findText(QStringLiteral("张"))->x, 97 * 90 + 7 * 90);
}

TEST(PrintLayout, ALineThatWouldPassTheFootOfThePageGoesToANewPage) {
  // The foot is the printable area's: A4 less a quarter inch above and below, 16 120 twips. 9-point lines
  // are 180 twips: 89 fit, the 90th starts the next page.
  RecordingPrintDevice p;
  EXPECT_EQ(p.pageFoot(), 16120);
  EXPECT_EQ(p.pageRight(), 11180);
  for (int i = 1; i <= 100; ++i) {
    p.tab(6);
    p.printLine(QString::number(i));
  }
  p.newPage();
  p.endDoc();
  ASSERT_EQ(p.recording().pageCount(), 2);
  const RecordedPage& first = p.recording().page(0);
  const RecordedPage& second = p.recording().page(1);
  ASSERT_EQ(first.texts.size(), 89u);
  EXPECT_EQ(first.texts.back().y, 88 * 180);
  ASSERT_EQ(second.texts.size(), 11u);
  EXPECT_EQ(second.texts[0].text, QStringLiteral("90"));
  EXPECT_EQ(second.texts[0].y, 0);
  EXPECT_EQ(second.texts[0].x, 5 * 90);  // the column is kept
  EXPECT_EQ(second.texts[1].y, 180);

  // Across the sheet the foot is the short side's.
  RecordingPrintDevice across;
  across.setLandscape(true);
  EXPECT_EQ(across.pageFoot(), 11180);
  EXPECT_EQ(across.pageRight(), 16120);

  // A line that just fits stays; the rest of an open line follows its start onto the new page.
  RecordingPrintDevice q;
  q.setCurrentY(q.pageFoot() - 180);
  q.printLine(QStringLiteral("最后一行"));
  q.print(QStringLiteral("甲"));
  q.print(QStringLiteral("乙"));
  ASSERT_EQ(q.recording().pageCount(), 2);
  EXPECT_EQ(q.recording().page(0).texts[0].y, q.pageFoot() - 180);
  EXPECT_EQ(q.recording().page(1).rowText(0), QStringLiteral("甲乙"));
}

TEST(PrintLayout, LinesAreRecordedAndLeaveThePrintPosition) {
  RecordingPrintDevice p;
  p.setCurrentX(1080);
  p.setCurrentY(2260);
  p.line(1055, 2100, 10400, 2100);
  p.setDrawWidth(2);
  p.setDrawStyle(LineStyle::Dash);
  p.line(3300, 2100, 3300, 2520);
  p.line(1055, 2520, 10400, 2520, 1, LineStyle::Dot);
  EXPECT_EQ(p.currentX(), 1080);
  EXPECT_EQ(p.currentY(), 2260);

  const auto& lines = p.pages().at(0).lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].x1, 1055);
  EXPECT_EQ(lines[0].y1, 2100);
  EXPECT_EQ(lines[0].x2, 10400);
  EXPECT_EQ(lines[0].y2, 2100);
  EXPECT_EQ(lines[0].width, 1);
  EXPECT_EQ(lines[0].style, LineStyle::Solid);
  EXPECT_EQ(lines[1].width, 2);
  EXPECT_EQ(lines[1].style, LineStyle::Dash);
  EXPECT_EQ(lines[2].style, LineStyle::Dot);
}

TEST(PrintLayout, NumbersAndCharactersSideBySide) {
  // The date of the voucher's header.
  RecordingPrintDevice p;
  p.setCurrentX(4720);
  p.print(QStringLiteral(" 2008 "));
  p.print(QStringLiteral("年"));
  p.print(QStringLiteral(" 3 "));
  p.print(QStringLiteral("月"));
  EXPECT_EQ(p.pages().at(0).rowText(0), QString(4720 / 90, QLatin1Char(' ')) + QStringLiteral(" 2008 年 3 月"));
  EXPECT_EQ(p.currentX(), 4720 + 13 * 90);
}

TEST(PrintJob, EachJobIsCreatedOnFirstUseAndEndsWithEndDoc) {
  RecordingPrinterScope recording;
  setPrintJobName(QStringLiteral("科目表"));
  EXPECT_EQ(lastRecording(), nullptr);  // nothing started yet

  PrintDevice& first = Printer();
  EXPECT_EQ(&Printer(), &first);  // the same job until it ends
  first.printLine(QStringLiteral("甲"));
  first.newPage();
  Printer().printLine(QStringLiteral("乙"));
  Printer().newPage();
  Printer().endDoc();
  ASSERT_EQ(recordings().size(), 1u);
  EXPECT_EQ(lastRecording()->jobName, QStringLiteral("科目表"));
  EXPECT_EQ(lastRecording()->pageCount(), 2);
  EXPECT_TRUE(lastRecording()->ended);

  setPrintJobName(QStringLiteral("凭证"));
  Printer().printLine(QStringLiteral("丙"));
  Printer().endDoc();
  ASSERT_EQ(recordings().size(), 2u);
  EXPECT_EQ(lastRecording()->jobName, QStringLiteral("凭证"));
  EXPECT_EQ(texts(lastRecording()->page(0)), QStringLiteral("丙"));
  EXPECT_EQ(recordings()[0]->pageCount(), 2);  // the earlier job is kept as it was
}

// The start of a PDF file's name: the job's name whole, what a file name cannot hold made "_", blanks and
// dots at its ends left out.
TEST(PrintJob, FileNamesKeepTheWholeNameMadeSafe) {
  const std::pair<const char*, const char*> table[] = {
      {"工资总表-二级表", "工资总表-二级表"},
      {"固定资产台账-使用部门-临江市第一中心小学校办工厂", "固定资产台账-使用部门-临江市第一中心小学校办工厂"},
      {"明细表-A/B:C*D?\"E<F>G|H\\I", "明细表-A_B_C_D__E_F_G_H_I"},
      {"凭证-记\t1\n号", "凭证-记_1_号"},
      {" ..总分类账 .. ", "总分类账"},
      {"", "打印"},
      {" . ", "打印"},
  };
  for (const auto& [job, base] : table) EXPECT_EQ(fileBaseName(QString::fromUtf8(job)), QString::fromUtf8(base)) << job;
}

// The paper backend, on a machine without a default printer: a PDF file in the current directory.
class QtPrintDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
    oldCwd_ = QDir::currentPath();
    ASSERT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override {
    if (!oldCwd_.isEmpty()) QDir::setCurrent(oldCwd_);
  }
  static QStringList files() { return QDir::current().entryList(QDir::Files, QDir::Name); }
  static QByteArray read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QString oldCwd_;
};

TEST_F(QtPrintDeviceTest, AJobThatPrintsNothingLeavesNoFile) {
  QtPrintDevice p(QStringLiteral("凭证"));
  p.printLine();
  p.newPage();
  p.endDoc();
  EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
}

TEST_F(QtPrintDeviceTest, EachJobWritesANewFileNamedAfterTheReport) {
  {
    QFile existing(QStringLiteral("凭证-1.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
  }
  QStringList noticed;
  setPrintedToFileNotice([&](const QString& path) { noticed << QFileInfo(path).fileName(); });
  for (int job = 0; job < 2; ++job) {
    QtPrintDevice p(QStringLiteral("凭证"));
    p.setFontSize(16);
    p.setFontBold(true);
    p.setCurrentX(4660);
    p.setCurrentY(840);
    p.printLine(QStringLiteral("记账凭证"));
    p.setFontSize(9);
    p.setFontBold(false);
    p.line(1055, 2100, 10400, 2100);
    p.setCurrentX(1080);
    p.setCurrentY(2260);
    p.printLine(QStringLiteral("编制单位:测试单位 1,234.00"));
    p.newPage();
    p.printLine(QStringLiteral("借方合计"));
    p.newPage();
    p.endDoc();
  }
  setPrintedToFileNotice(nullptr);
  EXPECT_EQ(noticed, QStringList({QStringLiteral("凭证-2.pdf"), QStringLiteral("凭证-3.pdf")}));
  EXPECT_EQ(files(), QStringList({QStringLiteral("凭证-1.pdf"), QStringLiteral("凭证-2.pdf"), QStringLiteral("凭证-3.pdf")}));
  EXPECT_EQ(read(QStringLiteral("凭证-1.pdf")), QByteArray("keep"));

  const QByteArray pdf = read(QStringLiteral("凭证-2.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(pdf.contains("UMing")) << "the Ming face is embedded";

  // Each text is one run: a reader finds the words and amounts as printed.
  const QString text = pdfText(QStringLiteral("凭证-2.pdf"));
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2) << text.toStdString();  // no empty sheet at the end
  EXPECT_TRUE(pages[0].contains(QStringLiteral("记账凭证"))) << text.toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("编制单位:测试单位"))) << text.toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,234.00"))) << text.toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("借方合计"))) << text.toStdString();

  // Positions count from the printable area's corner, and a text's cell has its top at the print position.
  const std::vector<PdfWord> words = pdfWords(QStringLiteral("凭证-2.pdf"));
  const PdfWord* unit = findWord(words, QStringLiteral("编制单位:测试单位"));
  ASSERT_NE(unit, nullptr);
  EXPECT_NEAR(unit->xMin, twipsOnPaper(1080), 0.1);
  EXPECT_NEAR(unit->xMax, twipsOnPaper(1080 + 17 * 90), 0.1);  // as wide as its columns
  EXPECT_NEAR(unit->yMin, twipsOnPaper(2260), 0.5);
  EXPECT_LT(unit->yMax, twipsOnPaper(2260 + 9 * 20 * 1.06));
}

TEST_F(QtPrintDeviceTest, TheJobsOfOnePrintCommandShareOneFileNamedAfterTheCommand) {
  QStringList noticed;
  setPrintedToFileNotice([&](const QString& path) { noticed << QFileInfo(path).fileName(); });
  {
    PrintCommand command(QStringLiteral("明细账"));
    for (const QString& code : {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}) {
      QtPrintDevice p(QStringLiteral("明细账 ") + code);
      p.setLandscape(code == QStringLiteral("102"));
      p.printLine(QStringLiteral("账户 ") + code);
      p.newPage();
      p.endDoc();
    }
    EXPECT_TRUE(noticed.isEmpty());  // the file is written when the command ends
  }
  setPrintedToFileNotice(nullptr);
  EXPECT_EQ(noticed, QStringList({QStringLiteral("明细账-1.pdf")}));
  EXPECT_EQ(files(), QStringList({QStringLiteral("明细账-1.pdf")}));
  const QStringList pages = pdfText(QStringLiteral("明细账-1.pdf")).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pages[i].contains(QStringLiteral("账户 10%1").arg(i + 1))) << i;
  // Each job's sheets lie as the job asked.
  for (int i = 0; i < 3; ++i) {
    const QImage sheet = pdfPage(QStringLiteral("明细账-1.pdf"), i);
    EXPECT_EQ(sheet.width() > sheet.height(), i == 1) << i;
  }
}
