#include "common/text_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QValidator>
#include <optional>
#include <utility>

#include "common/whole_text.h"
#include "common/window.h"

namespace {

std::function<void()>& refusalWarning() {
  static std::function<void()> warning;
  return warning;
}

// The typing limit whose refusal showed the notice that stands on its window's message line.
QPointer<const QObject>& noticeOwner() {
  static QPointer<const QObject> owner;
  return owner;
}

// The widest figure of a limit as the notice names it: 99,999,999.99; with the decimals that a column's characters
// leave where they leave fewer (99,999,999.999 in 12 characters).
QString widestFigure(Figures figures) {
  QString whole(std::max(figures.whole, 1), QLatin1Char('9'));
  for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char(','));
  const int decimals = std::min(figures.decimals, figures.characters() - figures.whole - 1);
  return decimals > 0 ? whole + QLatin1Char('.') + QString(decimals, QLatin1Char('9')) : whole;
}

// Checks each change of the box's text before it shows. A text the program sets (the box then holds no typing) is
// held whatever it is. Typing is refused that takes the text past the limit in a measure where it also goes past
// what the box held: its characters, and in a box for a number the figures before the point of the number as the
// field keeps it, rounded to its decimals. A text keeps what was typed before the refused keystroke; a number goes
// back whole to what the box held when the typing began. The notice of a refusal stands until the user types
// again in the box.
class TypingLimit : public QValidator {
 public:
  explicit TypingLimit(QLineEdit* box) : QValidator(box), box_(box), held_(box->text()), start_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
      held_ = text;
      if (std::exchange(goingBack_, false)) return;
      // Set by the program: the figure a refusal goes back to.
      if (!box_->isModified()) beginFigure();
    });
    box->installEventFilter(this);
  }
  void setLimit(int characters) {
    limit_ = {characters, 0};
    figures_.reset();
  }
  void setLimit(Figures figures) {
    limit_ = {figures.characters(), figures.whole};
    figures_ = figures;
  }
  State validate(QString& input, int& position) const override {
    if (!box_->isModified()) return Acceptable;
    if (!refusing_ && keepsWithin(input)) {
      if (input != held_) takeBackNotice();
      return Acceptable;
    }
    refuse();
    if (!figures_ || refusing_) return Invalid;
    // The figure goes whole: the box shows again what it held, and the rest of the figure's keystrokes are refused.
    refusing_ = true;
    goingBack_ = input != start_;  // the text changes back, not by the program
    input = start_;
    position = int(input.size());
    return Acceptable;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        beginFigure();
        break;
      case QEvent::MouseButtonPress:
        refusing_ = false;
        break;
      case QEvent::KeyPress: {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || !typed.front().isPrint()) refusing_ = false;
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  struct Measures {
    qsizetype characters;
    int whole;
  };
  // What the box holds now is the figure a refusal goes back to: it is the stored one when the focus comes or
  // goes, or the program sets it.
  void beginFigure() {
    start_ = box_->text();
    refusing_ = false;
  }
  // The notice on the window's message line and the warning sound.
  void refuse() const {
    const QString notice = figures_ ? QStringLiteral("此栏最大%1，所输入的数未取").arg(widestFigure(*figures_))
                                    : QStringLiteral("此栏最多%1个字符，多出的未取").arg(limit_.characters);
    if (auto* window = qobject_cast<Window*>(box_->window())) {
      window->showNote(notice);
      noticeOwner() = this;
    }
    if (refusalWarning())
      refusalWarning()();
    else
      QApplication::beep();
  }
  // The user types again in the box: the notice of its refusal goes, where it still stands.
  void takeBackNotice() const {
    if (noticeOwner() != this) return;
    noticeOwner() = nullptr;
    if (auto* window = qobject_cast<Window*>(box_->window())) window->clearNote();
  }
  // A number's blanks around it count for nothing; a text's blanks are among its characters.
  Measures measure(const QString& text) const {
    if (!figures_) return {text.size(), 0};
    return {text.trimmed().size(), keptWholeFigures(text, figures_->decimals)};
  }
  bool keepsWithin(const QString& input) const {
    const Measures typed = measure(input), held = measure(held_);
    const auto within = [](auto n, auto limit, auto was) { return n <= limit || n <= was; };
    return within(typed.characters, limit_.characters, held.characters) && within(typed.whole, limit_.whole, held.whole);
  }

  const QLineEdit* box_;
  QString held_;
  QString start_;                  // what the box held when the figure being typed began
  mutable bool refusing_ = false;  // a figure was refused and its keystrokes go on
  mutable bool goingBack_ = false;
  Measures limit_{0, 0};
  std::optional<Figures> figures_;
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
