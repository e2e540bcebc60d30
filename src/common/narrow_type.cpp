#include "common/narrow_type.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>

namespace {
// The inner margin a text box keeps on each side of its text.
constexpr int LineEditMargin = 2;
}  // namespace

QFont narrowedUntil(const QFont& face, const std::function<bool(const QFontMetrics&)>& fits) {
  QFont f = face;
  for (int stretch = 100; stretch >= 50; stretch -= 2) {
    f.setStretch(stretch);
    if (fits(QFontMetrics(f))) return f;
  }
  return f;
}

QFont narrowedToFit(const QFont& face, const QString& text, int room) {
  return narrowedUntil(face, [&](const QFontMetrics& m) { return m.horizontalAdvance(text) + 1 <= room; });
}

int textRoom(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->contentsRect().width() - 2 * l->margin();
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

void narrowToFit(QWidget* control, const QString& text) {
  control->setFont(narrowedToFit(control->font(), text, textRoom(control)));
}
