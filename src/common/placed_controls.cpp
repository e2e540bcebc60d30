#include "common/placed_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "common/controls.h"
#include "common/geometry.h"

QFont songti(double points, bool bold) {
  QFont f(QStringLiteral("宋体"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

void setFontOf(QWidget* w, double points, bool bold) {
  QFont f = w->font();
  f.setPointSizeF(points);
  f.setBold(bold);
  w->setFont(f);
}

QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* l = new QLabel(text, parent);
  placeTwips(l, left, top, width, height);
  return l;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height) {
  auto* l = named(new QLabel(text, parent), name);
  placeTwips(l, left, top, width, height);
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height) {
  auto* b = named(new QPushButton(caption, parent), name);
  placeTwips(b, left, top, width, height);
  return b;
}
