#include "common/geometry.h"

#include <QWidget>

QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, width, height));
}
