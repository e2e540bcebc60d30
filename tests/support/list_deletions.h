#pragma once
// A deletion from a list whose window blanks the entry at once and tidies the list (compacts it, re-sorts it)
// as it is left, met by a kill at each disk operation of the deletion and the exit, and by a full disk at each
// write of them: after the next start and opening of the window the list holds no blank entry, every other
// entry keeps its bytes, and what the windows said is true of what was kept.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ScriptedDialogs;

struct ListDeletion {
  std::function<void()> restore;  // puts the folder before the deletion in place
  std::function<void()> start;    // a run of the program on the folder as it is, up to its main window
  std::function<void()> open;     // opens the window from the main window
  std::function<void()> remove;   // deletes the entry in the open window, as the user does
  std::function<void()> leave;    // the window's exit
  // The same deletion and exit without windows, from a run started without them: what a run that a kill ends
  // does (a forked run cannot draw).
  std::function<void()> runPlain;
  std::function<void()> removePlain;
  // The list's entries as its files hold them (fields the tidying rewrites left out).
  std::function<QList<QByteArray>()> entries;
  // The rows the open window lists, trimmed.
  std::function<QStringList()> rows;
  QString kept;    // what the exit says was kept when a file refuses it
  QString undone;  // what the opening says is not done when a file refuses its tidying
  // The dialogs of the test, where the window's screen has no message label and says a line about the files
  // in a message box.
  ScriptedDialogs* box = nullptr;
};

// Kills at each disk operation of the deletion and the exit (run plainly): the next start and opening find the
// entries as before the deletion or as after the whole command, and the window lists no blank row.
void expectWholeAfterKills(const ListDeletion& d);

// A full disk at each write of the deletion and the exit, in both disk models: the next opening, with room
// again, finds the entries as before or as after, lists no blank row, and what was said is true: an exit that
// says the deletion was kept ("…已保存，…整理未完成") when it was, "未保存" only when it was not. An opening
// on a disk still full says that the tidying is not done, and leaves it to the next.
void expectTrueMessagesOnFullDisks(const ListDeletion& d);

// What the visible window says on its visible message labels, or the main window on its message line.
QString saidOnScreen();
