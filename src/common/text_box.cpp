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

// A figure as a notice names it, its figures before the point grouped in threes: 99,999, 0.45, -1,234.5.
QString noticeFigure(const QString& plain) {
  QString whole = plain.section(QLatin1Char('.'), 0, 0), decimals = plain.section(QLatin1Char('.'), 1);
  const qsizetype sign = whole.startsWith(QLatin1Char('-')) ? 1 : 0;
  for (qsizetype at = whole.size() - 3; at > sign; at -= 3) whole.insert(at, QLatin1Char(','));
  return decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals;
}

// The widest figure of a limit as the notice names it: 99,999,999.99; with the decimals that a column's characters
// leave where they leave fewer (99,999,999.999 in 12 characters).
QString widestFigure(Figures figures) {
  const int decimals = std::min(figures.decimals, figures.characters() - figures.whole - 1);
  const QString whole(std::max(figures.whole, 1), QLatin1Char('9'));
  return noticeFigure(decimals > 0 ? whole + QLatin1Char('.') + QString(decimals, QLatin1Char('9')) : whole);
}

// A bound of a range as a notice names it: 180, 0.45, 3, 32,767.
QString boundFigure(double bound) {
  QString plain = QString::number(bound, 'f', DoubleFigures - 1);
  while (plain.endsWith(QLatin1Char('0'))) plain.chop(1);
  if (plain.endsWith(QLatin1Char('.'))) plain.chop(1);
  return noticeFigure(plain);
}

// What a figure box's field keeps, as its notice names it: its widest, where it takes every figure of that with its
// sign; else the range its window takes ("取1至180", "取0至3（不含0）", "取0至99,999,999.99", "只取5").
QString keptRange(Figures f) {
  if (!f.ranged()) return QStringLiteral("最大%1").arg(widestFigure(f));
  const QString widest = widestFigure(f);
  const QString least = std::isfinite(f.least) ? boundFigure(f.least) : QLatin1Char('-') + widest;
  const QString most = std::isfinite(f.most) ? boundFigure(f.most) : widest;
  if (least == most && !f.aboveLeast && !f.belowMost) return QStringLiteral("只取%1").arg(least);
  QString range = QStringLiteral("取%1至%2").arg(least, most);
  if (f.aboveLeast && f.belowMost) return range + QStringLiteral("（不含%1和%2）").arg(least, most);
  if (f.aboveLeast) return range + QStringLiteral("（不含%1）").arg(least);
  if (f.belowMost) return range + QStringLiteral("（不含%1）").arg(most);
  return range;
}

