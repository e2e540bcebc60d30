#pragma once
// The data folder as the tests of failing disks take it and put it back: every file's bytes by name; a command
// run as a window runs it; a run ended by a kill at a chosen disk operation.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <vector>

#include "support/faulty_disk.h"

using DataFolder = QMap<QString, QByteArray>;

// Every file of the data folder of the current directory (folders in place of files are left out), but the
// write journal's token file, which every command that writes makes anew.
DataFolder folderSnapshot();
// Makes the data folder hold exactly `folder`: the open files closed, folders in place of files removed; the
// token file stays as it is, so that a journal a killed run left still belongs to the folder.
void restoreFolder(const DataFolder& folder);

// Runs a command through the program's own command guard (common/file_guard.h): the line the window would show,
// "" when none.
QString runAsWindow(const std::function<void()>& command);

// A run of the program in a forked child: `start`, then `command` with the process ended just before its disk
// operation `dieAt` (DiskOperations), as a kill would. The code the child ended with.
int runKilledAt(int dieAt, const std::function<void()>& start, const std::function<void()>& command);

// A kill at disk operation `dieAt` (DiskOperations) of `command`, as the disk meets it, in this process (where the
// command drives windows, which a forked child cannot paint): the folder is taken as it is just before that
// operation, the write journal's token file too, and made to hold exactly that again once the command has run on.
// False when the command has fewer operations (the folder is then as the command left it).
bool runStoppedAt(int dieAt, const std::function<void()>& command);

// Runs `command` once on each full disk that refuses one of its writes that need room (those that grow a file;
// with Overwrites::NeedRoom every write), in turn: a disk with room for every write before that one and half of
// it. `start` brings the program and its folder to where the command begins, before the room is measured and
// before each run; `check(shown, file)` follows each run with the line the window would show and the name of the
// file whose write was refused (where the disk refused the write journal's entry, the file whose write it was to
// protect). Returns how many runs.
int runOnFullDisks(const std::function<void()>& start, const std::function<void()>& command,
                   const std::function<void(const QString& shown, const QString& refused)>& check,
                   Overwrites overwrites = Overwrites::NeedNoRoom);

// Runs `command` once for each of its disk operations (writes, flushes and renames, as DiskOperations counts
// them), refusing that one operation alone, in turn. `start` brings the program and its folder to where the
// command begins, before the operations are counted and before each run; `check(shown, refused)` follows each run
// with the line the window would show and the operation refused ("write lpfs"). Returns how many runs.
int runRefusingEachOperation(const std::function<void()>& start, const std::function<void()>& command,
                             const std::function<void(const QString& shown, const QString& refused)>& check);

// A new run's start up to its put-back of what stopped commands left (store/twin_file.h): the line it says.
QString putBackOfANewRun();

// The start's put-back of the write journal a stopped command left in the folder `left` (the token file as it is),
// stopped in turn by a kill before each of its disk operations, and by a disk that refuses each of its writes (the
// books then wait, and the start says so); after each stop a new run starts again, and `check()` looks at the
// folder. Also once without a stop. Returns how many writes were refused in turn.
int putBackStoppedEachWay(const DataFolder& left, const std::function<void()>& check);

// A command of a table run on failing disks, and the value it starts from, which a refusal leaves as it was.
struct RefusedCommand {
  const char* name;
  int before;
  std::function<void()> command;
};
// Each command of the table refused at each of its disk operations in turn (runRefusingEachOperation):
// `start(before)` brings the program and its folder to where the command begins; each run must be refused, and
// `check(before)` follows it.
void expectEachRefused(const std::vector<RefusedCommand>& table, const std::function<void(int before)>& start,
                       const std::function<void(int before)>& check);
