#include "common/message_label.h"

#include "common/window.h"

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::red);
  setPalette(p);
}

void MessageLabel::clearMessage() {
  if (const auto* w = qobject_cast<const Window*>(window()); w && w->refusalStandsOn(this)) return;
  setText(QString());
}
