#include "app/pending_windows.h"

#include <QLabel>

#include "app/main_window.h"
#include "common/events.h"
#include "common/geometry.h"

PendingWindow::PendingWindow(const QString& systemName, const QString& caption) : Window(systemName) {
  setWindowTitle(caption);
  resize(twipsToPixels(9000), twipsToPixels(6000));
  auto* note = new QLabel(QStringLiteral("此功能尚未提供。"), this);
  placeTwips(note, 600, 600, 6000, 400);
  exitButton = new QPushButton(QStringLiteral("退  出"), this);
  exitButton->setObjectName("exitButton");
  placeTwips(exitButton, 600, 1400, 1500, 450);
  ev::onClick(exitButton, [this] {
    hideWindow(*this);
    returnToMainWindow();
  });
}

#define PENDING_WINDOW(N, CAPTION)                                             \
  namespace {                                                                  \
  class PendingWindow##N : public PendingWindow {                              \
   public:                                                                     \
    PendingWindow##N() : PendingWindow(QStringLiteral("vorn" #N), CAPTION) {} \
  };                                                                           \
  }                                                                            \
  Window& vorn##N() { return windowInstance<PendingWindow##N>(); }

PENDING_WINDOW(9, QStringLiteral("会计账务管理"))
PENDING_WINDOW(15, QStringLiteral("进销存管理"))
