#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

#include "common/geometry.h"
#include "common/message_label.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "common/window.h"
#include "support/window_driver.h"

namespace screen {

namespace {
bool showsText(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractButton*>(w);
}

std::string nameOf(const QWidget* w) {
  QString path = w->objectName().isEmpty() ? QStringLiteral("(unnamed %1)").arg(textOf(w)) : w->objectName();
  if (const QWidget* p = w->parentWidget(); p && !p->objectName().isEmpty()) path = p->objectName() + "/" + path;
  return path.toStdString();
}

Qt::Alignment alignmentOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->alignment();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->alignment();
  return Qt::AlignHCenter;
}

// The control of `window` named `name`; a failure when there is none.
QWidget* named(QWidget* window, const QString& name) {
  const QList<QWidget*> found = window->findChildren<QWidget*>(name);
  if (found.isEmpty()) ADD_FAILURE() << window->objectName().toStdString() << ": no control named " << name.toStdString();
  return found.isEmpty() ? nullptr : found.first();
}

std::vector<const QWidget*> visibleTexts(QWidget* window) {
  std::vector<const QWidget*> out;
  for (const QWidget* w : window->findChildren<QWidget*>())
    if (showsText(w) && w->isVisibleTo(window) && !textOf(w).trimmed().isEmpty()) out.push_back(w);
  return out;
}
}  // namespace

void expectPlaces(QWidget* window, const std::vector<Place>& table) {
  for (const Place& p : table) {
    const QWidget* found = named(window, p.name);
    if (!found) continue;
    const QRect g = found->geometry();
    const QRect want = twipsRect(std::max(p.left, 0), std::max(p.top, 0), std::max(p.width, 0), std::max(p.height, 0));
    if (p.left >= 0) EXPECT_EQ(g.left(), want.left()) << p.name.toStdString() << " left";
    if (p.top >= 0) EXPECT_EQ(g.top(), want.top()) << p.name.toStdString() << " top";
    if (p.width >= 0) EXPECT_EQ(g.width(), want.width()) << p.name.toStdString() << " width";
    if (p.height >= 0) EXPECT_EQ(g.height(), want.height()) << p.name.toStdString() << " height";
  }
}

void expectNoNameTexts(QWidget* window) {
  static const QRegularExpression controlName(QStringLiteral("^[A-Za-z]{1,6}[0-9]+(\\([0-9]+\\))?$"));
  for (const QLabel* l : window->findChildren<QLabel*>())
    if (l->isVisibleTo(window) && controlName.match(l->text().trimmed()).hasMatch())
      ADD_FAILURE() << window->objectName().toStdString() << ": a label shows the name " << l->text().toStdString();
}

QString textOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->displayText();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return QString();
}

int roomFor(const QWidget* w) { return whole::roomFor(w); }

int advanceOf(const QWidget* w, const QString& text) {
  return QFontMetrics(w->font()).horizontalAdvance(text);
}

bool fitsWhole(const QWidget* w, const QString& text, QString* why) {
  const int room = roomFor(w);
  const Qt::Alignment a = alignmentOf(w);
  const QString shown = whole::inkedPart(w, text);
  const int advance = advanceOf(w, shown);
  const QString name = QString::fromStdString(nameOf(w));
  auto fails = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  // A name or a figure at the readable size at least; rules, "…" and other marks may be smaller.
  if (std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isLetterOrNumber(); }) &&
      w->font().pointSizeF() < whole::ReadablePoints)
    return fails(QStringLiteral("\"%1\" in %2 at %3 points").arg(text, name).arg(w->font().pointSizeF()));
  // A box shows its text from its first character while it is not typed into.
  if (auto* e = qobject_cast<const QLineEdit*>(w); e && !e->hasFocus() && e->cursorPosition() != 0)
    return fails(QStringLiteral("\"%1\" in %2 is scrolled to character %3").arg(text, name).arg(e->cursorPosition()));
  if (auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap()) {
    // A label that wraps its words may use all its lines.
    const QRect area(0, 0, room - 1, l->contentsRect().height() - 2 * l->margin());
    const QRect needed = l->fontMetrics().boundingRect(area, int(a) | Qt::TextWordWrap, shown);
    if (needed.width() <= area.width() && needed.height() <= area.height()) return true;
  } else if (advance + 1 <= room) {
    return true;
  } else if (auto* e = qobject_cast<const QLineEdit*>(w);
             e && e->font().pointSizeF() == whole::ReadablePoints && e->font().stretch() == whole::NarrowestStretch) {
    return true;  // not even the narrowest readable type holds it: the box shows its start
  }
  return fails(QStringLiteral("\"%1\" needs %2 px, %3 has room for %4").arg(text).arg(advance + 1).arg(name).arg(room));
}

