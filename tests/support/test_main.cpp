// The one main of every test executable: offscreen platform, fonts, translations, pinned locale.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/app_setup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  setupApplication(app);
  return RUN_ALL_TESTS();
}
