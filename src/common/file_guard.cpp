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

QString runCommand(const std::function<void()>& command, bool* refused) {
  WriteJournal journal(WriteJournal::Role::Command);  // the command's writes, all or nothing across a kill
  try {
    command();
    journal.keep();
  } catch (const FileError& e) {
    // What the commands inside kept stays; the command's own writes since then go back.
    const bool partKept = journal.keepInnerCommands();
    takeDamageMessage();  // the failure is the one line to show
    takeFileLines();
    if (refused) *refused = true;
    // Where what the command wrote could not be put back, that is what the user must know.
    if (WriteJournal::stuck()) return WriteJournal::stuckError().message();
    return (partKept ? e.partlyDone() : e).message();
  }
  if (refused) *refused = false;
  return QStringList{takeFileLines(), takeDamageMessage()}.join(QLatin1Char(' ')).trimmed();
}

bool runGuarded(QWidget* origin, const std::function<void()>& command) {
  const WaitSign sign;
  bool refused = false;
  const QString line = runCommand(command, &refused);
  if (!line.isEmpty()) showFileMessage(origin, line);
  return !refused;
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
