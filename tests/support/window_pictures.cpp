#include "support/window_pictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "support/screen_checks.h"

namespace screen {

void savePicture(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("CAIWU_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();
  window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void expectReadable(QWidget* window, const QString& picture) {
  expectNoNameTexts(window);
  expectTextsFit(window);
  expectNoTouchingTexts(window);
  savePicture(window, picture);
}

}  // namespace screen
