#pragma once
// Checks of what a window shows: its named controls where they belong, texts that fit their controls
// whole, and texts of one row that do not run into each other.
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace screen {

// A control that must exist under its system name; where its place is known, its left, top, width and
// height in twips (a value below 0 is not checked).
struct Place {
  QString name;
  int left = -1, top = -1, width = -1, height = -1;
};

// Every control of the table exists in `window` under its name and sits at its place (in its parent).
void expectPlaces(QWidget* window, const std::vector<Place>& table);

// No visible label of `window` shows a text that looks like a control name ("bb2", "wf7(3)").
void expectNoNameTexts(QWidget* window);

// Width in pixels that a label, text box or button leaves for its text, and the advance of its text.
int roomFor(const QWidget* control);
int advanceOf(const QWidget* control, const QString& text);
// The control's text (label, text box, button).
QString textOf(const QWidget* control);

// The control shows `text` whole from its first character: its advance, the frame and at least one clear
// pixel fit the control, a text box not being typed into is not scrolled, and a name or figure is drawn at
// the readable size at least. A box may show only the start of a text that not even its narrowest type at
// the readable size holds.
bool fitsWhole(const QWidget* control, const QString& text, QString* why = nullptr);

// A control and the widest text it must show; an empty text checks the text the control shows now.
struct Fill {
  QString name;
  QString text;
};

// Each control of the table, given its text (labels and text boxes take it as typed or set), shows it
// whole; `window` names the window in the messages.
void expectFits(QWidget* window, const std::vector<Fill>& table);

// Every visible label, text box and button of `window` shows its present text whole.
void expectTextsFit(QWidget* window);

// The horizontal extent, in window coordinates, of the text a control shows (by its alignment).
struct Extent {
  int left = 0, right = 0, top = 0, bottom = 0;
};
Extent textExtent(const QWidget* control);

// No two visible, non-empty texts of `window` whose controls share a row overlap or touch. A word-wrapped
// label's text reaches as far as its widest line.
void expectNoTouchingTexts(QWidget* window);
// The same, leaving out the controls named in `rules`: labels that draw a rule with "─" under a title, which
// the rule is meant to touch.
void expectNoTouchingTexts(QWidget* window, const QStringList& rules);

// No visible control draws over the glyphs of another's name or figure or the clear pixel around them: a
// box, button, list or framed label above it, or under a label that lets its ground show through.
void expectTextsUncovered(QWidget* window);

// The controls of an array: the control named `array` itself, its elements "array(1)", "array(2)" ... and,
// for arrays named by a number after their name ("wg1" .. "wg18", "mb1" .. "mb12"), those given as "wg#".
std::vector<QWidget*> elementsOf(QWidget* window, const QString& array);

// A control array and the widest text that the window shows in it.
struct Widest {
  QString array;
  QString text;
};
// Fills every element of each array of the table with its widest text and checks that each shows it whole;
// the texts stay, so that expectNoTouchingTexts can look at the filled rows next.
void fillWidest(QWidget* window, const std::vector<Widest>& table);

// The notice the window shows: on its first visible message line, else on its status line.
QString noticeOf(QWidget* window);
// The label that notice stands on; none where the window shows no line for it.
const QLabel* noticeLabel(QWidget* window);

// How a box limits what is typed into it: a text (or a code, a day) by its characters, a figure by its figures.
enum class Limit { Characters, Figures };
// Typed key by key, `longest` is taken whole and shown whole from its first character at the readable size,
// and one character more is refused with the warning and a notice on the window's message line: the box takes no
// more than its field keeps and it shows. A figure ("-999999999.99") is the widest its field keeps: a cell too narrow
// for it at the narrowest readable type shows its end while it is typed into. A box limited by figures refuses a
// figure wider than that whole, one character more, one figure more before the point, one in place of the sign, or
// a decimal more that rounding to the field's decimals carries past the widest (999999999.999 kept to the cent):
// it shows again what it held before the figure was typed, and refuses the figure's next keystroke too. The box is
// left holding `longest`.
void expectTakes(QLineEdit* box, const QString& longest, Limit limit = Limit::Characters);

// Counts the warnings of refused keystrokes while it lives.
class RefusalCount {
 public:
  RefusalCount();
  ~RefusalCount();
  RefusalCount(const RefusalCount&) = delete;
  RefusalCount& operator=(const RefusalCount&) = delete;
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// The window as a user reads it: a picture saved (savePicture), no control name shown as a text, every text
// whole and none touching another of its row.
void expectReadable(QWidget* window, const QString& pictureName, const QStringList& rules = {});

// Saves a picture of the window as <name>.png in the folder named by CAIWU_PICTURES, when that is set,
// so that a maintainer can look at every screen a test opens.
void savePicture(QWidget* window, const QString& name);

}  // namespace screen
