#pragma once
// Commands of the windows meet file failures through this one door. Every event handler wired by ev::, every
// activation and load of a window and every menu command runs inside runGuarded, and inside a write journal of
// its own (platform/write_journal.h), so that a kill leaves the books as before the command or after it: a
// FileError ends the command where it was thrown (nothing further is changed), and the window shows the error's
// line naming the file, "文件不能写入：PZ2008.5，本次操作未保存。", on its message label, or in a message box where it
// has none.
// A damaged amount noted while the command read its files (store/damaged_amounts.h) and what it noted of the files
// on its way (store/file_notes.h) are shown the same way, in one line.
//
// A command that must tidy up after a failure (put a screen back, forget a half-made change) catches
// FileError itself, tidies, and rethrows.
#include <QString>
#include <functional>

class QWidget;

// Runs the command; false when a file failure ended it.
bool runGuarded(QWidget* origin, const std::function<void()>& command);

// The same without a window: runs the command, and gives the line about the files that the window would show
// after it ("" when none); `refused`, when given, says whether a file failure ended it.
QString runCommand(const std::function<void()>& command, bool* refused = nullptr);

// The writes of a window's exit, all or nothing: when a file refuses them nothing of them stays written,
// `leave` takes the user back to the main window all the same, and the FileError passes on, so that the guard
// names the file there ("文件不能写入：lbfs，本次操作未保存。"). Where the user's work was stored before the exit
// and only the exit's own work is lost, `kept` says so in place of "本次操作未保存" ("凭证已保存，记账未完成").
// On success the caller goes on leaving.
void storeOnLeaving(const std::function<void()>& store, const std::function<void()>& leave,
                    const QString& kept = QString());

// Shows a line about the files on the window of `origin` when it is visible, else on the visible window:
// on its message label, or in a message box where it has none that shows the line whole
// (Window::showFileMessage).
void showFileMessage(QWidget* origin, const QString& text);
