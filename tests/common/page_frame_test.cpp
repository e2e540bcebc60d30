// The shared parts of the printed page: fonts, title, header line and rules.
#include <gtest/gtest.h>

#include "common/page_frame.h"
#include "platform/print_device.h"

TEST(PageFrame, TextsOfTheHeaderAndRules) {
  EXPECT_EQ(PageFrame::monthText(2008, 3), QStringLiteral("2008年3月"));
  EXPECT_EQ(PageFrame::monthText(2009, 12), QStringLiteral("2009年12月"));
  EXPECT_EQ(PageFrame::ruleText(10), QStringLiteral("─────"));
  EXPECT_EQ(PrintDevice::columns(PageFrame::ruleText(10)), 10);
  EXPECT_EQ(PrintDevice::columns(PageFrame::ruleText(9)), 8);
  EXPECT_EQ(PageFrame::ruleText(1), QString());
}

TEST(PageFrame, TitleAndRuleOnThePage) {
  RecordingPrintDevice p;
  p.setFontItalic(true);
  PageFrame::printTitle(p, QStringLiteral("科目余额表"), 25);
  PageFrame::printRule(p, 20, 5);

  const RecordedPage& page = p.pages().at(0);
  const RecordedText* title = page.findText(QStringLiteral("科目余额表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 24 * 160);
  EXPECT_EQ(title->y, 0);
  EXPECT_EQ(title->fontName, QStringLiteral("宋体"));
  EXPECT_EQ(title->fontSize, 16);
  EXPECT_TRUE(title->bold);
  EXPECT_FALSE(title->italic);

  // The rule follows one 16-point line below, in the 9-point body font.
  const RecordedText* rule = page.findText(PageFrame::ruleText(20));
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->x, 4 * 90);
  EXPECT_EQ(rule->y, 320);
  EXPECT_EQ(rule->fontSize, 9);
  EXPECT_FALSE(rule->bold);
  EXPECT_EQ(p.currentY(), 320 + 180);
}
