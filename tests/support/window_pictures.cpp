#include "support/window_pictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace screen {

void savePicture(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("CAIWU_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();
  window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace screen
