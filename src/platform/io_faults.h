#pragma once
// The point where tests stand between the program and the disk: a full disk, a file that refuses writing,
// a process killed at a chosen write. Nothing is installed in the program itself.
#include <QString>
#include <functional>

namespace io_faults {

enum class Op {
  OpenForWriting,  // a record file opened for reading and writing; refused, it is opened for reading only
  Write,           // `bytes` bytes written at `offset` into a file of `fileSize` bytes
  Flush,
  Rename,          // `path` renamed to `target`
  Remove,          // `path` deleted (a file of the data, or the write journal when its command is done)
  Truncate,        // `path` emptied (the write journal, where its folder does not let it be removed)
  Link,            // `path` given the second name `target` (a file kept whole by the write journal)
};

struct Request {
  Op op;
  QString path;
  QString target;
  long long offset = 0;
  long long bytes = 0;
  long long fileSize = 0;
  // A write that puts back what a write journal kept: on an ordinary disk it takes the room the command's own
  // writes freed (a file replaced, a journal entry cut back); where every byte written needs room, it needs it too.
  bool putBack = false;
};

// Returns how much of the request the disk grants: for Write the number of bytes it takes (fewer than asked:
// the write stops there and fails, as on a full disk), for the others 0 to refuse and anything else to allow.
using Hook = std::function<long long(const Request&)>;

void install(Hook hook);
void clear();
// Asks the installed hook; everything is granted when none is installed.
long long grant(const Request& r);

}  // namespace io_faults
