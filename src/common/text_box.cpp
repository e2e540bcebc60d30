#include "common/text_box.h"

#include <QFocusEvent>
#include <QValidator>

#include "common/whole_text.h"

namespace {

class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* box, int characters) : QValidator(box), box_(box), limit_(characters) {}
  State validate(QString& input, int&) const override {
    return input.size() > limit_ && input.size() > box_->text().size() ? Invalid : Acceptable;
  }

 private:
  QLineEdit* box_;
  int limit_;
};

}  // namespace

TextBox::TextBox(QWidget* parent) : TextBox(QString(), parent) {}

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { whole::fit(this); });
  // Setting a text, even the one it holds, puts the caret at its end: a box not typed into shows its start.
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
    if (!hasFocus() && cursorPosition() != 0) setCursorPosition(0);
  });
}

void TextBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // A type the window gives the box becomes its own; the text is fitted again from it.
  if (event->type() == QEvent::FontChange && !whole::isFitting(this)) {
    whole::takeOwnType(this);
    whole::fit(this);
  }
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  whole::fit(this);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) setCursorPosition(0);
}

void limitTyping(QLineEdit* box, int characters) { box->setValidator(new TypingLimit(box, characters)); }
