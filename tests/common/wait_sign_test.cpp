// The wait cursor of a long command: up once the command has run half a second and its work goes on, down while a
// box asks the user, and gone when the command ends, also when it ends by a file failure.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <thread>

#include "common/file_guard.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/wait_cursor.h"

namespace {

bool waitCursorUp() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

void pastHalfASecond() { std::this_thread::sleep_for(std::chrono::milliseconds(550)); }

// Notes whether the wait cursor was up while it was asked.
struct SeeingAnswers : DialogHandler {
  bool upWhileAsked = true;
  Answer ask(const QString&, const QString&, Buttons, Answer) override {
    upWhileAsked = waitCursorUp();
    return Answer::Yes;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

TEST(WaitSign, LongCommandShowsTheWaitCursorUntilItEndsAndNotOverABox) {
  SeeingAnswers answers;
  setDialogHandler(&answers);
  bool upAfterWork = false, upAfterBox = false, upAtOnce = true;
  runGuarded(nullptr, [&] {
    stillWorking();
    upAtOnce = waitCursorUp();  // a short command shows nothing
    pastHalfASecond();
    stillWorking();
    upAfterWork = waitCursorUp();
    ask(QStringLiteral("?"), QString(), Buttons::YesNo, Answer::Yes);
    upAfterBox = waitCursorUp();  // the work goes on after the answer
  });
  EXPECT_FALSE(upAtOnce);
  EXPECT_TRUE(upAfterWork);
  EXPECT_FALSE(answers.upWhileAsked);
  EXPECT_TRUE(upAfterBox);
  EXPECT_FALSE(waitCursorUp());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  runGuarded(nullptr, [] {
    pastHalfASecond();
    stillWorking();
    throw FileError(FileError::Write, QStringLiteral("PZ2008.5"));
  });
  EXPECT_FALSE(waitCursorUp());
  setDialogHandler(nullptr);
}

}  // namespace