void expectFits(QWidget* window, const std::vector<Fill>& table) {
  for (const Fill& f : table) {
    QWidget* w = named(window, f.name);
    if (!w) continue;
    if (!f.text.isEmpty()) {
      if (auto* l = qobject_cast<QLabel*>(w)) l->setText(f.text);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(f.text);
    }
    QString why;
    if (!fitsWhole(w, textOf(w), &why)) ADD_FAILURE() << window->objectName().toStdString() << ": " << why.toStdString();
  }
}

void expectTextsFit(QWidget* window) {
  for (const QWidget* w : visibleTexts(window)) {
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap()) continue;
    QString why;
    if (!fitsWhole(w, textOf(w), &why)) ADD_FAILURE() << window->objectName().toStdString() << ": " << why.toStdString();
  }
}

Extent textExtent(const QWidget* w) {
  const QString text = textOf(w);
  int advance = std::min(advanceOf(w, text), roomFor(w));
  if (auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap())
    advance = QFontMetrics(w->font())
                  .boundingRect(QRect(0, 0, roomFor(w), 10000), int(Qt::TextWordWrap | alignmentOf(w)), text)
                  .width();
  const int room = roomFor(w);
  const Qt::Alignment a = alignmentOf(w);
  // Where the room for the text begins: a label's own margins and indent may differ on either side.
  int inset = (w->width() - room) / 2;
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    const QRect c = l->contentsRect();
    inset = c.left() + l->margin() + ((a & Qt::AlignLeft) ? c.width() - 2 * l->margin() - room : 0);
  } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    const QMargins t = e->textMargins(), m = e->contentsMargins();
    inset = (w->width() - room - t.right() - m.right() + t.left() + m.left()) / 2;
  }
  int left = inset;
  if (a & Qt::AlignRight)
    left = inset + room - advance;
  else if (a & Qt::AlignHCenter)
    left = inset + (room - advance) / 2;
  const QPoint origin = w->mapTo(w->window(), QPoint(0, 0));
  return {origin.x() + left, origin.x() + left + advance, origin.y(), origin.y() + w->height()};
}

namespace {
QRect inkOf(const QWidget* w);

// Whether a drawn border of its own stands at the control's left or right edge: a boxed grid cell, a text box.
bool boxed(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->hasFrame();
  auto* f = qobject_cast<const QFrame*>(w);
  return f && f->frameShape() != QFrame::NoFrame && f->frameWidth() > 0;
}

// A figure's character: what a figure begins or ends with where it faces another.
bool figureEnd(QChar c) { return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('%'); }

// Whether the text of `left`, in a row left of the text of `right`, reads apart from it: where the one ends in
// a figure and the other begins with one, or the one ends in a name's character and the other begins with a
// minus ("…津贴-99,999,999.99" reads as one name, and names join their parts with "-"), at least one figure's
// width (of the type of the figure that follows) lies between them, unless a cell's border stands between them.
bool figuresApart(const QWidget* left, const QWidget* right) {
  const QString a = textOf(left).trimmed(), b = textOf(right).trimmed();
  if (a.isEmpty() || b.isEmpty() || !figureEnd(b.front())) return true;
  const bool minusAfterName = b.front() == QLatin1Char('-') && a.back().isLetterOrNumber();
  if (!figureEnd(a.back()) && !minusAfterName) return true;
  if (boxed(left) || boxed(right)) return true;
  const int gap = inkOf(right).left() - inkOf(left).right() - 1;
  return gap >= QFontMetrics(right->font()).horizontalAdvance(QLatin1Char('0'));
}
}  // namespace

void expectNoTouchingTexts(QWidget* window) { expectNoTouchingTexts(window, {}); }

