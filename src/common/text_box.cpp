#include "common/text_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QValidator>

#include "common/whole_text.h"

namespace {

std::function<void()>& refusalWarning() {
  static std::function<void()> warning;
  return warning;
}

// Checks each change of the box's text before it shows. A text the program sets (the box then holds no typing) is
// held whatever it is. Typing is refused that takes the text past the limit in a measure where it also goes past
// what the box held: its characters, and in a box for a number the figures before the point.
class TypingLimit : public QValidator {
 public:
  explicit TypingLimit(QLineEdit* box) : QValidator(box), box_(box), held_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
  }
  void setLimit(int characters) {
    limit_ = {characters, 0};
    figures_ = false;
  }
  void setLimit(Figures figures) {
    limit_ = {figures.characters(), figures.whole};
    figures_ = true;
  }
  State validate(QString& input, int&) const override {
    if (!box_->isModified() || keepsWithin(input)) return Acceptable;
    if (refusalWarning())
      refusalWarning()();
    else
      QApplication::beep();
    return Invalid;
  }

 private:
  struct Measures {
    qsizetype characters;
    int whole;
  };
  // A number's blanks around it count for nothing; a text's blanks are among its characters.
  Measures measure(const QString& text) const {
    if (!figures_) return {text.size(), 0};
    return {text.trimmed().size(), wholeFigures(text)};
  }
  bool keepsWithin(const QString& input) const {
    const Measures typed = measure(input), held = measure(held_);
    const auto within = [](auto n, auto limit, auto was) { return n <= limit || n <= was; };
    return within(typed.characters, limit_.characters, held.characters) && within(typed.whole, limit_.whole, held.whole);
  }

  const QLineEdit* box_;
  QString held_;
  Measures limit_{0, 0};
  bool figures_ = false;
};

// The box's one typing limit, made on its first call.
TypingLimit* limitOf(QLineEdit* box) {
  for (QObject* child : box->children())
    if (auto* limit = dynamic_cast<TypingLimit*>(child)) return limit;
  auto* limit = new TypingLimit(box);
  box->setValidator(limit);
  return limit;
}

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

void limitTyping(QLineEdit* box, int characters) { limitOf(box)->setLimit(characters); }

void limitTyping(QLineEdit* box, Figures figures) { limitOf(box)->setLimit(figures); }

void setRefusalWarning(std::function<void()> warning) { refusalWarning() = std::move(warning); }
