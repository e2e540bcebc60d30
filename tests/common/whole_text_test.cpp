// Texts shown whole: a text too wide for its control at the control's own type size is shown at the
// largest smaller size at which it fits, and the next text that fits takes the own size back.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "common/geometry.h"
#include "common/placed_controls.h"
#include "common/whole_text.h"
#include "support/screen_checks.h"

namespace {

TEST(WholeText, AWideTextGetsTheLargestSizeThatHoldsItAndANarrowOneTheOwnSize) {
  QWidget window;
  auto* framed = label(&window, "cell", {}, 0, 0, 1575, 255);
  framed->setFrameShape(QFrame::Box);
  framed->setFont(songti(9));
  auto* box = new QLineEdit(&window);
  placeTwips(box, 0, 400, 1455, 365);
  box->setFont(songti(10.5));
  struct Case {
    QWidget* control;
    QString text;
    bool smaller;
  } cases[] = {
      {framed, QStringLiteral("      800,000.00"), false},
      {framed, QStringLiteral("(借)999,999,999,999.99"), true},
      {framed, QStringLiteral("1.00"), false},
      {box, QStringLiteral("  -99,999,999.99"), true},
      {box, QStringLiteral("12.00"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const double own = c.control == box ? 10.5 : 9;
    whole::show(c.control, c.text);
    EXPECT_EQ(screen::textOf(c.control), c.text);
    QString why;
    EXPECT_TRUE(screen::fitsWhole(c.control, c.text, &why)) << why.toStdString();
    EXPECT_EQ(c.control->font().pointSizeF() < own, c.smaller) << c.control->font().pointSizeF();
    if (c.smaller) {
      // One step larger would not hold it.
      QFont larger = c.control->font();
      larger.setPointSizeF(larger.pointSizeF() + 0.25);
      c.control->setFont(larger);
      EXPECT_FALSE(screen::fitsWhole(c.control, c.text));
      whole::show(c.control, c.text);
    }
  }
}

// A label that wraps its words takes a second line before a smaller type.
TEST(WholeText, AWrappingLabelTakesASecondLineBeforeASmallerType) {
  QWidget window;
  auto* title = label(&window, "title", {}, 0, 0, 3015, 375);
  title->setFont(songti(9));
  title->setWordWrap(true);
  const QString twoLines(24, QChar(0x8D26));  // one and a half times the width of the label at 9 points
  whole::show(title, twoLines);
  EXPECT_EQ(title->font().pointSizeF(), 9);
  const QString threeLines(36, QChar(0x8D26));  // two lines at 9 points do not hold it
  whole::show(title, threeLines);
  EXPECT_LT(title->font().pointSizeF(), 9);
  EXPECT_GT(title->font().pointSizeF(), 6);  // one line would need less than 5 points
  QString why;
  EXPECT_TRUE(screen::fitsWhole(title, threeLines, &why)) << why.toStdString();
}

}  // namespace