void expectNoTouchingTexts(QWidget* window, const QStringList& rules) {
  std::vector<const QWidget*> texts = visibleTexts(window);
  std::erase_if(texts, [&](const QWidget* w) { return rules.contains(w->objectName()); });
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const QWidget *a = texts[i], *b = texts[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const Extent ea = textExtent(a), eb = textExtent(b);
      const int shared = std::min(ea.bottom, eb.bottom) - std::max(ea.top, eb.top);
      if (shared * 2 < std::min(ea.bottom - ea.top, eb.bottom - eb.top)) continue;  // not one row
      if (ea.right < eb.left || eb.right < ea.left) {
        if (ea.right < eb.left ? !figuresApart(a, b) : !figuresApart(b, a))
          ADD_FAILURE() << window->objectName().toStdString() << ": \"" << textOf(a).toStdString() << "\" ("
                        << nameOf(a) << ") and \"" << textOf(b).toStdString() << "\" (" << nameOf(b)
                        << ") are closer than one figure";
        continue;
      }
      ADD_FAILURE() << window->objectName().toStdString() << ": \"" << textOf(a).toStdString() << "\" ("
                    << nameOf(a) << ") touches \"" << textOf(b).toStdString() << "\" (" << nameOf(b) << ")";
    }
  // The rows of its lists: a figure set in columns of blanks with none left before it reads as one with the
  // figure before it ("12345678.00207583771.29").
  static const QRegularExpression runTogether(QStringLiteral("\\d\\.\\d{2,3}-?\\d[\\d,]*\\.\\d{2,3}(?!\\d)"));
  for (const QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
    if (!list->isVisibleTo(window) || !list->model()) continue;
    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
      const QString row = list->model()->index(r, 0, list->rootIndex()).data().toString();
      if (runTogether.match(row).hasMatch())
        ADD_FAILURE() << window->objectName().toStdString() << ": row " << r << " of " << nameOf(list)
                      << " runs two figures together: \"" << row.toStdString() << "\"";
    }
  }
}

std::vector<QWidget*> elementsOf(QWidget* window, const QString& array) {
  const bool numbered = array.endsWith(QLatin1Char('#'));
  const QString base = numbered ? array.chopped(1) : array;
  const QRegularExpression element(numbered ? QStringLiteral("^%1[0-9]+$").arg(QRegularExpression::escape(base))
                                            : QStringLiteral("^%1(\\([0-9]+\\))?$").arg(QRegularExpression::escape(base)));
  std::vector<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (element.match(w->objectName()).hasMatch()) out.push_back(w);
  return out;
}

void fillWidest(QWidget* window, const std::vector<Widest>& table) {
  for (const Widest& row : table) {
    const std::vector<QWidget*> elements = elementsOf(window, row.array);
    if (elements.empty()) ADD_FAILURE() << window->objectName().toStdString() << ": no control " << row.array.toStdString();
    for (QWidget* w : elements) {
      if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(row.text);
      else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(row.text);
      else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(row.text);
      QString why;
      if (!fitsWhole(w, row.text, &why)) ADD_FAILURE() << window->objectName().toStdString() << ": " << why.toStdString();
    }
  }
}

namespace {
// Whether a control draws anything of its own over what lies under it: a frame, a filled ground, a box.
bool paints(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
      qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QScrollBar*>(w))
    return true;
  if (auto* f = qobject_cast<const QFrame*>(w); f && f->frameShape() != QFrame::NoFrame) return true;
  return w->autoFillBackground();
}

// Whether a control hides what lies under it: a box, a list, or a frame that fills its ground.
bool fillsGround(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) || w->autoFillBackground();
}

// Whether `a` lies above `b`: the later of their branches under the nearest common parent.
bool isAbove(const QWidget* a, const QWidget* b) {
  for (const QWidget* pa = a; pa; pa = pa->parentWidget())
    for (const QWidget* pb = b; pb; pb = pb->parentWidget())
      if (pa->parentWidget() && pa->parentWidget() == pb->parentWidget()) {
        const QObjectList& siblings = pa->parentWidget()->children();
        return siblings.indexOf(pa) > siblings.indexOf(pb);
      }
  return false;
}

