// The help text 使用说明 of vorn6: shown, printed, and carried over a page foot.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>

#include "app/login_window.h"
#include "app/main_window.h"
#include "platform/print_device.h"
#include "support/app_fixture.h"
#include "support/pdf_reader.h"
#include "support/recorded_print.h"
#include "support/window_driver.h"
#include "vouchers/category_window.h"
#include "vouchers/help_text.h"

namespace {

class HelpTextTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    newRun();
    drive::click(vorn1().an1);
  }
  // Every text printed, page after page.
  static std::vector<RecordedText> allTexts(const PrintRecording& rec) {
    std::vector<RecordedText> out;
    for (int p = 0; p < rec.pageCount(); ++p)
      for (const RecordedText& t : rec.texts(p)) out.push_back(t);
    return out;
  }
};

TEST_F(HelpTextTest, HelpShowsItsLinesBeforeTheStartMonthAndLeavesToTheMainWindow) {
  drive::trigger(&vorn2(), "cd155");
  CategoryWindow& w = vorn6();
  ASSERT_EQ(visibleWindow(), &w);
  EXPECT_TRUE(w.Fm1->isVisible());
  ASSERT_EQ(w.Li1->count(), 77);
  const QStringList& lines = helpTextLines();
  for (int i = 0; i < 77; ++i) EXPECT_EQ(w.Li1->item(i)->text(), lines[i]) << i + 1;
  struct Quoted {
    int line;
    QString text;
  } quoted[] = {
      {1, "   "},
      {2, QStringLiteral("　　    使用说明：")},
      {3, QString(11, QChar(0x3000))},
      {7, QStringLiteral("    二、系统密码,进入后由用户自行设置。")},
      {10, QStringLiteral("    五、会计账务管理：")},
      {31, QStringLiteral("        ⑥ 凭证摘要栏键入小数点可以复制上行摘要。")},
      {33, QStringLiteral("    七、进销存管理：")},
      {46, QStringLiteral("    八、工资管理：")},
      {50, QStringLiteral("             所得＝基准金额÷定义月工数或权数×个人实际月工数或权数×计算系数")},
      {57, QStringLiteral("    九、可随时查看或打印以前年度的账表(从使用本软件开始)。")},
      {63, "    "},
      {64, QString(3, QChar(0x3000))},
      {65, QStringLiteral("              软件特点")},
      {66, "    "},
  };
  for (const Quoted& q : quoted) EXPECT_EQ(lines[q.line - 1], q.text) << q.line;
  // The numbered points and paragraphs stand where their sections put them.
  EXPECT_TRUE(lines[10].startsWith(QStringLiteral("        ①")));
  EXPECT_TRUE(lines[33].startsWith(QStringLiteral("        ①")));
  EXPECT_TRUE(lines[46].startsWith(QStringLiteral("        ①")));
  EXPECT_TRUE(lines[57].startsWith(QStringLiteral("    十、")));
  EXPECT_TRUE(lines[60].startsWith(QStringLiteral("    十一、")));
  EXPECT_TRUE(lines[66].startsWith(QStringLiteral("    1、")));
  EXPECT_TRUE(lines[74].startsWith(QStringLiteral("    5、")));

  drive::click(w.an1);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_FALSE(w.Fm1->isVisible());
}

TEST_F(HelpTextTest, PrintIsAnEmptyLineThenTheLinesAfterTheFirstWithTitleAndHeadingBold) {
  drive::trigger(&vorn2(), "cd155");
  dialogs->expectAsk("确实要打印吗？", Answer::No);
  drive::click(vorn6().an2);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("使用说明"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);

  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(vorn6().an2);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  EXPECT_TRUE(rec->ended);
  const std::vector<RecordedText> texts = allTexts(*rec);
  const QStringList& lines = helpTextLines();
  ASSERT_EQ(texts.size(), 76u);
  EXPECT_GT(texts[0].y, 0) << "an empty line comes first";
  for (int k = 2; k <= 77; ++k) {
    const RecordedText& t = texts[size_t(k - 2)];
    EXPECT_EQ(t.text, lines[k - 1]) << k;
    EXPECT_EQ(t.x, 0) << k;
    EXPECT_EQ(t.fontName, QStringLiteral("宋体")) << k;
    const bool emphasised = k == 2 || k == 65;
    EXPECT_EQ(t.bold, emphasised) << k;
    EXPECT_EQ(t.fontSize, emphasised ? 11 : 10) << k;
    EXPECT_FALSE(t.italic) << k;
    if (k > 2) {
      EXPECT_GT(t.y, texts[size_t(k - 3)].y) << "one printed line each: " << k;
    }
  }
}

TEST_F(HelpTextTest, OnPaperTheTextReadsAsPrintedAndTheWindowSaysWhereItWent) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  drive::trigger(&vorn2(), "cd155");
  useRealPrinter();
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(vorn6().an2);
  ASSERT_TRUE(QFile::exists(QStringLiteral("使用说明-1.pdf")));
  auto* status = vorn6().findChild<QLabel*>(QStringLiteral("statusLine"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), QStringLiteral("未安装打印机，已打印到文件：使用说明-1.pdf"));
  // Every printed line comes back as printed, ideographs shared with radicals included.
  const QString text = pdfText(QStringLiteral("使用说明-1.pdf"));
  for (int k = 2; k <= 77; ++k) {
    const QString line = helpTextLines()[k - 1].trimmed();
    if (line.isEmpty()) continue;
    EXPECT_TRUE(text.contains(line.split(QLatin1Char(' '), Qt::SkipEmptyParts).first())) << k;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("账户")));
}

TEST_F(HelpTextTest, LinesPastThePageFootContinueAtTheTopOfTheNextPage) {
  RecordingPrintDevice device;
  device.setCurrentY(device.pageFoot() - 10 * 200);  // room for a few lines only
  printHelpText(device);
  const PrintRecording& rec = device.recording();
  ASSERT_EQ(rec.pageCount(), 2);
  const std::vector<RecordedText> texts = allTexts(rec);
  ASSERT_EQ(texts.size(), 76u);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].text, helpTextLines()[qsizetype(i) + 1]) << i + 2;
  for (const RecordedText& t : rec.texts(0)) EXPECT_LE(t.y + t.fontSize * 20, device.pageFoot()) << t.text.toStdString();
  const std::vector<RecordedText> second = rec.texts(1);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front().y, 0);
  EXPECT_EQ(int(rec.texts(0).size() + second.size()), 76);
}

}  // namespace
