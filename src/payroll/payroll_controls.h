#pragma once
// Making the controls of the payroll windows: each named with its system name and placed in twips.
#include <QLabel>
#include <QLineEdit>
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

// Sets a box's text. A box already showing it, untouched, without undo steps and with the cursor at
// the end (as setting it leaves it) is left alone: setting the same text again would only lay it out
// anew (the grids hold some eighty boxes, filled or emptied at every opening).
inline void putText(QLineEdit* box, const QString& text) {
  if (box->text() == text && !box->isModified() && !box->isUndoAvailable() && !box->isRedoAvailable() &&
      !box->hasSelectedText() && box->cursorPosition() == text.size())
    return;
  box->setText(text);
}
inline void blank(QLineEdit* box) { putText(box, QString()); }

}  // namespace payroll
