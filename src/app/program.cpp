#include "app/program.h"

#include <QApplication>
#include <QWidget>

namespace {
bool g_ended = false;
}

void EndProgram() {
  g_ended = true;
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  QCoreApplication::exit(0);
}

bool programEnded() { return g_ended; }
void resetProgramEnded() { g_ended = false; }
