#include "common/whole_text.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QVariant>
#include <algorithm>
#include <optional>

#include "common/fitting_size.h"
#include "common/text_box.h"

namespace whole {

namespace {

// The control's own type, kept when a text first made it smaller.
const char* const OwnFace = "wholeTextOwnFace";
// Set while fit changes the control's type.
const char* const Fitting = "wholeTextFitting";
// Set on a label that keeps a figure's width clear before its text.
const char* const Apart = "wholeTextApart";
// A label's own alignment, kept while a text too wide for it shows from its start.
const char* const OwnAlignment = "wholeTextOwnAlignment";
constexpr double Step = 0.25;
// The margin a text box keeps between its frame and its text on each side.
constexpr int LineEditMargin = 2;

int labelIndent(const QLabel* l) {
  int indent = l->indent();
  if (indent < 0 && l->frameWidth() > 0) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
  return std::max(indent, 0);
}

QFont ownFace(QWidget* w) {
  const QVariant kept = w->property(OwnFace);
  if (kept.isValid()) return kept.value<QFont>();
  w->setProperty(OwnFace, w->font());
  return w->font();
}

void setFace(QWidget* w, const QFont& f) {
  if (w->font() == f) return;
  w->setProperty(Fitting, true);
  w->setFont(f);
  w->setProperty(Fitting, false);
}

Qt::Alignment ownAlignment(const QLabel* l) {
  const QVariant kept = l->property(OwnAlignment);
  return kept.isValid() ? Qt::Alignment(kept.toInt()) : l->alignment();
}

Qt::Alignment alignmentOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return QStyle::visualAlignment(l->layoutDirection(), ownAlignment(l));
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return QStyle::visualAlignment(e->layoutDirection(), e->alignment());
  return Qt::AlignHCenter;
}

QString textOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->displayText();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return QString();
}

// The room a label keeps clear before its text in the type of `fm`: one figure's width where it keeps figures apart.
int apartIn(bool apart, const QFontMetrics& fm) { return apart ? fm.horizontalAdvance(QLatin1Char('0')) : 0; }
int apartIn(const QWidget* w, const QFontMetrics& fm) { return apartIn(w->property(Apart).toBool(), fm); }