// The rectangle, in window coordinates, that the glyphs of a control's text take on its first line.
QRect inkOf(const QWidget* w) {
  const Extent e = textExtent(w);
  const QFontMetrics fm(w->font());
  int top = 0;
  if (auto* box = qobject_cast<const QLineEdit*>(w)) {
    // As the box lays out its line: its contents inside the frame and the text margins, the line centred.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).marginsRemoved(box->textMargins());
    top = (box->alignment() & Qt::AlignTop) ? r.y() + 1 : r.y() + (r.height() - fm.height() + 1) / 2;
  } else if (auto* l = qobject_cast<const QLabel*>(w)) {
    const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    top = l->style()->itemTextRect(fm, c, flags, l->isEnabled(), l->text()).top();
  } else {
    top = (w->height() - fm.height()) / 2;
  }
  const int baseline = w->mapTo(w->window(), QPoint(0, top + fm.ascent())).y();
  const QRect glyphs = fm.tightBoundingRect(textOf(w));
  // Blanks before and after the text draw nothing.
  const QString text = textOf(w);
  const int before = fm.horizontalAdvance(text.left(text.indexOf(QRegularExpression(QStringLiteral("\\S")))));
  const int after = fm.horizontalAdvance(text.mid(text.lastIndexOf(QRegularExpression(QStringLiteral("\\S"))) + 1));
  const int left = std::min(e.left + before, e.right), right = std::max(e.right - after, left);
  return QRect(QPoint(left, baseline + glyphs.top()), QPoint(right - 1, baseline + glyphs.bottom()));
}
}  // namespace

void expectTextsUncovered(QWidget* window) {
  const std::vector<const QWidget*> texts = visibleTexts(window);
  std::vector<const QWidget*> painting, grounds;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (paints(w)) painting.push_back(w);
    if (fillsGround(w)) grounds.push_back(w);
  }
  const auto rectOf = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  // Whether `area` of `w` lies wholly under a control drawn above it that fills its ground; for a text, only
  // a frame stacked above counts (a box over a whole text is a fault the text shows).
  const auto hidden = [&](const QWidget* w, const QRect& area, bool framesOnly) {
    return std::any_of(grounds.begin(), grounds.end(), [&](const QWidget* g) {
      const bool frame = !qobject_cast<const QLineEdit*>(g) && !qobject_cast<const QAbstractScrollArea*>(g);
      return (frame || !framesOnly) && g != w && !g->isAncestorOf(w) &&
             !w->isAncestorOf(g) && isAbove(g, w) && rectOf(g).contains(area);
    });
  };
  for (const QWidget* t : texts) {
    const QString text = textOf(t);
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); })) continue;  // a mark
    const QRect ink = inkOf(t).adjusted(-1, 0, 1, 0);  // with a clear pixel before and after (the glyphs' boxes keep one above and below)
    if (hidden(t, ink, true)) continue;  // no user sees it
    // A label that fills no ground of its own shows also what lies under it.
    const bool seeThrough = qobject_cast<const QLabel*>(t) && !t->autoFillBackground();
    for (const QWidget* o : painting) {
      if (o == t || o->isAncestorOf(t) || t->isAncestorOf(o)) continue;
      if (!isAbove(o, t) && !seeThrough) continue;
      const QRect r = rectOf(o);
      const QRect shared = r & rectOf(t);
      if (shared.width() <= 1 || shared.height() <= 1) continue;  // neighbours with one border line in common
      if (!r.intersects(ink) || hidden(o, r & ink, false)) continue;
      // A frame with no ground of its own draws only its outline: the text inside it stays clear.
      if (auto* f = qobject_cast<const QFrame*>(o); f && !fillsGround(f)) {
        const int line = std::max(f->frameWidth(), 1);
        if (r.adjusted(line, line, -line, -line).contains(r & ink)) continue;
      }
      ADD_FAILURE() << window->objectName().toStdString() << ": \"" << textOf(t).toStdString() << "\" ("
                    << nameOf(t) << ") is drawn over by " << nameOf(o);
    }
  }
}

RefusalCount::RefusalCount() { setRefusalWarning([this] { ++count_; }); }
RefusalCount::~RefusalCount() { setRefusalWarning(nullptr); }

const QLabel* noticeLabel(QWidget* window) {
  for (const MessageLabel* label : window->findChildren<MessageLabel*>())
    if (label->isVisibleTo(window)) return label;
  const auto* status = window->findChild<QLabel*>(QStringLiteral("statusLine"));
  return status && status->isVisibleTo(window) ? status : nullptr;
}

QString noticeOf(QWidget* window) {
  const QLabel* label = noticeLabel(window);
  return label ? label->text() : QString();
}

