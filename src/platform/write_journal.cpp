#include "platform/write_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "platform/file_error.h"
#include "platform/io_faults.h"

// The journal file is a row of entries, each written whole before the write it protects:
//   the entry's length (8 bytes), whether a region or a replaced file (1 byte: 0 region, 1 file, 2 no file),
//   7 bytes 0, the region's offset (8), the file's length before (8), the kept bytes' count (8), the name's
//   bytes (4), the name (UTF-8, relative to the journal's folder), the kept bytes; then a check of all that
//   (8) and the entry's length again (8).
// Numbers are little-endian, as the platform is.

namespace {

using Entry = WriteJournal::Entry;

constexpr int HeadBytes = 8 + 8 + 8 + 8 + 8 + 4;
constexpr int TailBytes = 8 + 8;
constexpr long long Chunk = 1 << 18;  // bytes copied at a time

WriteJournal*& current() {
  static WriteJournal* journal = nullptr;
  return journal;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The journal file of this process while journals are open: made at the first entry, removed when the outermost
// journal ends.
struct JournalFile {
  int fd = -1;
  QString folder;
  QString path;
  long long end = 0;
};
JournalFile& journalFile() {
  static JournalFile f;
  return f;
}

// A 64-bit check of a row of bytes, taken 8 bytes at a time however the row comes in pieces.
class Check {
 public:
  void add(const char* p, long long n) {
    while (n > 0) {
      if (pending_ == 0 && n >= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        mix(w);
        p += 8;
        n -= 8;
        continue;
      }
      word_[pending_++] = *p++;
      --n;
      if (pending_ == 8) {
        quint64 w;
        std::memcpy(&w, word_, 8);
        mix(w);
        pending_ = 0;
      }
    }
  }
  quint64 value() const {
    quint64 h = h_;
    for (int i = 0; i < pending_; ++i) h = (h ^ quint8(word_[i])) * 1099511628211ULL;
    return h ^ quint64(pending_);
  }

 private:
  void mix(quint64 w) {
    h_ = (h_ ^ w) * 1099511628211ULL;
    h_ ^= h_ >> 29;
  }
  quint64 h_ = 14695981039346656037ULL;
  char word_[8] = {};
  int pending_ = 0;
};

void put64(char* to, long long v) { std::memcpy(to, &v, 8); }
long long get64(const char* from) {
  long long v;
  std::memcpy(&v, from, 8);
  return v;
}

// Reads `bytes` bytes at `offset`; false when the file gives fewer.
bool readAt(int fd, char* to, long long bytes, long long offset) {
  long long done = 0;
  while (done < bytes) {
    const ssize_t n = ::pread(fd, to + done, size_t(bytes - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

bool writeAt(int fd, const char* from, long long bytes, long long offset) {
  long long done = 0;
  while (done < bytes) {
    const ssize_t n = ::pwrite(fd, from + done, size_t(bytes - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

char* copyBuffer() {
  static char buffer[Chunk];
  return buffer;
}

// Copies `bytes` bytes at `from` of one file to `to` of another; false when not all of them went.
bool copyRange(int source, long long from, int target, long long to, long long bytes) {
  char* buffer = copyBuffer();
  for (long long done = 0; done < bytes;) {
    const long long n = std::min(Chunk, bytes - done);
    if (!readAt(source, buffer, n, from + done) || !writeAt(target, buffer, n, to + done)) return false;
    done += n;
  }
  return true;
}

// Appends to the journal file as far as the disk grants; FileError naming the journal file when it takes less.
void appendToJournal(const QByteArray& bytes) {
  JournalFile& j = journalFile();
  const long long granted = io_faults::grant({io_faults::Op::Write, j.path, {}, j.end, bytes.size(), j.end});
  const long long n = std::min<long long>(granted, bytes.size());
  if (!writeAt(j.fd, bytes.constData(), n, j.end) || n < bytes.size()) throw FileError(FileError::Write, j.path);
  j.end += n;
}

// Cuts the journal file back to `end`, where its last whole entry ends.
void cutJournalTo(long long end) {
  JournalFile& j = journalFile();
  const int rc = ::ftruncate(j.fd, off_t(end));
  (void)rc;
  j.end = end;
}

// Makes the journal file in the folder of `path` for the first entry. One that is there already holds what a
// stopped command left and the start could not put back: nothing is written over it.
void makeJournalFile(const QString& path) {
  JournalFile& j = journalFile();
  j.folder = QFileInfo(path).path();
  j.path = j.folder + QDir::separator() + WriteJournal::fileName();
  j.end = 0;
  if (io_faults::grant({io_faults::Op::OpenForWriting, j.path, {}, 0, 0, 0}) == 0)
    throw FileError(FileError::Write, j.path);
  j.fd = ::open(encoded(j.path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (j.fd < 0) throw FileError(FileError::Write, j.path);
}

// Ends the journal file: the outermost journal is done, or has put back what it held.
void removeJournalFile() {
  JournalFile& j = journalFile();
  if (j.fd < 0) return;
  ::close(j.fd);
  j.fd = -1;
  j.end = 0;
  ::unlink(encoded(j.path).constData());
}

// Puts back, last first, what `entries` say, the kept bytes coming from `journal`: each region its old bytes and
// its file its old length, each replaced file its whole old content, or no file. In place, so that a file the
// program holds open sees what it held again. False, with `refused` naming the file, when a file did not take
// it; the others are put back all the same.
bool putBackEntries(const std::vector<Entry>& entries, int journal, QString* refused) {
  bool done = true;
  auto fail = [&](const QString& path) {
    if (done && refused) *refused = path;
    done = false;
  };
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const QByteArray name = encoded(it->path);
    if (it->replaced && !it->existed) {
      if (::unlink(name.constData()) != 0 && errno != ENOENT) fail(it->path);
      continue;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) fail(it->path);
      continue;  // a twin renamed away or removed: nothing to put back
    }
    const long long from = it->replaced ? 0 : it->offset;
    const long long length = it->replaced ? it->kept : it->length;
    if (!copyRange(journal, it->at, fd, from, it->kept) || ::ftruncate(fd, off_t(length)) != 0) fail(it->path);
    ::fsync(fd);
    ::close(fd);
  }
  return done;
}

// The whole entries of a journal file, its names taken in `folder`: as far as each is there whole and its
// check holds.
std::vector<Entry> entriesOf(int fd, const QString& folder) {
  std::vector<Entry> out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return out;
  const long long size = st.st_size;
  char* buffer = copyBuffer();
  for (long long pos = 0; pos + HeadBytes + TailBytes <= size;) {
    char head[HeadBytes];
    if (!readAt(fd, head, HeadBytes, pos)) break;
    const long long length = get64(head), kept = get64(head + 32);
    qint32 nameBytes;
    std::memcpy(&nameBytes, head + 40, 4);
    if (nameBytes < 0 || kept < 0 || length != HeadBytes + nameBytes + kept + TailBytes || pos + length > size) break;
    Check check;
    bool read = true;
    for (long long at = pos; at < pos + length - TailBytes && read;) {
      const long long n = std::min(Chunk, pos + length - TailBytes - at);
      read = readAt(fd, buffer, n, at);
      check.add(buffer, n);
      at += n;
    }
    char tail[TailBytes];
    if (!read || !readAt(fd, tail, TailBytes, pos + length - TailBytes)) break;
    if (quint64(get64(tail)) != check.value() || get64(tail + 8) != length) break;
    QByteArray name(nameBytes, Qt::Uninitialized);
    if (!readAt(fd, name.data(), nameBytes, pos + HeadBytes)) break;
    Entry e;
    e.path = QDir(folder).filePath(QString::fromUtf8(name));
    e.replaced = head[8] != 0;
    e.existed = head[8] != 2;
    e.offset = get64(head + 16);
    e.length = get64(head + 24);
    e.at = pos + HeadBytes + nameBytes;
    e.kept = kept;
    out.push_back(std::move(e));
    pos += length;
  }
  return out;
}

}  // namespace

WriteJournal::WriteJournal() : outer_(current()), fileStart_(journalFile().end) { current() = this; }

WriteJournal::~WriteJournal() {
  if (!kept_) {
    putBack();
    if (!openFrom(outer_)) {
      removeJournalFile();
    } else if (journalFile().fd >= 0) {
      cutJournalTo(fileStart_);  // what this journal kept is put back; the one around it keeps the rest
    }
  }
  current() = outer_;
}

void WriteJournal::keep() {
  if (kept_) return;
  kept_ = true;
  if (WriteJournal* to = openFrom(outer_)) {
    to->entries_.insert(to->entries_.end(), std::make_move_iterator(entries_.begin()),
                        std::make_move_iterator(entries_.end()));
  } else {
    removeJournalFile();  // the command is done
  }
  entries_.clear();
}

WriteJournal* WriteJournal::openFrom(WriteJournal* j) {
  while (j && j->kept_) j = j->outer_;
  return j;
}

void WriteJournal::add(Entry e, int source) {
  JournalFile& jf = journalFile();
  if (jf.fd < 0) makeJournalFile(e.path);
  const QByteArray name =
      QDir(QFileInfo(jf.folder).absoluteFilePath()).relativeFilePath(QFileInfo(e.path).absoluteFilePath()).toUtf8();
  const long long length = HeadBytes + name.size() + e.kept + TailBytes;
  QByteArray out(HeadBytes, '\0');
  put64(out.data(), length);
  out[8] = char(!e.replaced ? 0 : e.existed ? 1 : 2);
  put64(out.data() + 16, e.offset);
  put64(out.data() + 24, e.length);
  put64(out.data() + 32, e.kept);
  const qint32 nameBytes = qint32(name.size());
  std::memcpy(out.data() + 40, &nameBytes, 4);
  out += name;
  const long long entryStart = jf.end;
  e.at = entryStart + out.size();
  // The kept bytes a chunk at a time, with the head before them and the tail after them where they fit. An entry
  // that cannot be written whole goes again: the write it would protect is refused.
  try {
    Check check;
    char* buffer = copyBuffer();
    for (long long done = 0; done < e.kept;) {
      const long long n = std::min(Chunk, e.kept - done);
      if (!readAt(source, buffer, n, (e.replaced ? 0 : e.offset) + done)) throw FileError(FileError::Read, e.path);
      out.append(buffer, qsizetype(n));
      done += n;
      if (out.size() >= Chunk) {
        check.add(out.constData(), out.size());
        appendToJournal(out);
        out.clear();
      }
    }
    check.add(out.constData(), out.size());
    QByteArray tail(TailBytes, '\0');
    put64(tail.data(), qint64(check.value()));
    put64(tail.data() + 8, length);
    appendToJournal(out + tail);
  } catch (const FileError&) {
    cutJournalTo(entryStart);
    throw;
  }
  openFrom(current())->entries_.push_back(std::move(e));
}

void WriteJournal::beforeWrite(int fd, const QString& path, long long offset, long long bytes) {
  if (!openFrom(current())) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError(FileError::Read, path);
  Entry e;
  e.path = path;
  e.offset = offset;
  e.length = st.st_size;
  e.kept = offset < e.length ? std::min(bytes, e.length - offset) : 0;
  add(std::move(e), fd);
}

void WriteJournal::beforeRename(const QString& target) {
  if (!openFrom(current())) return;
  Entry e;
  e.path = target;
  e.replaced = true;
  const int fd = ::open(encoded(target).constData(), O_RDONLY | O_CLOEXEC);
  e.existed = fd >= 0 || errno != ENOENT;
  struct stat st {};
  // A file that cannot be read back is left alone rather than put back wrong.
  if (e.existed && (fd < 0 || ::fstat(fd, &st) != 0)) {
    if (fd >= 0) ::close(fd);
    return;
  }
  e.kept = e.existed ? st.st_size : 0;
  try {
    add(std::move(e), fd);
  } catch (const FileError&) {
    if (fd >= 0) ::close(fd);
    throw;
  }
  if (fd >= 0) ::close(fd);
}

void WriteJournal::putBack() {
  putBackEntries(entries_, journalFile().fd, nullptr);
  entries_.clear();
}

bool WriteJournal::putBackLeftOver(const QString& folder, QString* refused) {
  const QString path = folder + QDir::separator() + fileName();
  const QByteArray name = encoded(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    *refused = path;
    return false;
  }
  const bool done = putBackEntries(entriesOf(fd, folder), fd, refused);
  ::close(fd);
  if (!done) return false;
  if (::unlink(name.constData()) != 0 && errno != ENOENT) {
    *refused = path;
    return false;
  }
  return true;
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