bool fitsIn(const QWidget* w, const QFontMetrics& fm, const QString& whole) {
  const QString text = inkedPart(w, whole);
  const int room = roomFor(w) - apartIn(w, fm);
  auto* l = qobject_cast<const QLabel*>(w);
  if (l && l->wordWrap()) {
    const QRect area(0, 0, room - 1, l->contentsRect().height() - 2 * l->margin());
    const QRect needed = fm.boundingRect(area, int(l->alignment()) | Qt::TextWordWrap, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
  }
  return fm.horizontalAdvance(text) + 1 <= room;
}

// The type in which `text` shows whole: the own type, a smaller size down to the readable minimum, or that
// size narrowed (the narrowest when nothing holds it).
QFont fittingFace(const QWidget* w, const QFont& own, const QString& text) {
  if (fitsIn(w, QFontMetrics(own), text)) return own;
  QFont f = own;
  const double points = own.pointSizeF();
  if (points > 0) {
    f.setPointSizeF(largestFittingSize(points, std::min(points, ReadablePoints), Step, [&](double p) {
      f.setPointSizeF(p);
      return fitsIn(w, QFontMetrics(f), text);
    }));
    if (fitsIn(w, QFontMetrics(f), text)) return f;
  }
  return narrowedUntil(f, [&](const QFontMetrics& m) { return fitsIn(w, m, text); });
}

void setText(QWidget* w, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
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

int charactersShown(const QWidget* w, QChar sample) {
  QFont f = w->font();
  f.setPointSizeF(ReadablePoints);
  f.setStretch(NarrowestStretch);
  const QFontMetrics m(f);
  int n = 0;
  while (m.horizontalAdvance(QString(n + 1, sample)) + 1 <= roomFor(w)) ++n;
  return n;
}

void show(QWidget* w, const QString& text) {
  setText(w, text);
  if (!dynamic_cast<TextBox*>(w)) fit(w);  // a text box fits each text it is given
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setCursorPosition(0);
}

void fit(QWidget* w) {
  const QFont face = fittingFace(w, ownFace(w), textOf(w));
  setFace(w, face);
  auto* e = qobject_cast<QLineEdit*>(w);
  if (e && !e->hasFocus()) e->setCursorPosition(0);  // from its start, also where blanks after it run past the box
  // A line that not even the narrowest readable type holds shows its start, as a box does, never its end alone: a
  // figure cut at its front reads as another figure.
  auto* l = qobject_cast<QLabel*>(w);
  if (!l || l->wordWrap()) return;
  const Qt::Alignment own = ownAlignment(l);
  if (QFontMetrics(face).horizontalAdvance(inkedPart(l, l->text())) + 1 > roomFor(l)) {
    l->setProperty(OwnAlignment, int(own));
    l->setAlignment(Qt::AlignLeft | (own & Qt::AlignVertical_Mask));
  } else if (l->property(OwnAlignment).isValid()) {
    l->setProperty(OwnAlignment, QVariant());
    l->setAlignment(own);
  }
}

namespace {

const QChar Ellipsis(0x2026);

// The own name kept to `kept` characters: its start and its end stay, the characters in its middle give way to
// "…", so that names that differ at either end still read apart.
QString ownNameKept(const QString& own, qsizetype kept) {
  if (kept >= own.size()) return own;
  const qsizetype end = (kept + 1) / 2;
  return own.left(kept - end) + Ellipsis + own.right(end);
}

}  // namespace

QString shortenedUntil(const QString& title, QChar separator, const std::function<bool(const QString&)>& fits,
                       const std::function<bool(const QString&)>& ownFits) {
  if (fits(title)) return title;
  const QStringList names = title.split(separator);
  const qsizetype own = names.size() - 1;
  const QString& ownName = names[own];
  // The parents lose their last characters, one a step, the longest first, down to one character each.
  std::vector<qsizetype> order;
  {
    std::vector<qsizetype> kept;
    for (qsizetype i = 0; i < own; ++i) kept.push_back(names[i].size());
    for (;;) {
      const auto longest = std::max_element(kept.begin(), kept.end());
      if (longest == kept.end() || *longest <= 1) break;
      --*longest;
      order.push_back(longest - kept.begin());
    }
  }
  const auto afterSteps = [&](size_t steps) {
    std::vector<qsizetype> kept;
    for (qsizetype i = 0; i < own; ++i) kept.push_back(names[i].size());
    for (size_t s = 0; s < steps; ++s) --kept[size_t(order[s])];
    QStringList parts;
    for (qsizetype i = 0; i < own; ++i)
      parts << (kept[size_t(i)] < names[i].size() ? names[i].left(kept[size_t(i)]) + Ellipsis : names[i]);
    return (parts << ownName).join(separator);
  };
  // The fewest steps after which the title fits: each step leaves it narrower (but where a first cut trades a
  // narrow character for "…"), so halving the range finds them.
  if (!order.empty() && fits(afterSteps(order.size()))) {
    size_t tooFew = 0, enough = order.size();
    while (enough - tooFew > 1) {
      const size_t middle = (tooFew + enough) / 2;
      (fits(afterSteps(middle)) ? enough : tooFew) = middle;
    }
    return afterSteps(enough);
  }
  // Then they give way entirely to one "…" before the own name.
  const QString marked = own > 0 ? QString(Ellipsis) + separator : QString();
  if (fits(marked + ownName)) return marked + ownName;
  // Only then the own name loses characters, in the type the room takes at its narrowest.
  const auto& narrowest = ownFits ? ownFits : fits;
  for (qsizetype k = ownName.size(); k >= 1; --k) {
    const QString text = marked + ownNameKept(ownName, k);
    if (narrowest(text)) return text;
  }
  return marked + ownNameKept(ownName, 1);
}

QString shortenedTitle(QWidget* w, const QString& title, const QString& lead) {
  QFont face = ownFace(w);
  if (face.pointSizeF() > ReadablePoints) face.setPointSizeF(ReadablePoints);
  const QFontMetrics fm(face);
  // The narrowest type is measured only where the own name alone does not hold in the control's.
  std::optional<QFontMetrics> narrowest;
  const auto narrowestFits = [&](const QString& t) {
    if (!narrowest) {
      QFont f = face;
      f.setStretch(NarrowestStretch);
      narrowest.emplace(f);
    }
    return fitsIn(w, *narrowest, lead + t);
  };
  return lead + shortenedUntil(
                    title, QLatin1Char('-'), [&](const QString& t) { return fitsIn(w, fm, lead + t); }, narrowestFits);
}

QString shortenedRow(const QListView* list, const QString& lead, const QString& title, QChar separator) {
  const QFontMetrics fm(list->font());
  // The text of a row stands inside the item's margins on both sides, with one clear pixel.
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int room = list->viewport()->width() - 2 * margin - 1;
  return lead + shortenedUntil(title, separator, [&](const QString& t) { return fm.horizontalAdvance(lead + t) <= room; });
}

void keepFigureApart(QLabel* label) {
  // A text set to the left begins a figure's width of its own type in; one set to the right keeps that width of
  // the type it is shown in clear before it.
  if (alignmentOf(label) & Qt::AlignLeft)
    label->setIndent(labelIndent(label) + label->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  else
    label->setProperty(Apart, true);
}

void takeOwnType(QWidget* w) { w->setProperty(OwnFace, QVariant()); }

bool isFitting(const QWidget* w) { return w->property(Fitting).toBool(); }

namespace {
// The stretches 100, 99, 97 .. NarrowestStretch by their place in that row; a narrower stretch never widens a text.
static_assert(NarrowestStretch % 2 == 1);
constexpr int LastPlace = (101 - NarrowestStretch) / 2;
int stretchAt(int place) { return place == 0 ? 100 : 101 - 2 * place; }
}  // namespace

QFont narrowedUntil(const QFont& face, const std::function<bool(const QFontMetrics&)>& fits, int widest) {
  // The answer lies after `tooWide` and at or before `fitting` (LastPlace + 1: none fits). The widest allowed is
  // tried first, then its neighbour, then what is left is halved.
  QFont f = face;
  const int first = widest >= 100 ? 0 : std::clamp((102 - widest) / 2, 1, LastPlace);
  int tooWide = first - 1, fitting = LastPlace + 1;
  auto probe = [&](int i) {
    f.setStretch(stretchAt(i));
    (fits(QFontMetrics(f)) ? fitting : tooWide) = i;
  };
  probe(first);
  if (tooWide == first && first < LastPlace) probe(first + 1);
  while (fitting - tooWide > 1) probe((tooWide + fitting) / 2);
  f.setStretch(stretchAt(std::min(fitting, LastPlace)));
  return f;
}

namespace {
// The face narrowed until `holds`. A mark ("---", "┄": no letter or figure) keeps no readable size: where the
// narrowest type cannot hold it, it is drawn smaller, at the largest size the narrowest type holds it in, and
// there as wide as still holds it (a stretch or two: the smaller size took up the rest).
QFont narrowedHolding(const QFont& face, const QString& text, const std::function<bool(const QFontMetrics&)>& holds) {
  const bool mark = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
  QFont f = face;
  f.setStretch(NarrowestStretch);
  if (!mark || face.pointSizeF() <= Step || holds(QFontMetrics(f))) return narrowedUntil(face, holds);
  f.setPointSizeF(largestFittingSize(face.pointSizeF() - Step, Step, Step, [&](double p) {
    f.setPointSizeF(p);
    return holds(QFontMetrics(f));
  }));
  for (int i = LastPlace - 1; i >= 0; --i) {
    f.setStretch(stretchAt(i));
    if (!holds(QFontMetrics(f))) {
      f.setStretch(stretchAt(i + 1));
      break;
    }
  }
  return f;
}

// The face narrowed until `text`, with one clear pixel and, where `apart`, a figure's width, fits `room` pixels.
// The rows of a grid narrow the same type for the same text in the same room: each is worked out once a process,
// the stretch and the size it sets kept.
QFont narrowedOnce(const QFont& face, const QString& text, int room, bool apart) {
  struct Narrowed {
    int stretch;
    double points;
  };
  static QHash<QString, Narrowed> known;
  const QString key = face.key() + QLatin1Char('\n') + text + QLatin1Char('\n') + QString::number(room) +
                      QLatin1Char(apart ? 'a' : '-');
  auto it = known.constFind(key);
  if (it == known.cend()) {
    const QFont f = narrowedHolding(face, text, [&](const QFontMetrics& m) {
      return m.horizontalAdvance(text) + 1 + apartIn(apart, m) <= room;
    });
    it = known.insert(key, {f.stretch(), f.pointSizeF()});
  }
  QFont f = face;
  if (it->points != face.pointSizeF()) f.setPointSizeF(it->points);
  f.setStretch(it->stretch);
  return f;
}
}  // namespace

QFont narrowedToFit(const QFont& face, const QString& text, int room) { return narrowedOnce(face, text, room, false); }

void narrowToFit(QWidget* control, const QString& text) {
  control->setFont(narrowedOnce(control->font(), text, roomFor(control), control->property(Apart).toBool()));
}

}  // namespace whole
