// Typing limits: a box for a text counts its characters, a box for a number the figures before the point and
// the characters of its widest number; a refused keystroke is warned of, and a longer text the program set stays
// whole and may be shortened, never lengthened.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/geometry.h"
#include "common/text_box.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"

namespace {

// Each case starts from the text the program set (empty: none), then types key by key at the end, or, with
// `atStart`, after a leading sign.
struct Case {
  const char* what;
  int characters;   // a text's limit; 0 for a number's
  Figures figures;  // a number's limit
  const char* stored;
  const char* typed;
  bool atStart;
  const char* kept;
  int warnings;
};

TEST(TypingLimit, TakesWhatTheFieldKeepsAndWarnsOfEachKeystrokeRefused) {
  const Case cases[] = {
      {"a name of four", 4, {}, "", "一二三四五", false, "一二三四", 1},
      {"the widest amount", 0, BookAmount, "", "-999999999.99", false, "-999999999.99", 0},
      {"a tenth figure", 0, BookAmount, "", "99999999999", false, "999999999", 2},
      {"a half cent, rounded as typed", 0, BookAmount, "", "999999999.995", false, "999999999.995", 0},
      {"a half cent past the widest", 0, BookAmount, "", "-999999999.995", false, "-999999999.99", 1},
      {"an exponent's figures", 0, BookAmount, "", "1e10", false, "1e1", 1},
      {"a payroll figure", 0, {8, 2}, "", "-123456789.12", false, "-12345678.12", 1},
      {"a weight's decimals", 0, unroundedFigures(8), "", "0.12345678901234567", false, "0.123456789012345", 2},
      {"a rate", 0, {1, 2}, "", "-0.455", false, "-0.45", 1},
      {"a stored figure lengthened", 0, BookAmount, "1234567890.12", "3", false, "1234567890.12", 1},
      {"a stored figure given a figure", 0, BookAmount, "-1234567890.12", "9", true, "-1234567890.12", 1},
      {"a stored name lengthened", 4, {}, "123456", "7", false, "123456", 1},
  };
  QWidget window;
  auto* box = new TextBox(&window);
  placeTwips(box, 0, 0, 2400, 330);
  window.show();
  QApplication::setActiveWindow(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.characters > 0)
      limitTyping(box, c.characters);
    else
      limitTyping(box, c.figures);
    box->setText(QString::fromUtf8(c.stored));
    drive::focus(box);
    drive::key(box, Qt::Key_End);
    if (c.atStart) {
      drive::key(box, Qt::Key_Home);
      drive::key(box, Qt::Key_Right);
    }
    const screen::RefusalCount refused;
    drive::type(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
    EXPECT_EQ(refused.count(), c.warnings);
  }

  // A stored figure of too many figures may be shortened, and then takes no figure back past the limit.
  limitTyping(box, BookAmount);
  box->setText(QStringLiteral("12345678901.5"));
  drive::key(box, Qt::Key_Home);
  drive::key(box, Qt::Key_Delete);
  EXPECT_EQ(box->text(), QStringLiteral("2345678901.5"));
  const screen::RefusalCount refused;
  drive::type(box, QStringLiteral("1"));
  EXPECT_EQ(box->text(), QStringLiteral("2345678901.5"));
  EXPECT_EQ(refused.count(), 1);
}

}  // namespace
