#include "app/program.h"

#include <QApplication>
#include <QWidget>

void EndProgram() {
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  QCoreApplication::exit(0);
}
