#include "platform/write_journal.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (offset < length) e.bytes = readRegion(fd, offset, std::min(bytes, length - offset));
  j->entries_.push_back(std::move(e));
}

void WriteJournal::beforeRename(const QString& target) {
  WriteJournal* j = open();
  if (!j) return;
  Entry e;
  e.path = target;
  QFile f(target);
  e.existed = f.exists();
  if (e.existed) {
    // A file that cannot be read back is left alone rather than put back wrong.
    if (!f.open(QIODevice::ReadOnly)) return;
    e.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return;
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
    if (it->length < 0) {
      writeRegion(fd, 0, it->bytes);
      cutTo(fd, it->bytes.size());
    } else {
      writeRegion(fd, it->offset, it->bytes);
      cutTo(fd, it->length);
    }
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
