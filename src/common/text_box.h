#pragma once
// The text box of every window. It shows its text whole from its first character: a text too wide for the
// box at its own type is drawn at the largest size that holds it, down to the readable minimum, and then in
// a narrower type (whole_text.h), while it is typed as when the program sets it. A text set while the box
// does not have the focus (a pick, a loaded record) and every text the focus leaves behind stand from their
// start, never scrolled to their end.
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "common/numbers.h"

class TextBox : public QLineEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr);
  TextBox(const QString& text, QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A text box that takes at most `characters` typed characters, while a longer text set by the program
// (a stored name or code) is shown whole and may still be shortened: the limit refuses only typing
// that would make a text longer than both the limit and what the box holds. Called again, it sets a new limit (a
// box whose field changes with the window's mode). A refused keystroke is said on the window's message line,
// naming the limit, with the warning sound: nothing typed is dropped without a word.
void limitTyping(QLineEdit* box, int characters);
// The same for a box whose field is a number: it takes a figure as readTypedFigure reads it, of no more figures
// before the point than the field keeps, counted as the field keeps it (rounded to its decimals: 999999999.999 kept to
// the cent has ten), no negative where the field takes none, nothing above the range its window takes, and no text
// longer than the field's widest number with its sign and decimals (its separators and blanks not counted); a stored
// number of more figures is shown whole. A figure typed past that, or a character that no further typing makes a
// figure of (a letter, a second point, a comma out of its place), is refused whole, never cut to a figure the user did
// not type: the box shows again what it held when the typing began (the stored figure), the message line names what
// the field keeps (its widest or its range, its characters, the figure's form), and the rest of that figure's
// keystrokes are refused too, up to the next key that is no character (Enter, a move, a deletion), a click in the box,
// the focus leaving or the program setting the text. The notice stands until the user types again in the box.
void limitTyping(QLineEdit* box, Figures figures);

// The figure a box limited by figures holds, as its field keeps it (whole, a half going to the even number; to the
// cent; or as typed), for its window to store. A text that is no figure, or a figure its field does not keep (below
// its range too, which typing cannot refuse before the figure is whole), is refused as typing is, with the notice and
// the warning: the box shows again the figure stored (the one the program last set or the window last took), and
// nothing is returned. The stored figure as the program set it is taken as it is.
std::optional<double> takeFigure(QLineEdit* box);
// The same for a box of whole figures (a day, a month, a number), the box then showing the figure as its field keeps
// it ("05" and "５" show 5, 2.5 shows 2). A blank box stays blank: it gives 0 where its field takes 0 or the program
// left it blank, and a box the user empties whose field starts at 1 refuses it as it refuses 0.
std::optional<int> takeWhole(QLineEdit* box);

// The warning sound of a refused keystroke: the system's beep; a test may count the warnings (an empty one: the beep).
void setRefusalWarning(std::function<void()> warning);
