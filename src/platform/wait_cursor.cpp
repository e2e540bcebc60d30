#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::milliseconds(500);

struct State {
  int depth = 0;
  Clock::time_point start;
  bool shown = false;
  bool paused = false;
};
State& state() {
  static State s;
  return s;
}

void show(bool up) {
  State& s = state();
  if (s.shown == up) return;
  s.shown = up;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (up)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}
}  // namespace

WaitSign::WaitSign() {
  State& s = state();
  if (s.depth++ == 0) s.start = Clock::now();
}

WaitSign::~WaitSign() {
  if (--state().depth == 0) show(false);
}

void stillWorking() {
  const State& s = state();
  if (s.depth == 0 || s.shown || s.paused) return;
  if (Clock::now() - s.start >= Patience) show(true);
}

WaitSignPaused::WaitSignPaused() : was_(state().shown) {
  state().paused = true;
  show(false);
}

WaitSignPaused::~WaitSignPaused() {
  State& s = state();
  s.paused = false;
  // The wait goes on after the answer; the half second starts again.
  s.start = Clock::now();
  if (was_) show(true);
}
