#pragma once
// Making the controls of the payroll windows: each named with its system name and placed in twips.
#include <QPushButton>

#include "common/controls.h"
#include "common/geometry.h"
#include "common/placed_controls.h"

namespace payroll {

// A payroll window's button: 1215 by 435 twips unless told.
inline QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 1215,
                           int height = 435) {
  return ::button(parent, QString::fromLatin1(name), text, left, top, width, height);
}

}  // namespace payroll
