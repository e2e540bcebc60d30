#pragma once
// The plain controls every window builds: labels and buttons placed in twips, and the 宋体 faces of its texts.
#include <QFont>
#include <QString>

#include "common/geometry.h"

class QLabel;
class QPushButton;
class QWidget;

// A control of type T named `name` (its system name), placed in twips inside `parent`.
template <class T>
T* placed(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new T(parent);
  w->setObjectName(name);
  placeTwips(w, left, top, width, height);
  return w;
}

// 宋体 at a size in points.
QFont songti(double points, bool bold = false);

// The control's own face at a size in points, bold or not.
void setFontOf(QWidget* w, double points, bool bold);

// A label without a name of its own (a caption the program never changes).
QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 300);
// A label named `name`.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              int height = 300);
// A button named `name`, 375 twips high unless told.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height = 375);