// Checks each change of the box's text before it shows. A text the program sets (the box then holds no typing) is
// held whatever it is. Typing is refused that takes the text past the limit in a measure where it also goes past
// what the box held: its characters, and in a box for a number the figures before the point of the number as the
// field keeps it, rounded to its decimals. A box for a number also refuses typing that no further typing makes a
// figure of (a letter, a second point, a comma out of its place), a negative where its field takes none and a figure
// above its range. A text keeps what was typed before the refused keystroke; a number goes back whole to what the box
// held when the typing began. The notice of a refusal stands until the user types again in the box.
class TypingLimit : public QValidator {
 public:
  explicit TypingLimit(QLineEdit* box)
      : QValidator(box), box_(box), held_(box->text()), start_(box->text()), stored_(box->text()) {
    // Qt says an edit of the user (textEdited) before the change itself; a box the program sets or empties says only
    // the change, also where the user typed in it before.
    connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
      held_ = text;
      const bool edited = std::exchange(edited_, false);
      if (std::exchange(goingBack_, false)) return;
      // Set by the program: the figure a refusal goes back to, and the stored figure.
      if (!edited) {
        beginFigure();
        stored_ = text;
      }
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
    if (!refusing_) {
      const QString refusal = whyRefused(input);
      if (refusal.isEmpty()) {
        if (input != held_) takeBackNotice();
        return Acceptable;
      }
      refuse(refusal);
    } else {
      refuse(lastRefusal_);
    }
    if (!figures_ || refusing_) return Invalid;
    // The figure goes whole: the box shows again what it held, and the rest of the figure's keystrokes are refused.
    refusing_ = true;
    goingBack_ = input != start_;  // the text changes back, not by the program
    input = start_;
    position = int(input.size());
    return Acceptable;
  }
  // The figure the box holds as its field keeps it; refused with the notice, the box showing the stored figure again.
  std::optional<double> take() {
    const TypedFigure typed = readTypedFigure(box_->text());
    QString refusal = faultNotice(typed.fault);
    double kept = 0;
    if (refusal.isEmpty()) {
      kept = figures_ ? figures_->kept(typed.value) : typed.value;
      // The stored figure as the program showed it stands, whatever the limit (one stored before it).
      if (figures_ && box_->text() != stored_) {
        if (!figures_->keeps(kept))
          refusal = valueNotice();
        else if (charactersOf(typed.plain) > limit_.characters)
          refusal = charactersNotice();
      }
    }
    if (!refusal.isEmpty()) {
      refuse(refusal);
      box_->setText(stored_);
      return std::nullopt;
    }
    stored_ = box_->text();
    beginFigure();  // the figure taken is the one a refusal goes back to, also where the focus stays in the box
    return kept;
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
  QString faultNotice(TypedFigure::Fault fault) const {
    switch (fault) {
      case TypedFigure::NoFigure: return QStringLiteral("此栏只取数，所输入的未取");
      case TypedFigure::Separators: return QStringLiteral("此栏千位分隔符应三位一组，所输入的数未取");
      case TypedFigure::None: break;
    }
    return QString();
  }
  QString valueNotice() const { return QStringLiteral("此栏%1，所输入的数未取").arg(keptRange(*figures_)); }
  QString charactersNotice() const {
    return figures_ ? QStringLiteral("此栏最多%1个字符，所输入的数未取").arg(limit_.characters)
                    : QStringLiteral("此栏最多%1个字符，多出的未取").arg(limit_.characters);
  }
  // Why typing that makes the box hold `input` is refused; empty where it is taken.
  QString whyRefused(const QString& input) const {
    const auto beyond = [](auto n, auto limit, auto was) { return n > limit && n > was; };
    if (!figures_) return beyond(input.size(), limit_.characters, held_.size()) ? charactersNotice() : QString();
    QString plain;
    if (const TypedFigure::Fault fault = figureOnTheWay(input, &plain); fault != TypedFigure::None)
      return figureOnTheWay(held_) == TypedFigure::None ? faultNotice(fault) : QString();
    const Measures typed = measure(plain), held = measure(held_);
    // More typing makes a figure only wider: above the range, or below it where negative, it stays so.
    const Figures& f = *figures_;
    const double kept = f.kept(Val(plain));
    const bool outside = kept > f.most || (f.belowMost && kept >= f.most) ||
                         (kept < 0 && (kept < f.least || (f.aboveLeast && kept <= f.least)));
    const bool negative = plain.startsWith(QLatin1Char('-')) && !f.negative();
    if (negative || outside || beyond(typed.whole, limit_.whole, held.whole)) return valueNotice();
    if (beyond(typed.characters, limit_.characters, held.characters)) return charactersNotice();
    return QString();
  }
  // The notice on the window's message line and the warning sound.
  void refuse(const QString& notice) const {
    lastRefusal_ = notice;
    if (auto* window = qobject_cast<Window*>(box_->window())) {
      window->showNote(notice, true);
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
  // The characters of a figure: those of a whole number's field before its point, whose decimals it rounds away.
  qsizetype charactersOf(const QString& plain) const {
    const bool whole = figures_->decimals == 0 && figures_->length == 0;
    return whole ? plain.section(QLatin1Char('.'), 0, 0).size() : plain.size();
  }
  // A number's blanks, separators and plus sign count for nothing; so does what follows a fault of a stored text.
  Measures measure(const QString& text) const {
    QString plain;
    figureOnTheWay(text, &plain);
    return {charactersOf(plain), keptWholeFigures(plain, figures_->decimals)};
  }

  QLineEdit* box_;
  QString held_;
  QString start_;                  // what the box held when the figure being typed began
  QString stored_;                 // the figure the program last showed or the window last took
  mutable bool refusing_ = false;  // a figure was refused and its keystrokes go on
  mutable bool goingBack_ = false;
  bool edited_ = false;            // the change being made is the user's
  mutable QString lastRefusal_;    // the notice of the refused figure whose keystrokes go on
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

std::optional<double> takeFigure(QLineEdit* box) { return limitOf(box)->take(); }

std::optional<int> takeWhole(QLineEdit* box) {
  const std::optional<double> typed = takeFigure(box);
  if (!typed) return std::nullopt;
  const int whole = WholeNumber(*typed);
  const QString shown = QString::number(whole);
  if (!Trim(box->text()).isEmpty() && box->text() != shown) box->setText(shown);
  return whole;
}

void setRefusalWarning(std::function<void()> warning) { refusalWarning() = std::move(warning); }
