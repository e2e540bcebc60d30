// Typing limits: a box for a text counts its characters, a box for a number the figures before the point and
// the characters of its widest number. A refused keystroke is said on the window's message line and warned of; a
// figure typed past its limit is refused whole, the box showing again the figure it held; a longer text the program
// set stays whole and may be shortened, never lengthened.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <optional>

#include "common/geometry.h"
#include "common/message_label.h"
#include "common/text_box.h"
#include "common/window.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"

namespace {

class TypingLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    placeTwips(box, 0, 0, 2400, 330);
    placeTwips(other, 0, 400, 2400, 330);
    placeTwips(message, 0, 800, 6000, 330);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  // Sets the stored text, puts the focus in the box (the caret after the text) and clears the message line.
  void store(const QString& stored) {
    drive::focus(other);
    box->setText(stored);
    window.clearNote();
    drive::focus(box);
    drive::key(box, Qt::Key_End);
  }
  Window window{QStringLiteral("test")};
  TextBox* box = new TextBox(&window);
  TextBox* other = new TextBox(&window);
  MessageLabel* message = new MessageLabel(&window);
};

// Where a case types: at the end, after a leading sign, or over the whole text, selected.
enum At { End, AfterSign, Over };
// Each case starts from the text the program set (empty: none), then types key by key.
struct Case {
  const char* what;
  int characters;   // a text's limit; 0 for a number's
  Figures figures;  // a number's limit
  const char* stored;
  const char* typed;
  At at;
  const char* kept;
  int warnings;
  const char* notice;  // on the message line; empty: none
};

