#include "common/file_guard.h"

#include <QStringList>
#include <QWidget>

#include "common/window.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/wait_cursor.h"
#include "platform/write_journal.h"
#include "store/damaged_amounts.h"
#include "store/file_notes.h"

namespace {

Window* windowOf(QWidget* origin) {
  for (QWidget* w = origin; w; w = w->parentWidget())
    if (auto* win = qobject_cast<Window*>(w)) return win;
  return nullptr;
}

}  // namespace

void showFileMessage(QWidget* origin, const QString& text) {
  Window* w = windowOf(origin);
  if (!w || !w->isVisible()) w = visibleWindow();
  if (w) {
    w->showFileMessage(text);
    return;
  }
  ask(text, QStringLiteral("事业单位财务管理系统"), Buttons::OkOnly, Answer::Ok);
}

bool runGuarded(QWidget* origin, const std::function<void()>& command) {
  const WaitSign sign;
  bool done = true;
  WriteJournal journal;  // the command's writes, all or nothing across a kill
  try {
    command();
    journal.keep();
  } catch (const FileError& e) {
    // What the commands inside kept stays; the command's own writes since then go back.
    journal.keepInnerCommands();
    takeDamageMessage();  // the failure is the one line to show
    takeFileLines();
    // Where what the command wrote could not be put back, that is what the user must know.
    showFileMessage(origin, WriteJournal::stuck() ? WriteJournal::stuckError().message() : e.message());
    done = false;
  }
  if (done) {
    const QString lines = QStringList{takeFileLines(), takeDamageMessage()}.join(QLatin1Char(' ')).trimmed();
    if (!lines.isEmpty()) showFileMessage(origin, lines);
  }
  return done;
}

void storeOnLeaving(const std::function<void()>& store, const std::function<void()>& leave, const QString& kept) {
  try {
    WriteJournal journal;
    store();
    journal.keep();
  } catch (const FileError& e) {
    leave();
    if (kept.isEmpty()) throw;
    throw e.saying(kept);
  }
}
