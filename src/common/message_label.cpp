#include "common/message_label.h"

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::red);
  setPalette(p);
}