TEST_F(TypingLimitTest, TakesWhatTheFieldKeepsAndRefusesAFigureWiderWhole) {
  const char* book = "此栏最大999,999,999.99，所输入的数未取";
  const Case cases[] = {
      {"a name of four", 4, {}, "", "一二三四五", End, "一二三四", 1, "此栏最多4个字符，多出的未取"},
      {"the widest amount", 0, BookAmount, "", "-999999999.99", End, "-999999999.99", 0, ""},
      {"a tenth figure", 0, BookAmount, "", "99999999999", End, "", 2, book},
      {"a tenth figure after a stored one", 0, BookAmount, "12", "34567890", End, "12", 1, book},
      {"a decimal more, kept to the cent", 0, BookAmount, "", "999999999.994", End, "999999999.994", 0, ""},
      {"a half cent rounded into a tenth figure", 0, BookAmount, "", "99999999.995", End, "99999999.995", 0, ""},
      {"a decimal more rounded past the widest", 0, BookAmount, "", "999999999.999", End, "", 1, book},
      {"a half cent rounded past the widest", 0, BookAmount, "7", "999999999.995", Over, "7", 1, book},
      {"a half cent past the characters of the widest", 0, BookAmount, "", "-999999999.995", End, "", 1,
       "此栏最多13个字符，所输入的数未取"},
      {"an exponent", 0, BookAmount, "", "1e10", End, "", 3, "此栏只取数，所输入的未取"},
      {"a payroll figure over a stored one", 0, {8, 2}, "7", "-123456789.12", Over, "7", 4,
       "此栏最大99,999,999.99，所输入的数未取"},
      {"a weight's decimals past its characters", 0, unroundedFigures(8), "", "0.12345678901234567", End, "", 2,
       "此栏最多17个字符，所输入的数未取"},
      {"a weight's sixteenth figure rounded past the widest", 0, unroundedFigures(8), "", "99999999.99999999", End,
       "", 1, "此栏最大99,999,999.9999999，所输入的数未取"},
      {"a quantity in the characters its column shows", 0, {8, 7, 12}, "", "99999999.9999", End, "", 1,
       "此栏最多12个字符，所输入的数未取"},
      {"a quantity of a figure more than its column shows", 0, {8, 7, 12}, "", "999999999", End, "", 1,
       "此栏最大99,999,999.999，所输入的数未取"},
      {"a short quantity of too many characters", 0, {8, 7, 9}, "", "12.3456789", End, "", 1,
       "此栏最多9个字符，所输入的数未取"},
      {"a whole number", 0, {5, 0}, "12", "123456", Over, "12", 1, "此栏最大99,999，所输入的数未取"},
      {"a rate's characters", 0, {1, 2}, "0.2", "-0.455", Over, "0.2", 1, "此栏最多5个字符，所输入的数未取"},
      {"a rate's figures", 0, {1, 2}, "0.2", "12", Over, "0.2", 1, "此栏最大9.99，所输入的数未取"},
      {"separators in their places", 0, BookAmount, "", "-999,999,999.99", End, "-999,999,999.99", 0, ""},
      {"full-width figures, sign and point", 0, BookAmount, "", "－１２．５", End, "－１２．５", 0, ""},
      {"a letter", 0, BookAmount, "7", "12a", Over, "7", 1, "此栏只取数，所输入的未取"},
      {"a second point", 0, BookAmount, "", "1.2.", End, "", 1, "此栏只取数，所输入的未取"},
      {"a comma out of its place", 0, BookAmount, "", "12,34.", End, "", 1, "此栏千位分隔符应三位一组，所输入的数未取"},
      {"a negative where the field takes none", 0, BookBalance.from(0), "5", "-1", Over, "5", 2,
       "此栏取0至99,999,999,999.99，所输入的数未取"},
      {"years above their range", 0, Figures{3, 0}.from(1).upTo(180), "", "181", End, "", 1,
       "此栏取1至180，所输入的数未取"},
      {"years of a half below their most", 0, Figures{3, 0}.from(1).upTo(180), "", "180.5", End, "180.5", 0, ""},
      {"a coefficient above its most", 0, Figures{1, 2}.above(0).upTo(3), "", "3.01", End, "", 1,
       "此栏取0至3（不含0），所输入的数未取"},
      {"a rate of 1 where it is below 1", 0, unroundedFigures(1).from(0).below(1), "", "1", End, "", 1,
       "此栏取0至1（不含1），所输入的数未取"},
      {"a stored figure lengthened", 0, BookAmount, "1234567890.12", "3", End, "1234567890.12", 1,
       "此栏最多13个字符，所输入的数未取"},
      {"a stored figure given a figure", 0, BookAmount, "-1234567890.12", "9", AfterSign, "-1234567890.12", 1, book},
      {"a stored name lengthened", 4, {}, "123456", "7", End, "123456", 1, "此栏最多4个字符，多出的未取"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.characters > 0)
      limitTyping(box, c.characters);
    else
      limitTyping(box, c.figures);
    store(QString::fromUtf8(c.stored));
    if (c.at == AfterSign) {
      drive::key(box, Qt::Key_Home);
      drive::key(box, Qt::Key_Right);
    } else if (c.at == Over) {
      drive::key(box, Qt::Key_A, Qt::ControlModifier);
    }
    const screen::RefusalCount refused;
    drive::type(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
    EXPECT_EQ(refused.count(), c.warnings);
    EXPECT_EQ(message->text(), QString::fromUtf8(c.notice));
  }
}

// The window takes the figure a box holds as its field keeps it; a text that is no figure, or a figure below the range
// that typing could not refuse before it was whole, is refused with the notice: the box shows the stored figure again.
TEST_F(TypingLimitTest, TheWindowTakesTheFigureAsTheFieldKeepsItOrTheStoredOneStands) {
  const Figures years = Figures{3, 0}.from(1).upTo(180);
  const struct {
    const char* what;
    Figures figures;
    const char* stored;
    const char* typed;  // over the stored figure; nullptr: none
    std::optional<double> taken;
    const char* shown;
    const char* notice;
  } cases[] = {
      {"separators", BookAmount, "7", "1,234.56", 1234.56, "1,234.56", ""},
      {"full-width figures", BookAmount, "7", "－１２", -12, "－１２", ""},
      {"decimals more than kept", BookAmount, "7", "12.3456789", 12.35, "12.3456789", ""},
      {"a half year", years, "5", "36.5", 36, "36.5", ""},
      {"a blank box", BookAmount, "7", "", 0, "", ""},
      {"a last group cut short", BookAmount, "7", "12,34", std::nullopt, "7", "此栏千位分隔符应三位一组，所输入的数未取"},
      {"a sign alone", BookAmount, "7", "-", std::nullopt, "7", "此栏只取数，所输入的未取"},
      {"years below their range", years, "5", "0", std::nullopt, "5", "此栏取1至180，所输入的数未取"},
      {"no years", years, "5", "", std::nullopt, "5", "此栏取1至180，所输入的数未取"},
      {"the stored figure, wider than typing takes", BookAmount, "12345678901.5", nullptr, 12345678901.5,
       "12345678901.5", ""},
      {"no years stored", years, "", nullptr, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    limitTyping(box, c.figures);
    store(QString::fromUtf8(c.stored));
    if (c.typed) {
      drive::key(box, Qt::Key_A, Qt::ControlModifier);
      drive::key(box, Qt::Key_Delete);
      drive::type(box, QString::fromUtf8(c.typed));
    }
    const screen::RefusalCount refused;
    EXPECT_EQ(takeFigure(box), c.taken);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(message->text(), QString::fromUtf8(c.notice));
    EXPECT_EQ(refused.count(), c.taken ? 0 : 1);
  }
}

// A box of whole figures shows the figure as it keeps it; a blank box stays blank, and is 0 only where its field takes
// 0; a single month is named alone.
TEST_F(TypingLimitTest, AWholeBoxShowsTheFigureKeptAndTakesABlankOnlyWhereItsFieldTakesZero) {
  const Figures days = Figures{2, 0}.from(0).upTo(31), months = Figures{2, 0}.from(1).upTo(12);
  const struct {
    const char* what;
    Figures figures;
    const char* typed;
    std::optional<int> taken;
    const char* shown;
    const char* notice;
  } cases[] = {
      {"a leading zero", months, "05", 5, "5", ""},
      {"a full-width figure", months, "１２", 12, "12", ""},
      {"a half to the even", months, "2.5", 2, "2", ""},
      {"a blank where 0 is taken", days, "", 0, "", ""},
      {"a blank where it is not", months, "", std::nullopt, "7", "此栏取1至12，所输入的数未取"},
      {"the one month taken", Figures{2, 0}.from(1).upTo(1), "0", std::nullopt, "7", "此栏只取1，所输入的数未取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    limitTyping(box, c.figures);
    store(QStringLiteral("7"));
    drive::key(box, Qt::Key_A, Qt::ControlModifier);
    drive::key(box, Qt::Key_Delete);
    drive::type(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(takeWhole(box), c.taken);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(message->text(), QString::fromUtf8(c.notice));
  }
}

// What the program sets or empties is what a refused figure goes back to, also in a box the user typed in before: a
// refusal never brings back a number the window put away.
TEST_F(TypingLimitTest, AFigureRefusedAfterTheProgramEmptiedTheBoxLeavesItEmpty) {
  limitTyping(box, Figures{3, 0}.from(1).upTo(300));
  store(QString());
  drive::type(box, "3");
  EXPECT_EQ(takeWhole(box), 3);
  box->clear();  // the window puts the number away (one it already has)
  drive::type(box, "x");
  EXPECT_EQ(box->text(), "");
  drive::key(box, Qt::Key_End);  // a key that is no character ends the refused figure
  drive::type(box, "0");
  EXPECT_EQ(takeWhole(box), std::nullopt);
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(message->text(), QStringLiteral("此栏取1至300，所输入的数未取"));
}

// A stored figure of too many figures may be shortened, and then takes no figure back past the limit.
TEST_F(TypingLimitTest, AStoredFigureOfTooManyFiguresIsShortenedButNotLengthenedAgain) {
  limitTyping(box, BookAmount);
  store(QStringLiteral("12345678901.5"));
  drive::key(box, Qt::Key_Home);
  drive::key(box, Qt::Key_Delete);
  EXPECT_EQ(box->text(), QStringLiteral("2345678901.5"));
  const screen::RefusalCount refused;
  drive::type(box, QStringLiteral("1"));
  EXPECT_EQ(box->text(), QStringLiteral("12345678901.5"));
  EXPECT_EQ(refused.count(), 1);
}

// After a refused figure, what ends its keystrokes: a key that is no character, a click, the focus leaving and
// coming back, the program setting a text. The next figure is taken, and one too wide goes back to what the box
// held when the focus came.
TEST_F(TypingLimitTest, TheKeystrokesOfARefusedFigureAreRefusedUntilAnotherKeyOrTheFocusMoves) {
  limitTyping(box, Figures{8, 2});
  const struct {
    const char* what;
    std::function<void()> end;
    const char* after;  // typed after the end
    const char* kept;
  } cases[] = {
      {"a deletion", [&] { drive::key(box, Qt::Key_Backspace); }, "5", "15"},
      {"a move", [&] { drive::key(box, Qt::Key_Home); }, "5", "512"},
      {"all selected", [&] { drive::key(box, Qt::Key_A, Qt::ControlModifier); }, "77", "77"},
      {"the focus leaving and coming back", [&] { drive::focus(other); drive::focus(box); }, "5", "512"},
      {"a click in the box, before its text", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(1, box->height() / 2)); },
       "5", "512"},
      {"the program's text", [&] { box->setText(QStringLiteral("3")); }, "5", "35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store(QStringLiteral("12"));
    drive::key(box, Qt::Key_A, Qt::ControlModifier);
    drive::type(box, QStringLiteral("123456789.5"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    c.end();
    drive::type(box, QString::fromUtf8(c.after));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
  }

  // Typed again too wide after the typing went on: back to the figure the box held when the focus came.
  store(QStringLiteral("12"));
  drive::key(box, Qt::Key_Backspace);
  drive::type(box, QStringLiteral("3456"));
  drive::key(box, Qt::Key_Left);
  drive::type(box, QStringLiteral("78901"));
  EXPECT_EQ(box->text(), QStringLiteral("12"));
}

// The notice of a refused figure stands while the user goes on (Enter, another box, a figure taken there, the window
// clearing its message line) and goes when the user types again in the box that refused it; a later refusal's
// notice, of another box, stays then. The window's own messages it clears.
TEST_F(TypingLimitTest, ARefusalsNoticeStandsUntilTheUserTypesAgainInItsBox) {
  const QString book = QStringLiteral("此栏最大999,999,999.99，所输入的数未取");
  const QString weight = QStringLiteral("此栏最大99,999,999.9999999，所输入的数未取");
  limitTyping(box, BookAmount);
  limitTyping(other, unroundedFigures(8));
  store(QStringLiteral("12"));
  drive::type(box, QStringLiteral("34567890"));
  drive::key(box, Qt::Key_Return);
  drive::focus(other);
  drive::type(other, QStringLiteral("5"));
  message->clearMessage();  // the window clears its own messages as it goes on
  EXPECT_EQ(message->text(), book);
  drive::focus(box);
  drive::key(box, Qt::Key_End);
  drive::type(box, QStringLiteral("3"));
  EXPECT_EQ(box->text(), QStringLiteral("123"));
  EXPECT_EQ(message->text(), QString());
  message->showMessage(QStringLiteral("凭证编号错误！"));
  message->clearMessage();
  EXPECT_EQ(message->text(), QString());

  drive::type(box, QStringLiteral("4567890"));
  drive::focus(other);
  drive::type(other, QStringLiteral("123456789"));
  EXPECT_EQ(message->text(), weight);
  drive::focus(box);
  drive::key(box, Qt::Key_Backspace);
  EXPECT_EQ(message->text(), weight);
}

}  // namespace
