#pragma once
// The text box of every window. It shows its text whole from its first character: a text too wide for the
// box at its own type is drawn at the largest size that holds it, down to the readable minimum, and then in
// a narrower type (whole_text.h), while it is typed as when the program sets it. A text set while the box
// does not have the focus (a pick, a loaded record) and every text the focus leaves behind stand from their
// start, never scrolled to their end.
#include <QLineEdit>
#include <QString>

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
// box whose field changes with the window's mode).
void limitTyping(QLineEdit* box, int characters);
