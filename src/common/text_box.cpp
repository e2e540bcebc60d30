#include "common/text_box.h"

#include <QFocusEvent>
#include <QValidator>

#include "common/whole_text.h"

namespace {

// Checks each change of the box's text before it shows: a text the program sets (the box then holds no typing) is
// held whatever its length; typing is refused that makes the text longer than both the limit and what the box held.
class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* box, int characters)
      : QValidator(box), box_(box), limit_(characters), held_(box->text().size()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text.size(); });
  }
  State validate(QString& input, int&) const override {
    return box_->isModified() && input.size() > limit_ && input.size() > held_ ? Invalid : Acceptable;
  }
  void setLimit(int characters) { limit_ = characters; }

 private:
  const QLineEdit* box_;
  int limit_;
  qsizetype held_;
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

void limitTyping(QLineEdit* box, int characters) {
  // A box whose limit changes with the window's mode keeps its one validator.
  for (QObject* child : box->children())
    if (auto* limit = dynamic_cast<TypingLimit*>(child)) return limit->setLimit(characters);
  box->setValidator(new TypingLimit(box, characters));
}
