#include "common/narrow_type.h"

#include <QWidget>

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

void narrowToFit(QWidget* control, const QString& text, int inset) {
  control->setFont(narrowedToFit(control->font(), text, control->width() - inset));
}
