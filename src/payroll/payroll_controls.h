#pragma once
// Making the controls of the payroll windows: each named with its system name and placed in twips.
#include <QPushButton>

#include "common/controls.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/placed_controls.h"

namespace payroll {

// A payroll figure as a box takes it: to the cent, up to 99999999.99, the widest the payroll tables print.
inline constexpr Figures PayrollAmount{8, 2};

// A payroll window's button: 1215 by 435 twips unless told.
inline QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 1215,
                           int height = 435) {
  return ::button(parent, QString::fromLatin1(name), text, left, top, width, height);
}

}  // namespace payroll
