#include "inventory/window_parts.h"

#include "common/geometry.h"
#include "common/text_box.h"

namespace window_parts {

QString elementName(const char* array, int index) {
  return QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(index);
}

QFrame* frame(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* f = named(new QFrame(parent), name);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  placeTwips(f, left, top, width, height);
  f->hide();
  return f;
}

QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int characters) {
  auto* e = named(new TextBox(parent), name);
  placeTwips(e, left, top, width, 330);
  if (characters > 0) limitTyping(e, characters);
  return e;
}

QLabel* labelButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
  auto* l = named(captionLabel(parent, caption, left, top, width, height), name);
  l->setFrameShape(QFrame::Box);
  // Its caption centred: a framed label keeps an indent on its aligned side, which a short box cannot spare.
  l->setAlignment(Qt::AlignCenter);
  return l;
}

void setBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

void setBackground(QWidget* w, const QColor& colour) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
}

}  // namespace window_parts
