// Texts shown whole: a text too wide for its control at the control's own type is shown at the largest
// smaller size at which it fits, never below the readable minimum, and narrower there; the next text that
// fits takes the own type back. Text boxes do so by themselves, typed or set, and show their start. An
// account's title loses characters of its parents before its own name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <vector>

#include "common/geometry.h"
#include "common/placed_controls.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"

namespace {

enum class Type { Own, Smaller, Narrower };

Type typeOf(const QWidget* w, double own) {
  if (w->font().stretch() != 0 && w->font().stretch() < 100) return Type::Narrower;
  return w->font().pointSizeF() < own ? Type::Smaller : Type::Own;
}

TEST(WholeText, AWideTextGetsTheLargestReadableSizeThatHoldsItThenANarrowerType) {
  QWidget window;
  auto* framed = label(&window, "cell", {}, 0, 0, 1575, 255);
  framed->setFrameShape(QFrame::Box);
  framed->setFont(songti(9));
  auto* box = new TextBox(&window);
  placeTwips(box, 0, 400, 1455, 365);
  box->setFont(songti(10.5));
  struct Case {
    QWidget* control;
    QString text;
    Type type;
  } cases[] = {
      {framed, QStringLiteral("      800,000.00"), Type::Own},
      {framed, QStringLiteral("(借)999,999,999,999.99"), Type::Narrower},  // the own size is the readable one
      {framed, QStringLiteral("1.00"), Type::Own},
      {box, QStringLiteral("-99,999,999.99"), Type::Smaller},
      {box, QStringLiteral("-99,999,999,999.99"), Type::Narrower},
      {box, QStringLiteral("12.00"), Type::Own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const double own = c.control == box ? 10.5 : 9;
    whole::show(c.control, c.text);
    EXPECT_EQ(screen::textOf(c.control), c.text);
    QString why;
    EXPECT_TRUE(screen::fitsWhole(c.control, c.text, &why)) << why.toStdString();
    EXPECT_EQ(typeOf(c.control, own), c.type) << c.control->font().pointSizeF() << " " << c.control->font().stretch();
    EXPECT_GE(c.control->font().pointSizeF(), whole::ReadablePoints);
    if (c.type == Type::Smaller) {
      // One step larger would not hold it.
      QFont larger = c.control->font();
      larger.setPointSizeF(larger.pointSizeF() + 0.25);
      EXPECT_GT(QFontMetrics(larger).horizontalAdvance(c.text) + 1, screen::roomFor(c.control));
    }
  }
}

// A label that wraps its words takes a second line before a narrower type, and no smaller size.
TEST(WholeText, AWrappingLabelTakesASecondLineBeforeANarrowerType) {
  QWidget window;
  auto* title = label(&window, "title", {}, 0, 0, 3015, 375);
  title->setFont(songti(9));
  title->setWordWrap(true);
  const QString twoLines(24, QChar(0x8D26));  // one and a half times the width of the label at 9 points
  whole::show(title, twoLines);
  EXPECT_EQ(typeOf(title, 9), Type::Own);
  const QString threeLines(36, QChar(0x8D26));  // two lines at 9 points do not hold it
  title->resize(title->width(), twipsToPixels(405));  // the room of two lines of the narrower type
  whole::show(title, threeLines);
  EXPECT_EQ(typeOf(title, 9), Type::Narrower);
  EXPECT_EQ(title->font().pointSizeF(), 9);
  QString why;
  EXPECT_TRUE(screen::fitsWhole(title, threeLines, &why)) << why.toStdString();
}

// A column's type narrowed for its widest text: a mark ("---", "┄") that the narrowest type cannot hold is drawn
// smaller until it fits; a name or a figure keeps the readable size.
TEST(WholeText, AMarkTooWideForTheNarrowestTypeIsDrawnSmallerAFigureIsNot) {
  const QFont face = songti(9);
  const struct {
    QString text;
    int room;
    bool smaller;
  } cases[] = {
      {QStringLiteral("---"), 10, true},
      {QStringLiteral("┄"), 8, true},
      {QStringLiteral("---"), 16, false},  // the narrower type holds it
      {QStringLiteral("123"), 10, false},
      {QStringLiteral("国"), 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.room));
    const QFont f = whole::narrowedToFit(face, c.text, c.room);
    EXPECT_EQ(f.pointSizeF() < whole::ReadablePoints, c.smaller) << f.pointSizeF();
    EXPECT_GE(f.stretch(), whole::NarrowestStretch);
    if (c.smaller) {
      EXPECT_LE(QFontMetrics(f).horizontalAdvance(c.text) + 1, c.room);
      // At the next larger size not even the narrowest type holds it.
      QFont larger = f;
      larger.setPointSizeF(f.pointSizeF() + 0.25);
      larger.setStretch(whole::NarrowestStretch);
      EXPECT_GT(QFontMetrics(larger).horizontalAdvance(c.text) + 1, c.room);
    }
  }
}

// A text box fits what is typed as what the program sets, shows a set text from its start and takes a type
// the window gives it as its own.
// The narrowing finds the widest stretch that fits, no wider than the widest allowed, wherever the width lies:
// every stretch as the limit, none at all, and a widest allowed above, at, beside and below the answer, and out
// of range.
TEST(WholeText, TheNarrowingFindsTheWidestStretchThatFitsUnderItsCap) {
  const QString text = QStringLiteral("固定资产折旧明细表 1234567890.12 ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3);
  QFont face = songti(9);
  auto width = [&](int stretch) {
    QFont f = face;
    f.setStretch(stretch);
    return QFontMetrics(f).horizontalAdvance(text);
  };
  std::vector<int> stretches{100};
  for (int s = 99; s >= whole::NarrowestStretch; s -= 2) stretches.push_back(s);
  std::vector<int> limits;
  for (int s : stretches) limits.push_back(width(s));
  limits.push_back(width(whole::NarrowestStretch) - 1);  // none fits: the narrowest
  for (const int limit : limits) {
    int answer = 100;
    for (int s : stretches)
      if (width(s) <= limit || s == whole::NarrowestStretch) {
        answer = s;
        break;
      }
    for (const int cap : {130, 100, 99, 90, answer + 2, answer, answer - 1, 76, 75, 40}) {
      SCOPED_TRACE(testing::Message() << "limit " << limit << ", widest " << cap);
      int expected = whole::NarrowestStretch;  // the widest allowed that fits
      for (int s : stretches)
        if (s <= std::max(cap, whole::NarrowestStretch) && width(s) <= limit) {
          expected = s;
          break;
        }
      int tried = 0;
      const QFont f = whole::narrowedUntil(
          face,
          [&](const QFontMetrics& m) {
            EXPECT_LT(++tried, 12) << "the search ends";
            return tried < 12 && m.horizontalAdvance(text) <= limit;
          },
          cap);
      EXPECT_EQ(f.stretch() == 0 ? 100 : f.stretch(), expected);
      if (cap <= 100 && expected == std::max(cap, whole::NarrowestStretch)) {
        EXPECT_EQ(tried, 1) << "one type made";
      }
    }
  }
}

TEST(WholeText, ATextBoxShowsItsTextWholeFromItsStartTypedOrSet) {
  QWidget window;
  auto* box = new TextBox(&window);
  auto* other = new TextBox(&window);
  placeTwips(box, 0, 0, 700, 270);  // a payroll value cell: about seven figures at its own type
  placeTwips(other, 0, 400, 700, 270);
  window.show();
  QApplication::setActiveWindow(&window);
  drive::focus(other);

  const struct {
    const char* text;
    bool typed;
  } cases[] = {{"123456.78", false}, {"9999999.99", true}, {"12.5", false}, {"123456.78", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.typed) {
      drive::setText(box, QString::fromLatin1(c.text));
      EXPECT_EQ(box->cursorPosition(), box->text().size()) << "typing goes on at the end";
      drive::focus(other);
    } else {
      box->setText(QString::fromLatin1(c.text));
    }
    EXPECT_EQ(box->cursorPosition(), 0);
    QString why;
    EXPECT_TRUE(screen::fitsWhole(box, box->text(), &why)) << why.toStdString();
    EXPECT_EQ(box->font().pointSizeF(), 9);
  }
  EXPECT_EQ(typeOf(box, 9), Type::Narrower);
  box->setText(QStringLiteral("1"));
  EXPECT_EQ(typeOf(box, 9), Type::Own);

  // A larger type given by the window is the box's own: a wide text is shown smaller than it, a short one in it.
  box->setFont(songti(10.5));
  box->setText(QStringLiteral("123456"));
  EXPECT_EQ(typeOf(box, 10.5), Type::Smaller);
  box->setText(QStringLiteral("12"));
  EXPECT_EQ(box->font().pointSizeF(), 10.5);

  // Blanks after a stored text count for nothing.
  box->setText(QStringLiteral("银付    "));
  EXPECT_EQ(typeOf(box, 10.5), Type::Own);
  EXPECT_EQ(box->cursorPosition(), 0);
}

// A label that keeps figures apart, set to the right or to the left, shows its text whole with one figure's width
// of the type it is shown in clear before it, its figure smaller where the room asks for it.
TEST(WholeText, ALabelKeepingFiguresApartLeavesAFiguresWidthBeforeItsText) {
  QWidget window;
  const struct {
    Qt::Alignment alignment;
    QString text;
    Type type;
  } cases[] = {
      {Qt::AlignRight, QStringLiteral("99.00"), Type::Own},
      {Qt::AlignRight, QStringLiteral("1,999,999,999.98"), Type::Narrower},
      {Qt::AlignLeft, QStringLiteral("10601"), Type::Own},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    auto* l = captionLabel(&window, {}, 0, 0, 1420);
    l->setFont(songti(9));
    l->setAlignment(c.alignment | Qt::AlignVCenter);
    whole::keepFigureApart(l);
    whole::show(l, c.text);
    EXPECT_EQ(typeOf(l, 9), c.type);
    QString why;
    EXPECT_TRUE(screen::fitsWhole(l, c.text, &why)) << why.toStdString();
    EXPECT_GE(screen::textExtent(l).left - l->x(), l->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  }
}

// A figure that not even the narrowest readable type holds shows from its first character, never cut at its
// front; the next figure that fits stands where the label sets its figures again.
TEST(WholeText, AFigureTooWideEvenForTheNarrowestTypeShowsItsStart) {
  QWidget window;
  auto* l = captionLabel(&window, {}, 0, 0, 600);
  l->setFont(songti(9));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  whole::show(l, QStringLiteral("-99,999,999,999.99"));
  EXPECT_EQ(l->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(l->font().pointSizeF(), whole::ReadablePoints);
  EXPECT_EQ(l->font().stretch(), whole::NarrowestStretch);
  whole::show(l, QStringLiteral("12.50"));
  EXPECT_EQ(l->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

// A typing limit refuses a typed character past it, while a longer text the program sets (a stored name) stays
// whole and may be shortened, never lengthened; a new limit takes the old one's place.
TEST(WholeText, ATypingLimitRefusesTypingPastItAndKeepsALongerStoredText) {
  QWidget window;
  auto* box = new TextBox(&window);
  placeTwips(box, 0, 0, 2400, 330);
  window.show();
  QApplication::setActiveWindow(&window);
  limitTyping(box, 4);
  drive::setText(box, QStringLiteral("一二三四五"));
  EXPECT_EQ(box->text(), QStringLiteral("一二三四"));
  box->setText(QStringLiteral("123456"));
  EXPECT_EQ(box->text(), QStringLiteral("123456"));
  drive::type(box, QStringLiteral("7"));
  EXPECT_EQ(box->text(), QStringLiteral("123456"));
  drive::key(box, Qt::Key_Backspace);
  drive::type(box, QStringLiteral("7"));
  EXPECT_EQ(box->text(), QStringLiteral("12345"));
  limitTyping(box, 6);
  drive::type(box, QStringLiteral("67"));
  EXPECT_EQ(box->text(), QStringLiteral("123456"));
}

// A title of three names: parents shortened before the account's own name, in the room of two lines, so
// that two sub-accounts of one parent read apart.
TEST(WholeText, AnAccountsTitleShortensItsParentsBeforeItsOwnName) {
  QWidget window;
  auto* title = label(&window, "title", {}, 0, 0, 1780, 360);
  title->setFont(songti(9));
  title->setWordWrap(true);
  const QString parents = QStringLiteral("事业支出-基本支出（人员与公用）-");
  // The rooms of the voucher entry beside a unit and alone, and of the voucher view.
  const struct {
    int width;  // twips
    QString own, other;
    bool whole;
  } cases[] = {
      {1780, QStringLiteral("办公设备购置及日常维修"), QStringLiteral("办公设备购置及日常维护"), false},
      {2550, QStringLiteral("办公设备购置及日常维修"), QStringLiteral("办公设备购置及日常维护"), true},
      {2760, QStringLiteral("办公设备购置及日常维修"), QStringLiteral("办公设备购置及日常维护"), true},
      {1780, QStringLiteral("维修"), QStringLiteral("购置"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    title->resize(twipsToPixels(c.width), title->height());
    const QString one = whole::shortenedTitle(title, parents + c.own), two = whole::shortenedTitle(title, parents + c.other);
    EXPECT_NE(one, two);
    for (const QString& shown : {one, two}) {
      whole::show(title, shown);
      QString why;
      EXPECT_TRUE(screen::fitsWhole(title, shown, &why)) << why.toStdString();
      EXPECT_EQ(typeOf(title, 9), Type::Own) << shown.toStdString();
    }
    EXPECT_TRUE(one.endsWith(QStringLiteral("-") + c.own)) << one.toStdString();
    EXPECT_EQ(one == parents + c.own, c.whole) << one.toStdString();
    EXPECT_TRUE(one.startsWith(parents.left(1))) << one.toStdString();
  }
  // Where not even the own name fits after "…-" in the narrowest type, it is shortened last, in its middle: the
  // two still read apart, by their last characters.
  title->resize(twipsToPixels(500), title->height());
  const QString narrow = whole::shortenedTitle(title, parents + cases[0].own),
                other = whole::shortenedTitle(title, parents + cases[0].other);
  EXPECT_NE(narrow, other);
  EXPECT_TRUE(narrow.startsWith(QStringLiteral("…-"))) << narrow.toStdString();
  EXPECT_TRUE(narrow.endsWith(QStringLiteral("修"))) << narrow.toStdString();
  whole::show(title, narrow);
  QString why;
  EXPECT_TRUE(screen::fitsWhole(title, narrow, &why)) << why.toStdString();
}

// Which characters of a title give way, by a measure of room in characters: the parents' last characters, the
// longest parent first, down to one each; then the parents entirely; only then the own name's middle, after the
// own name was tried in the narrower type the room allows.
TEST(WholeText, ATitlesParentsGiveWayBeforeTheMiddleOfItsOwnName) {
  const QString title = QStringLiteral("事业支出-基本支出（人员与公用）-在职教职工基本工资津贴");
  const struct Case {
    QString title;
    QChar separator;
    int room, ownRoom;  // characters
    QString shown;
  } cases[] = {
      {title, u'-', 28, 28, title},
      {title, u'-', 27, 27, QStringLiteral("事业支出-基本支出（人员与公…-在职教职工基本工资津贴")},
      {title, u'-', 20, 20, QStringLiteral("事业…-基本支…-在职教职工基本工资津贴")},
      {title, u'-', 17, 17, QStringLiteral("事…-基…-在职教职工基本工资津贴")},
      {title, u'-', 16, 16, QStringLiteral("…-在职教职工基本工资津贴")},
      {title, u'-', 12, 13, QStringLiteral("…-在职教职工基本工资津贴")},
      {title, u'-', 12, 12, QStringLiteral("…-在职教职…本工资津贴")},
      {title, u'-', 5, 5, QStringLiteral("…-在…贴")},
      {QStringLiteral("-基本支出（人员与公用）-在职教职工基本工资津贴"), u'-', 16, 16,
       QStringLiteral("-基本…-在职教职工基本工资津贴")},
      {QStringLiteral("教学科研管.基础教育教.欧阳某某某某某某"), u'.', 14, 14, QStringLiteral("教….基….欧阳某某某某某某")},
      {QStringLiteral("在职教职工基本工资津贴"), u'-', 5, 5, QStringLiteral("在职…津贴")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    const QString shown = whole::shortenedUntil(
        c.title, c.separator, [&](const QString& t) { return t.size() <= c.room; },
        [&](const QString& t) { return t.size() <= c.ownRoom; });
    EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
  }
}

}  // namespace
