#pragma once
// Making the controls of the payroll windows: each named with its system name and placed in twips.
#include <QLabel>
#include <QPushButton>

#include "common/controls.h"
#include "common/geometry.h"

namespace payroll {

inline QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
  auto* l = named(new QLabel(text, parent), name);
  placeTwips(l, left, top, width, height);
  return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 1215,
                           int height = 435) {
  auto* b = named(new QPushButton(text, parent), name);
  placeTwips(b, left, top, width, height);
  return b;
}

}  // namespace payroll
