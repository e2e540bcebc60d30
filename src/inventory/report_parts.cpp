#include "inventory/report_parts.h"

#include <QSignalBlocker>
#include <algorithm>

#include "common/geometry.h"
#include "inventory/window_parts.h"

namespace report_parts {


QLabel* title(QWidget* parent, const QString& text, int left, int width) {
  QLabel* l = captionLabel(parent, text, left, 150, width, 420);
  QFont f = l->font();
  f.setPointSize(16);
  f.setBold(true);
  l->setFont(f);
  return l;
}

HeaderLabels header(QWidget* parent, const QString& money, const char* unit, const char* year, const char* month) {
  HeaderLabels h;
  h.unit = named(captionLabel(parent, QString(), 240, 720, 3600), unit);
  h.year = named(captionLabel(parent, QString(), 5160, 720, 540), year);
  captionLabel(parent, QStringLiteral("年"), 5700, 720, 240);
  h.month = named(captionLabel(parent, QString(), 5940, 720, 300), month);
  h.monthMark = captionLabel(parent, QStringLiteral("月"), 6240, 720, 240);
  captionLabel(parent, money, 9600, 720, 1800);
  return h;
}

QLabel* cell(QWidget* parent, const QString& name, int left, int top, int width, int height, bool amount) {
  QLabel* l = captionLabel(parent, QString(), left, top, width, height);
  l->setObjectName(name);
  l->setFrameShape(QFrame::Box);
  l->setMargin(1);  // the text a pixel clear of the box and of the next cell's box
  l->setAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return l;
}

QLabel* head(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  QLabel* l = captionLabel(parent, text, left, top, width, height);
  l->setFrameShape(QFrame::Box);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

void setScroll(QScrollBar* bar, int min, int max) {
  const QSignalBlocker block(bar);
  bar->setRange(min, std::max(min, max));
  bar->setValue(min);
}

QScrollBar* gridScrollBar(QWidget* parent, const char* name, int left, int top, int height, int rows) {
  auto* bar = named(new QScrollBar(Qt::Vertical, parent), name);
  placeTwips(bar, left, top, 240, height);
  bar->setRange(rows, rows);
  bar->setPageStep(rows);
  return bar;
}

}  // namespace report_parts