namespace {

// Types the text after what the box holds and checks that the box refuses it as a refused keystroke is refused:
// with a warning and a notice of its limit on the window's message line.
void expectRefused(QLineEdit* box, const QString& text, const RefusalCount& refused, const std::string& name) {
  const int before = refused.count();
  if (auto* window = qobject_cast<Window*>(box->window())) window->clearNote();  // the notice of a refusal before
  drive::type(box, text);
  EXPECT_GT(refused.count(), before) << name << " refuses \"" << text.toStdString() << "\" without a warning";
  const QString notice = noticeOf(box->window());
  EXPECT_TRUE(notice.startsWith(QStringLiteral("此栏")))
      << name << " refuses \"" << text.toStdString() << "\" without a notice on its window: \"" << notice.toStdString() << "\"";
  QString why;
  if (const QLabel* label = noticeLabel(box->window())) EXPECT_TRUE(fitsWhole(label, notice, &why)) << name << ": " << why.toStdString();
}

}  // namespace

void expectTakes(QLineEdit* box, const QString& longest, Limit limit) {
  static const QRegularExpression figure(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  const bool isFigure = figure.match(longest).hasMatch();
  const std::string name = box->window()->objectName().toStdString() + " " + nameOf(box);
  const RefusalCount refused;
  const QString held = box->text();  // what a refused figure leaves in the box
  drive::setText(box, longest);
  EXPECT_EQ(box->text(), longest) << name << " refuses part of its longest text";
  EXPECT_EQ(refused.count(), 0) << name << " warns while its longest text is typed";
  QString why;
  EXPECT_TRUE(fitsWhole(box, box->text(), &why)) << why.toStdString();
  if (!isFigure || advanceOf(box, box->displayText()) + 1 <= roomFor(box)) {
    EXPECT_LE(advanceOf(box, box->displayText()) + 1, roomFor(box)) << name << " shows only the start of its longest text";
  } else {
    // A figure wider than its cell: the cell scrolls, so that the caret after its last figure is in sight.
    EXPECT_EQ(box->cursorPosition(), longest.size()) << name;
    box->grab();  // a box scrolls to its caret as it is drawn
    const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(caret.center().x() >= 0 && caret.center().x() < box->width())
        << name << " hides the end of the figure typed into it: caret at " << caret.center().x() << " of " << box->width();
  }
  expectRefused(box, longest.right(1), refused, name);
  EXPECT_EQ(refused.count(), 1) << name << " warns more than once of one keystroke";
  if (limit == Limit::Characters) {
    EXPECT_EQ(box->text(), longest) << name << " takes a character past its longest text";
    return;
  }
  // A figure refused whole: the box shows again what it held before it was typed, and the figure's next keystroke is
  // refused too.
  EXPECT_EQ(box->text(), held) << name << " keeps part of a figure wider than it takes";
  expectRefused(box, QStringLiteral("9"), refused, name);
  EXPECT_EQ(box->text(), held) << name << " takes a keystroke of a refused figure";
  // One more figure before the point, after the sign; in place of the sign, which a limit of characters takes; and
  // one more decimal.
  // Each typed afresh: the user selects the box's text and deletes it, keys that are no characters and end the refused
  // figure.
  const auto afresh = [box] {
    drive::key(box, Qt::Key_A, Qt::ControlModifier);
    drive::key(box, Qt::Key_Delete);
  };
  QStringList wider = {longest};
  wider.front().insert(longest.startsWith(QLatin1Char('-')) ? 1 : 0, QLatin1Char('9'));
  if (longest.startsWith(QLatin1Char('-'))) wider.append(QLatin1Char('9') + longest.mid(1));
  // The widest figure with a decimal more, which rounding to the field's decimals carries past the widest.
  static const QRegularExpression nines(QStringLiteral("^-?9+\\.9+$"));
  if (nines.match(longest).hasMatch()) wider.append(QString(longest).remove(QLatin1Char('-')) + QLatin1Char('9'));
  for (const QString& w : wider) {
    afresh();
    expectRefused(box, w, refused, name);
    EXPECT_EQ(box->text(), held) << name << " keeps part of " << w.toStdString() << ", a figure more than its field keeps";
  }
  afresh();
  drive::type(box, longest);
}

void expectReadable(QWidget* window, const QString& pictureName, const QStringList& rules) {
  SCOPED_TRACE(pictureName.toStdString());
  savePicture(window, pictureName);
  expectNoNameTexts(window);
  expectTextsFit(window);
  expectNoTouchingTexts(window, rules);
}

void savePicture(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("CAIWU_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();
  window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace screen
