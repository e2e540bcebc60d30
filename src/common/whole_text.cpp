#include "common/whole_text.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>
#include <algorithm>

namespace whole {

namespace {

// The control's own type size, kept when the text first made it smaller.
const char* const OwnPoints = "wholeTextOwnPoints";
constexpr double Step = 0.25;
constexpr double Smallest = 5;
// The margin a text box keeps between its frame and its text on each side.
constexpr int LineEditMargin = 2;

int labelIndent(const QLabel* l) {
  int indent = l->indent();
  if (indent < 0 && l->frameWidth() > 0) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
  return std::max(indent, 0);
}

double ownPoints(QWidget* w) {
  const QVariant kept = w->property(OwnPoints);
  if (kept.isValid()) return kept.toDouble();
  const double points = w->font().pointSizeF();
  w->setProperty(OwnPoints, points);
  return points;
}

void setPoints(QWidget* w, double points) {
  if (w->font().pointSizeF() == points) return;
  QFont f = w->font();
  f.setPointSizeF(points);
  w->setFont(f);
}

Qt::Alignment alignmentOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return QStyle::visualAlignment(l->layoutDirection(), l->alignment());
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return QStyle::visualAlignment(e->layoutDirection(), e->alignment());
  return Qt::AlignHCenter;
}

bool fitsIn(const QWidget* w, const QFont& font, const QString& whole) {
  const QFontMetrics fm(font);
  const QString text = inkedPart(w, whole);
  const int room = roomFor(w);
  auto* l = qobject_cast<const QLabel*>(w);
  if (l && l->wordWrap()) {
    const QRect area(0, 0, room - 1, l->contentsRect().height() - 2 * l->margin());
    const QRect needed = fm.boundingRect(area, int(l->alignment()) | Qt::TextWordWrap, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
  }
  return fm.horizontalAdvance(text) + 1 <= room;
}

void setText(QWidget* w, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(text);
    e->setCursorPosition(0);  // from its start, also where blanks after it run past the box
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
}

// The largest size, from `points` down, at which `text` shows whole.
double largestFitting(const QWidget* w, double points, const QString& text) {
  QFont f = w->font();
  for (; points > Smallest; points -= Step) {
    f.setPointSizeF(points);
    if (fitsIn(w, f, text)) break;
  }
  return std::max(points, Smallest);
}

}  // namespace

QString inkedPart(const QWidget* w, const QString& text) {
  const Qt::Alignment a = alignmentOf(w);
  qsizetype first = 0, last = text.size();
  if (a & Qt::AlignLeft)
    while (last > 0 && text[last - 1] == QLatin1Char(' ')) --last;
  if (a & Qt::AlignRight)
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
  return text.mid(first, last - first);
}

int roomFor(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    const Qt::Alignment a = alignmentOf(l);
    const int indent = labelIndent(l);
    return l->contentsRect().width() - 2 * l->margin() - ((a & Qt::AlignLeft) ? indent : 0) -
           ((a & Qt::AlignRight) ? indent : 0);
  }
  if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins text = e->textMargins(), contents = e->contentsMargins();
    return e->width() - 2 * frame - text.left() - text.right() - contents.left() - contents.right() -
           2 * LineEditMargin;
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    return b->width() - 2 * frame - b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
  }
  return w->width();
}

void show(QWidget* w, const QString& text) {
  const double own = ownPoints(w);
  QFont f = w->font();
  f.setPointSizeF(own);
  setPoints(w, fitsIn(w, f, text) ? own : largestFitting(w, own, text));
  setText(w, text);
}

void ownSize(QWidget* w) { setPoints(w, ownPoints(w)); }

QFont narrowedUntil(const QFont& face, const std::function<bool(const QFontMetrics&)>& fits) {
  // The widest of the stretches 100, 98 .. 50 that fits, halving the range: a narrower stretch never widens a text.
  QFont f = face;
  auto fitsAt = [&](int stretch) {
    f.setStretch(stretch);
    return fits(QFontMetrics(f));
  };
  if (fitsAt(100)) return f;
  int tooWide = 100, fitting = 50;  // stretches known not to fit, and the narrowest tried
  if (!fitsAt(fitting)) return f;
  while (tooWide - fitting > 2) {
    const int middle = fitting + (tooWide - fitting) / 4 * 2;
    if (fitsAt(middle))
      fitting = middle;
    else
      tooWide = middle;
  }
  f.setStretch(fitting);
  return f;
}

QFont narrowedToFit(const QFont& face, const QString& text, int room) {
  return narrowedUntil(face, [&](const QFontMetrics& m) { return m.horizontalAdvance(text) + 1 <= room; });
}

void narrowToFit(QWidget* control, const QString& text) {
  control->setFont(narrowedToFit(control->font(), text, roomFor(control)));
}

}  // namespace whole
