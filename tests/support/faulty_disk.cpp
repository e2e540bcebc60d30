#include "support/faulty_disk.h"

#include <QFileInfo>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/io_faults.h"

using io_faults::Op;
using io_faults::Request;

FullDisk::FullDisk(long long bytesLeft, Overwrites overwrites) : left_(bytesLeft) {
  io_faults::install([this, overwrites](const Request& r) -> long long {
    if (r.op != Op::Write) return 1;
    // What a journal puts back takes, on an ordinary disk, the room the command's own writes freed.
    if (r.putBack && overwrites == Overwrites::NeedNoRoom) return r.bytes;
    const long long room = overwrites == Overwrites::NeedRoom ? r.bytes : std::max(0LL, r.offset + r.bytes - r.fileSize);
    if (room <= left_) {
      left_ -= room;
      return r.bytes;
    }
    refused_ = true;
    // What fits: as much as is left, after the part inside the file when overwrites need no room.
    const long long fits = overwrites == Overwrites::NeedRoom ? left_ : std::max(0LL, r.fileSize + left_ - r.offset);
    left_ = 0;
    return std::min(fits, r.bytes);
  });
}

FullDisk::~FullDisk() { io_faults::clear(); }

ReadOnlyFiles::ReadOnlyFiles(const QStringList& names) : names_(names.begin(), names.end()) {
  io_faults::install([this](const Request& r) -> long long {
    const bool refused = names_.count(QFileInfo(r.path).fileName()) > 0;
    if (r.op == Op::OpenForWriting) return refused ? 0 : 1;
    return r.op == Op::Write ? r.bytes : 1;
  });
}

ReadOnlyFiles::~ReadOnlyFiles() { io_faults::clear(); }

ReadOnlyFolder::ReadOnlyFolder() {
  io_faults::install([](const Request& r) -> long long {
    if (r.op == Op::Rename || r.op == Op::Link) return 0;
    if (r.op == Op::OpenForWriting) return QFileInfo::exists(r.path) ? 1 : 0;
    return r.op == Op::Write ? r.bytes : 1;
  });
}

ReadOnlyFolder::~ReadOnlyFolder() { io_faults::clear(); }

DiskOperations::DiskOperations(int dieAt) : dieAt_(dieAt) {
  io_faults::install([this](const Request& r) -> long long {
    if (r.op == Op::OpenForWriting) return 1;
    ++count_;
    if (count_ == dieAt_) _exit(0);
    const char* what = r.op == Op::Write ? "write " : r.op == Op::Flush ? "flush " : r.op == Op::Rename ? "rename "
                       : r.op == Op::Truncate ? "empty "
                       : r.op == Op::Link     ? "link "
                                               : "remove ";
    log_ << QString::fromLatin1(what) + QFileInfo(r.path).fileName();
    return r.op == Op::Write ? r.bytes : 1;
  });
}

DiskOperations::~DiskOperations() { io_faults::clear(); }

int runInChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
