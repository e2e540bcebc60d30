#include "platform/journal_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "platform/file_error.h"
#include "platform/io_faults.h"

namespace journal {

quint64 checkOf(quint64 seed, const char* p, long long n) {
  Check c(seed);
  c.add(p, n);
  return c.value();
}

void put64(char* to, long long v) { std::memcpy(to, &v, 8); }
long long get64(const char* from) {
  long long v;
  std::memcpy(&v, from, 8);
  return v;
}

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

bool writeAt(int fd, const QString& path, const char* from, long long bytes, long long offset, bool* full,
             bool putBack) {
  struct stat st {};
  const long long size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  const long long granted =
      std::min(bytes, io_faults::grant({io_faults::Op::Write, path, {}, offset, bytes, size, putBack}));
  long long done = 0;
  while (done < granted) {
    const ssize_t n = ::pwrite(fd, from + done, size_t(granted - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (full) *full = n == 0 || writeFailureCause(errno) == FileError::DiskFull;
      return false;
    }
    done += n;
  }
  if (full) *full = done < bytes;
  return done == bytes;
}

char* copyBuffer() {
  static char buffer[Chunk];
  return buffer;
}

// Copies `bytes` bytes at `from` of the journal to `to` of a file; false when not all of them went.
static bool copyRange(int journal, long long from, int target, const QString& targetPath, long long to,
                      long long bytes) {
  char* buffer = copyBuffer();
  for (long long done = 0; done < bytes;) {
    const long long n = std::min(Chunk, bytes - done);
    if (!readAt(journal, buffer, n, from + done) || !writeAt(target, targetPath, buffer, n, to + done, nullptr, true))
      return false;
    done += n;
  }
  return true;
}

QByteArray fromRecord(quint64 token, long long from) {
  QByteArray out(16, '\0');
  put64(out.data(), from);
  put64(out.data() + 8, qint64(checkOf(token, out.constData(), 8)));
  return out;
}

QByteArray tokenRecord(quint64 token) {
  QByteArray out(TokenBytes, '\0');
  put64(out.data(), qint64(token));
  put64(out.data() + 8, qint64(checkOf(0, out.constData(), 8)));
  return out;
}

quint64 tokenOf(const QString& folder) {
  const int fd = ::open(encoded(folder + QDir::separator() + WriteJournal::tokenFileName()).constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  char b[TokenBytes];
  struct stat st {};
  const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == TokenBytes && readAt(fd, b, TokenBytes, 0);
  ::close(fd);
  if (!read || quint64(get64(b + 8)) != checkOf(0, b, 8)) return 0;
  return quint64(get64(b));
}

// The path of the file kept under the other name of entry `e`, beside the file at `path`.
QString keptPathOf(const Entry& e, const QString& path) {
  return QFileInfo(path).path() + QDir::separator() + WriteJournal::keptName(e.offset);
}

// Removes a file kept under another name that no entry needs any more; one that stays goes at the next start.
static void removeKept(const QString& path) {
  if (io_faults::grant({io_faults::Op::Remove, path, {}, 0, 0, 0}) != 0) ::unlink(encoded(path).constData());
}

// Copies the `length` bytes of the kept file at `keptPath` into the file at `path` (made where it is not there), in
// place, so that the program holding the file open sees them again.
static bool copyKept(const QString& keptPath, const QString& path, long long length, bool make) {
  if (io_faults::grant({io_faults::Op::OpenForWriting, path, {}, 0, 0, 0}) == 0) return false;
  struct stat book {};
  const int from = ::open(encoded(keptPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const int to =
      ::open(encoded(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (make ? O_CREAT : 0), 0644);
  const bool done = from >= 0 && to >= 0 && ::fstat(to, &book) == 0 && S_ISREG(book.st_mode) &&
                    copyRange(from, 0, to, path, 0, length) && ::ftruncate(to, off_t(length)) == 0;
  if (to >= 0) {
    ::fsync(to);
    ::close(to);
  }
  if (from >= 0) ::close(from);
  return done;
}

// Puts back a file kept under another name: its bytes copied into the file in place where the file is there, else
// the file given its old name again beside the kept one (its bytes copied where the folder gives no second name).
// The kept file stays until the entry is cut off the journal: a journal whose kept file is missing is never put
// back, so that a set-aside stopped midway cannot be taken for a put-back.
static bool putBackKept(const Entry& e, const QString& path) {
  const QString keptPath = keptPathOf(e, path);
  struct stat kept {}, book {};
  const bool there = ::lstat(encoded(path).constData(), &book) == 0;
  if (there && !S_ISREG(book.st_mode)) return false;
  if (::lstat(encoded(keptPath).constData(), &kept) != 0 || !S_ISREG(kept.st_mode)) return false;
  if (!there && io_faults::grant({io_faults::Op::Link, keptPath, path, 0, 0, 0}) != 0 &&
      ::link(encoded(keptPath).constData(), encoded(path).constData()) == 0)
    return true;
  return copyKept(keptPath, path, e.lengthBefore, !there);
}

// Removes the files that `entries` kept under other names.
void removeKeptFiles(const std::vector<Entry>& entries) {
  for (const Entry& e : entries)
    if (e.kind == Entry::Linked) removeKept(keptPathOf(e, e.path));
}

// Puts back one entry whose kept bytes the journal `journal` holds, into the file at `path`: a region its old
// bytes and its file its old length, a replaced or deleted file its whole old content (made again where it is
// gone), a file made anew goes where it is empty. In place, so that a file the program holds open sees what it
// held again. A region of a file that is not there has nothing to put back (a twin renamed away or removed). Put
// back twice, an entry gives the same file. False when the file did not take it (one that is no regular file
// never does).
static bool putBackEntry(const Entry& e, const QString& path, int journal) {
  if (e.kind == Entry::Linked) return putBackKept(e, path);
  const QByteArray name = encoded(path);
  struct stat st {};
  const bool there = ::lstat(name.constData(), &st) == 0;
  if (there && !S_ISREG(st.st_mode)) return false;
  if (e.kind == Entry::Made) {
    // What was written into it went back before: empty, it goes; a file that holds something is left alone.
    if (!there || st.st_size != 0) return true;
    return io_faults::grant({io_faults::Op::Remove, path, {}, 0, 0, 0}) != 0 && ::unlink(name.constData()) == 0;
  }
  const bool whole = e.kind == Entry::Whole;
  if (!there && !whole) return true;
  if (io_faults::grant({io_faults::Op::OpenForWriting, path, {}, 0, 0, 0}) == 0) return false;
  const int fd =
      ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (whole ? O_CREAT : 0), 0644);
  if (fd < 0) return !whole && errno == ENOENT;
  const long long from = whole ? 0 : e.offset;
  const long long length = whole ? e.kept : e.lengthBefore;
  const bool done = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && copyRange(journal, e.at, fd, path, from, e.kept) &&
                    ::ftruncate(fd, off_t(length)) == 0;
  ::fsync(fd);
  ::close(fd);
  return done;
}


bool putBackEntries(const std::vector<Entry>& entries, size_t first, PuttingBack& j, const QString& folder,
                    QString* refused) {
  for (size_t i = entries.size(); i-- > first;) {
    const Entry& e = entries[i];
    const QString path = folder.isEmpty() ? e.path : folder + QDir::separator() + e.path;
    if (!putBackEntry(e, path, j.fd)) {
      *refused = path;
      return false;
    }
    if (io_faults::grant({io_faults::Op::Truncate, j.path, {}, e.start, 0, j.end}) == 0 ||
        ::ftruncate(j.fd, off_t(e.start)) != 0) {
      *refused = QFileInfo(j.path).path();
      return false;
    }
    j.end = e.start;
    if (e.kind == Entry::Linked) removeKept(keptPathOf(e, path));
  }
  return true;
}


// Whether an entry names a record file of the journal's folder, within what such a file can hold.
static bool withinTheBooks(const QByteArray& nameBytes, const Entry& e,
                    const std::function<long long(const QString&)>& maxBytes) {
  const QString name = QString::fromUtf8(nameBytes);
  if (name.toUtf8() != nameBytes || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')))
    return false;
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control) return false;  // no file of the books has a line break in its name
  const long long max = maxBytes(name);
  if (max <= 0) return false;
  switch (e.kind) {
    case Entry::Whole: return e.offset == 0 && e.lengthBefore == 0 && e.kept <= max;
    case Entry::Made: return e.offset == 0 && e.lengthBefore == 0 && e.kept == 0;
    case Entry::Linked: return e.offset >= 1 && e.offset <= MostKept && e.lengthBefore <= max && e.kept == 0;
    case Entry::Region: break;
  }
  return e.offset <= max && e.lengthBefore <= max && e.kept <= max && (e.kept == 0 || e.offset + e.kept <= e.lengthBefore);
}

Reading readJournal(int fd, const std::function<long long(const QString&)>& maxBytes) {
  Reading r;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.state = Reading::Damaged;
    return r;
  }
  const long long size = st.st_size;
  char header[HeaderBytes];
  if (size < HeaderBytes) {
    // A kill while the header was written leaves a part of it, and no entry.
    const long long n = size;
    const bool part = n == 0 || (readAt(fd, header, n, 0) && std::memcmp(header, Magic, size_t(std::min(n, 8LL))) == 0);
    r.state = part ? Reading::CutShortHeader : Reading::Damaged;
    return r;
  }
  if (!readAt(fd, header, HeaderBytes, 0) || std::memcmp(header, Magic, 8) != 0 ||
      quint64(get64(header + 16)) != checkOf(0, header, 16)) {
    r.state = Reading::Damaged;
    return r;
  }
  r.token = quint64(get64(header + 8));
  const long long from = get64(header + FromAt);
  if (quint64(get64(header + FromAt + 8)) != checkOf(r.token, header + FromAt, 8) || from < HeaderBytes ||
      from > size) {
    r.state = Reading::Damaged;
    return r;
  }
  char* buffer = copyBuffer();
  long long pos = HeaderBytes;
  bool fromFound = pos == from;
  while (pos < size) {
    // Only the last entry can be cut short, anywhere in it, by a kill while it was written: its change had not
    // begun.
    if (size - pos < HeadBytes) break;
    char head[HeadBytes];
    if (!readAt(fd, head, HeadBytes, pos) || quint64(get64(head + HeadChecked)) != checkOf(r.token, head, HeadChecked)) {
      r.state = Reading::Damaged;
      return r;
    }
    const long long length = get64(head), offset = get64(head + 16), before = get64(head + 24), kept = get64(head + 32);
    qint32 nameBytes;
    std::memcpy(&nameBytes, head + 40, 4);
    const bool kindKnown = head[8] >= Entry::Region && head[8] <= Entry::Linked;
    if (!kindKnown || nameBytes < 1 || nameBytes > MaxNameBytes || kept < 0 || offset < 0 || before < 0 ||
        length < HeadBytes + nameBytes + TailBytes || length - (HeadBytes + nameBytes + TailBytes) != kept) {
      r.state = Reading::Damaged;
      return r;
    }
    if (pos + length > size) break;
    Check check(r.token);
    bool read = true;
    for (long long at = pos; at < pos + length - TailBytes && read;) {
      const long long n = std::min(Chunk, pos + length - TailBytes - at);
      read = readAt(fd, buffer, n, at);
      check.add(buffer, n);
      at += n;
    }
    char tail[TailBytes];
    QByteArray name(nameBytes, Qt::Uninitialized);
    if (!read || !readAt(fd, tail, TailBytes, pos + length - TailBytes) || quint64(get64(tail)) != check.value() ||
        get64(tail + 8) != length || !readAt(fd, name.data(), nameBytes, pos + HeadBytes)) {
      r.state = Reading::Damaged;
      return r;
    }
    Entry e;
    e.kind = Entry::Kind(head[8]);
    e.offset = offset;
    e.lengthBefore = before;
    e.start = pos;
    e.at = pos + HeadBytes + nameBytes;
    e.kept = kept;
    if (!withinTheBooks(name, e, maxBytes)) {
      r.state = Reading::Outside;
      return r;
    }
    e.path = QString::fromUtf8(name);
    if (pos >= from) r.entries.push_back(std::move(e));  // those before stay: commands done inside a refused one
    pos += length;
    fromFound = fromFound || pos == from;
  }
  if (!fromFound) r.state = Reading::Damaged;
  return r;
}

// The numbers of the files in `folder` named `name` and a number ("xrrz.3", "xrrz.损坏.3"), in order.
static std::vector<long long> numbersAfter(const QString& folder, const QString& name) {
  std::vector<long long> numbers;
  const QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& other : names)
    if (other.size() > name.size() + 1 && other.startsWith(name) && other[name.size()] == QLatin1Char('.') &&
        WriteJournal::isKeptName(WriteJournal::fileName() + other.mid(name.size())))
      numbers.push_back(other.mid(name.size() + 1).toLongLong());
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

static bool taken(const QString& path) {
  struct stat st {};
  return ::lstat(encoded(path).constData(), &st) == 0;
}

bool FolderNames::ownAll(const struct stat& st) {
  if (st.st_nlink == 1) return true;
  if (!names_) {
    names_.emplace();
    for (const QString& name :
         QDir(folder_).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
      struct stat other {};
      if (::lstat(encoded(folder_ + QDir::separator() + name).constData(), &other) == 0 && S_ISREG(other.st_mode))
        ++(*names_)[{quint64(other.st_dev), quint64(other.st_ino)}];
    }
  }
  return names_->value({quint64(st.st_dev), quint64(st.st_ino)}) == st.st_nlink;
}

// Puts a journal that is not put back out of the way under a name of its own ("xrrz.损坏", a number after it where
// that name or the name of a file it keeps is taken), so that nothing puts it back, overwrites or deletes it: the
// files it kept first ("xrrz.3" as "xrrz.损坏.3"), then the journal. A start stopped in between finds a journal
// whose kept file is missing, which is never put back: it sets the journal aside again, under the same name where
// nothing else took it since. `out` says the names they have now, or the file that would not take its new name (the
// journal then stays, without the files already renamed).
void setAside(const QString& folder, WriteJournal::LeftOver& out) {
  const QString journal = WriteJournal::fileName();
  const std::vector<long long> kept = numbersAfter(folder, journal);
  const auto keptTo = [&](const QString& to, long long number) {
    return folder + QDir::separator() + to + QLatin1Char('.') + QString::number(number);
  };
  QString to = journal + QStringLiteral(".损坏");
  for (int n = 2;; ++n) {
    const bool free = !taken(folder + QDir::separator() + to) &&
                      std::none_of(kept.begin(), kept.end(), [&](long long k) { return taken(keptTo(to, k)); });
    if (free) break;
    to = journal + QStringLiteral(".损坏%1").arg(n);
  }
  const auto rename = [&](const QString& path, const QString& target) {
    const bool done = io_faults::grant({io_faults::Op::Rename, path, target, 0, 0, 0}) != 0 &&
                      ::rename(encoded(path).constData(), encoded(target).constData()) == 0;
    if (!done) out.notRenamed = path;
    return done;
  };
  for (const long long number : kept)
    if (!rename(folder + QDir::separator() + WriteJournal::keptName(number), keptTo(to, number))) return;
  if (!rename(folder + QDir::separator() + journal, folder + QDir::separator() + to)) return;
  out.asideName = to;
  // What it kept: the files renamed now, and those a start stopped midway renamed before.
  const std::vector<long long> aside = numbersAfter(folder, to);
  out.keptAside = int(aside.size());
  if (!aside.empty()) out.firstKeptAside = to + QLatin1Char('.') + QString::number(aside.front());
}

std::optional<WriteJournal::LeftOver::Why> untrusted(const QString& folder, const std::vector<Entry>& entries) {
  using Why = WriteJournal::LeftOver::Why;
  std::set<long long> numbers;
  FolderNames names(folder);
  for (const Entry& e : entries) {
    struct stat book {}, kept {};
    if (::lstat(encoded(folder + QDir::separator() + e.path).constData(), &book) == 0 && S_ISLNK(book.st_mode))
      return Why::OutsideTheBooks;
    if (e.kind != Entry::Linked) continue;
    if (!numbers.insert(e.offset).second) return Why::Damaged;
    if (::lstat(encoded(folder + QDir::separator() + WriteJournal::keptName(e.offset)).constData(), &kept) != 0)
      return Why::Damaged;
    if (!S_ISREG(kept.st_mode)) return Why::OutsideTheBooks;
    if (kept.st_size != e.lengthBefore) return Why::Damaged;
    if (!names.ownAll(kept)) return Why::OutsideTheBooks;
  }
  return std::nullopt;
}

}  // namespace journal
