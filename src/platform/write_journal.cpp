#include "platform/write_journal.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace {
WriteJournal*& current() {
  static WriteJournal* journal = nullptr;
  return journal;
}

void cutTo(int fd, long long length) {
  const int rc = ::ftruncate(fd, off_t(length));
  (void)rc;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Best effort: a region that cannot be read back is taken as empty.
QByteArray readRegion(int fd, long long offset, long long bytes) {
  QByteArray out(qsizetype(bytes), Qt::Uninitialized);
  long long done = 0;
  while (done < bytes) {
    const ssize_t n = ::pread(fd, out.data() + done, size_t(bytes - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  out.truncate(qsizetype(done));
  return out;
}

// The unnamed file that holds the bytes kept by the journals of this process; emptied when the last journal
// ends. -1 where the temporary folder takes no unnamed file.
struct AsideFile {
  int fd = -1;
  long long end = 0;
  bool tried = false;
  int take() {
    if (!tried) {
      tried = true;
      fd = ::open(QFile::encodeName(QDir::tempPath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    }
    return fd;
  }
  void empty() {
    if (fd >= 0 && end > 0) cutTo(fd, 0);
    end = 0;
  }
};
AsideFile& aside() {
  static AsideFile a;
  return a;
}

// Copies `bytes` bytes at `offset` of `from` to `toOffset` of `to` inside the kernel; false when not all of them
// went (the source ends early: `copied` says how many did).
bool copyRange(int from, long long offset, int to, long long toOffset, long long bytes, long long* copied) {
  loff_t in = offset, out = toOffset;
  long long done = 0;
  bool kernel = true;
  static char buffer[1 << 16];  // between files the kernel does not copy across
  while (done < bytes) {
    ssize_t n = 0;
    if (kernel) {
      n = ::copy_file_range(from, &in, to, &out, size_t(bytes - done), 0);
      if (n < 0 && errno != EINTR && done == 0 && errno != EIO && errno != ENOSPC && errno != EDQUOT) {
        kernel = false;
        continue;
      }
    } else {
      n = ::pread(from, buffer, size_t(std::min<long long>(bytes - done, sizeof buffer)), off_t(offset + done));
      if (n > 0) {
        ssize_t w = 0;
        while (w < n) {
          const ssize_t m = ::pwrite(to, buffer + w, size_t(n - w), off_t(toOffset + done + w));
          if (m < 0 && errno == EINTR) continue;
          if (m <= 0) break;
          w += m;
        }
        if (w < n) break;
      }
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  *copied = done;
  return done == bytes;
}

// Keeps what `fd` holds from `offset` (`bytes` at most, as far as the file goes) in the aside file, or in memory
// where that fails.
void keepRegion(int fd, long long offset, long long bytes, long long* kept, long long* size, QByteArray* memory) {
  AsideFile& a = aside();
  const int to = a.take();
  if (to >= 0 && bytes > 0) {
    long long copied = 0;
    const bool whole = copyRange(fd, offset, to, a.end, bytes, &copied);
    struct stat st {};
    // Short only where the file ends: the region is what it held.
    if (whole || (::fstat(fd, &st) == 0 && offset + copied >= st.st_size)) {
      *kept = a.end;
      *size = copied;
      a.end += copied;
      return;
    }
  }
  *memory = readRegion(fd, offset, bytes);
  *size = memory->size();
}

void writeRegion(int fd, long long offset, const QByteArray& bytes) {
  long long done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += n;
  }
}
}  // namespace

WriteJournal::WriteJournal() : outer_(current()) { current() = this; }

WriteJournal::~WriteJournal() {
  if (!kept_) putBack();
  current() = outer_;
  if (!outer_) aside().empty();
}

void WriteJournal::keep() {
  if (kept_) return;
  kept_ = true;
  if (WriteJournal* to = open())
    to->entries_.insert(to->entries_.end(), std::make_move_iterator(entries_.begin()),
                        std::make_move_iterator(entries_.end()));
  entries_.clear();
}

WriteJournal* WriteJournal::open() {
  WriteJournal* j = current();
  while (j && j->kept_) j = j->outer_;
  return j;
}

void WriteJournal::beforeWrite(int fd, const QString& path, long long offset, long long bytes) {
  WriteJournal* j = open();
  if (!j) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const long long length = st.st_size;
  Entry e;
  e.path = path;
  e.offset = offset;
  e.length = length;
  if (offset < length) keepRegion(fd, offset, std::min(bytes, length - offset), &e.kept, &e.size, &e.bytes);
  j->entries_.push_back(std::move(e));
}

void WriteJournal::beforeRename(const QString& target) {
  WriteJournal* j = open();
  if (!j) return;
  Entry e;
  e.path = target;
  const QByteArray name = encoded(target);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  e.existed = fd >= 0 || errno != ENOENT;
  if (e.existed) {
    // A file that cannot be read back is left alone rather than put back wrong.
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      if (fd >= 0) ::close(fd);
      return;
    }
    keepRegion(fd, 0, st.st_size, &e.kept, &e.size, &e.bytes);
    ::close(fd);
    if (e.size != st.st_size) return;
  }
  j->entries_.push_back(std::move(e));
}

void WriteJournal::putBack() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const QByteArray name = encoded(it->path);
    if (it->length < 0 && !it->existed) {
      ::unlink(name.constData());
      continue;
    }
    // In place, so that a file the table holds open sees what it held again.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) continue;  // a twin renamed away or removed: nothing to put back
    const long long at = it->length < 0 ? 0 : it->offset;
    if (it->kept >= 0) {
      long long copied = 0;
      copyRange(aside().fd, it->kept, fd, at, it->size, &copied);
    } else {
      writeRegion(fd, at, it->bytes);
    }
    cutTo(fd, it->length < 0 ? it->size : it->length);
    ::fsync(fd);
    ::close(fd);
  }
  entries_.clear();
}

void writeAfterMark(int& flag, const std::function<void()>& mark, const std::function<void()>& writes) {
  const int was = flag;
  WriteJournal journal;
  try {
    mark();
    writes();
  } catch (...) {
    flag = was;
    throw;
  }
  journal.keep();
}
