#include "platform/write_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

#include "platform/io_faults.h"

// The journal file: a header, then a row of entries, each written whole before the write it protects.
//   header: "xrrz-v3" and a 0 byte (8), the token (8), a check of those (8); where the entries to put back begin
//           (8) and its check from the token (8): entries before it belong to commands done inside a refused one,
//           which stay (written in place once, where such a command's own writes could not go back).
//   entry:  its length (8), its kind (1 byte: 0 a region, 1 a whole file replaced or deleted, its bytes copied,
//           2 a file made, 3 a whole file replaced or deleted, kept under another name), 7 bytes 0, the
//           region's offset or the other name's number (8), the file's length before (8), the kept bytes' count
//           (8), the name's bytes (4), 4 bytes 0, a check of the head so far (8); the name (UTF-8, a file of the
//           journal's folder); the kept bytes; a check of the whole entry so far (8) and its length again (8).
// The checks of entries start from the token, so that an entry belongs to its journal. Numbers are
// little-endian, as the platform is. The token file holds the token of the last journal made and its check.

namespace {

using Entry = WriteJournal::Entry;

constexpr char Magic[8] = {'x', 'r', 'r', 'z', '-', 'v', '3', '\0'};
constexpr int HeaderBytes = 8 + 8 + 8 + 8 + 8;
constexpr int FromAt = 24;  // where the header says the entries to put back begin
constexpr int HeadBytes = 8 + 8 + 8 + 8 + 8 + 4 + 4 + 8;
constexpr int HeadChecked = HeadBytes - 8;  // the head's bytes its check covers
constexpr int TailBytes = 8 + 8;
constexpr int MaxNameBytes = 64;
constexpr int TokenBytes = 16;
constexpr long long Chunk = 1 << 18;  // bytes copied at a time
constexpr long long MostKept = 1 << 20;  // the highest number of a file kept under another name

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
  quint64 token = 0;
  long long lastKept = 0;  // the number of the last file kept under another name
};
JournalFile& journalFile() {
  static JournalFile f;
  return f;
}

// The books of a folder wait for the next start: a journal there could not be put back.
struct Waiting {
  QString folder;
  QString file;  // the file that did not take its bytes back
};
std::optional<Waiting>& waiting() {
  static std::optional<Waiting> w;
  return w;
}

bool& unjournaled() {
  static bool on = false;
  return on;
}

// A 64-bit check of a row of bytes, taken 8 bytes at a time however the row comes in pieces.
class Check {
 public:
  explicit Check(quint64 seed = 0) : h_(14695981039346656037ULL ^ seed) {}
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
  quint64 h_;
  char word_[8] = {};
  int pending_ = 0;
};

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

// Writes `bytes` bytes at `offset`, as far as the disk grants them (io_faults; `putBack` for what a journal
// kept); false when not all went, with `full` saying whether the disk had no room.
bool writeAt(int fd, const QString& path, const char* from, long long bytes, long long offset, bool* full = nullptr,
             bool putBack = false) {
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
bool copyRange(int journal, long long from, int target, const QString& targetPath, long long to, long long bytes) {
  char* buffer = copyBuffer();
  for (long long done = 0; done < bytes;) {
    const long long n = std::min(Chunk, bytes - done);
    if (!readAt(journal, buffer, n, from + done) || !writeAt(target, targetPath, buffer, n, to + done, nullptr, true))
      return false;
    done += n;
  }
  return true;
}

// Appends to the journal file as far as the disk grants; a FileError naming `forPath`, the file whose write the
// entry protects, when it takes less.
void appendToJournal(const QByteArray& bytes, const QString& forPath) {
  JournalFile& j = journalFile();
  bool full = false;
  if (!writeAt(j.fd, j.path, bytes.constData(), bytes.size(), j.end, &full))
    throw FileError(FileError::Write, forPath, full ? FileError::DiskFull : FileError::Unknown);
  j.end += bytes.size();
}

// Cuts the journal file back to `end`, where its last whole entry ends.
void cutJournalTo(long long end) {
  JournalFile& j = journalFile();
  const int rc = ::ftruncate(j.fd, off_t(end));
  (void)rc;
  j.end = end;
}

// Removes the open journal file, or where its folder does not let it go, empties it (an empty journal puts nothing
// back). False when it stays whole.
bool letJournalGo() {
  JournalFile& j = journalFile();
  if (io_faults::grant({io_faults::Op::Remove, j.path, {}, 0, 0, 0}) != 0 && ::unlink(encoded(j.path).constData()) == 0)
    return true;
  return io_faults::grant({io_faults::Op::Truncate, j.path, {}, 0, 0, 0}) != 0 && ::ftruncate(j.fd, 0) == 0;
}

// Ends the journal file: the outermost journal is done, or has put back what it held. A journal whose writes
// could not be put back stays for the next start.
void closeJournalFile(bool remove) {
  JournalFile& j = journalFile();
  if (j.fd < 0) return;
  if (remove) letJournalGo();
  ::close(j.fd);
  j.fd = -1;
  j.end = 0;
}

// Where the entries to put back begin, with its check, as the header holds it.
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

// The token the token file of `folder` holds; 0 when it holds none that is whole.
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

// Makes the journal file in the folder of `path`, the file whose write its first entry protects, with a new
// token that the folder's token file then holds too. One that is there already (a journal the start found, a
// folder in its place) is not written over: it is named. A folder that takes no new files, or a full disk,
// refuses the write, naming the folder or the file written.
void makeJournalFile(const QString& path) {
  JournalFile& j = journalFile();
  j.folder = QFileInfo(path).path();
  j.path = j.folder + QDir::separator() + WriteJournal::fileName();
  j.end = 0;
  j.lastKept = 0;  // the files the last journal kept have gone with it
  const QByteArray name = encoded(j.path);
  if (io_faults::grant({io_faults::Op::OpenForWriting, j.path, {}, 0, 0, 0}) == 0)
    throw FileError(FileError::Write, j.folder, FileError::NoNewFiles);
  j.fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (j.fd < 0 && errno == EEXIST) {
    // An empty journal (one its folder would not let go) holds nothing: it is written again.
    j.fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (j.fd >= 0 && (::fstat(j.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0)) {
      ::close(j.fd);
      j.fd = -1;
    }
    if (j.fd < 0) errno = EEXIST;  // named as something in the journal's place
  }
  if (j.fd < 0) {
    if (errno == EEXIST) throw FileError(FileError::Write, j.path);
    if (refusesNewFiles(errno)) throw FileError(FileError::Write, j.folder, FileError::NoNewFiles);
    throw FileError(FileError::Write, path, writeFailureCause(errno));
  }
  try {
    j.token = QRandomGenerator::system()->generate64() | 1;  // never 0, which no token file holds
    QByteArray header(Magic, 8);
    header += QByteArray(HeaderBytes - 8, '\0');
    put64(header.data() + 8, qint64(j.token));
    put64(header.data() + 16, qint64(checkOf(0, header.constData(), 16)));
    header.replace(FromAt, 16, fromRecord(j.token, HeaderBytes));
    appendToJournal(header, path);
    // The token file, written in place where it is there; made where it is not.
    const QString tokenPath = j.folder + QDir::separator() + WriteJournal::tokenFileName();
    const QByteArray tokenName = encoded(tokenPath);
    if (::access(tokenName.constData(), F_OK) != 0 &&
        io_faults::grant({io_faults::Op::OpenForWriting, tokenPath, {}, 0, 0, 0}) == 0)
      throw FileError(FileError::Write, j.folder, FileError::NoNewFiles);
    const int fd = ::open(tokenName.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (refusesNewFiles(errno)) throw FileError(FileError::Write, j.folder, FileError::NoNewFiles);
      throw FileError(FileError::Write, path, writeFailureCause(errno));
    }
    bool full = false;
    struct stat st {};
    const bool written = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                         writeAt(fd, tokenPath, tokenRecord(j.token).constData(), TokenBytes, 0, &full) &&
                         (st.st_size <= TokenBytes || ::ftruncate(fd, TokenBytes) == 0);
    ::close(fd);
    if (!written) throw FileError(FileError::Write, path, full ? FileError::DiskFull : FileError::Unknown);
  } catch (const FileError&) {
    closeJournalFile(true);
    throw;
  }
}

// The path of the file kept under the other name of entry `e`, beside the file at `path`.
QString keptPathOf(const Entry& e, const QString& path) {
  return QFileInfo(path).path() + QDir::separator() + WriteJournal::keptName(e.offset);
}

// Removes a file kept under another name that no entry needs any more; one that stays goes at the next start.
void removeKept(const QString& path) {
  if (io_faults::grant({io_faults::Op::Remove, path, {}, 0, 0, 0}) != 0) ::unlink(encoded(path).constData());
}

// Puts back a file kept under another name: its bytes copied into the file in place, where the file is there
// (so that the program holding it open sees them again), else the kept file named back. The kept file stays
// until the entry is cut off the journal. No kept file where the file is there: it was named back already (a
// put-back that stopped short).
bool putBackKept(const Entry& e, const QString& path) {
  const QString keptPath = keptPathOf(e, path);
  const QByteArray keptName = encoded(keptPath), name = encoded(path);
  struct stat kept {}, book {};
  const bool there = ::lstat(name.constData(), &book) == 0;
  if (there && !S_ISREG(book.st_mode)) return false;
  if (::lstat(keptName.constData(), &kept) != 0) return errno == ENOENT && there;
  if (!S_ISREG(kept.st_mode)) return false;
  if (!there) {
    if (io_faults::grant({io_faults::Op::Rename, keptPath, path, 0, 0, 0}) == 0) return false;
    return ::rename(keptName.constData(), name.constData()) == 0;
  }
  if (io_faults::grant({io_faults::Op::OpenForWriting, path, {}, 0, 0, 0}) == 0) return false;
  const int from = ::open(keptName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const int to = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const bool done = from >= 0 && to >= 0 && ::fstat(to, &book) == 0 && S_ISREG(book.st_mode) &&
                    copyRange(from, 0, to, path, 0, e.lengthBefore) && ::ftruncate(to, off_t(e.lengthBefore)) == 0;
  if (to >= 0) {
    ::fsync(to);
    ::close(to);
  }
  if (from >= 0) ::close(from);
  return done;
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
bool putBackEntry(const Entry& e, const QString& path, int journal) {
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

// The journal file being put back: where it is, and where it ends now.
struct PuttingBack {
  int fd = -1;
  QString path;
  long long end = 0;
};

// Puts back, last first, the entries from `first` on, the kept bytes coming from the journal `j`, the names taken
// in `folder` (empty: they are paths already). Each entry put back is cut off the journal, then its kept file
// goes: a put-back stopped anywhere goes on at the next start with the entry it stopped in. False, with `refused`
// naming the file that did not take its bytes back (the journal's folder where the journal could not be cut
// back): the put-back stops there, and the journal keeps what is left to put back.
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

// A journal file read at start: its entries as far as they are whole, or why it cannot be put back.
struct Reading {
  enum State { Whole, CutShortHeader, Damaged, Outside } state = Whole;
  quint64 token = 0;
  std::vector<Entry> entries;  // names only, relative to the journal's folder
};

// Whether an entry names a record file of the journal's folder, within what such a file can hold.
bool withinTheBooks(const QByteArray& nameBytes, const Entry& e,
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

// The numbers of the files kept under other names in `folder`, in order.
std::vector<long long> keptNumbers(const QString& folder) {
  std::vector<long long> numbers;
  const QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : names)
    if (WriteJournal::isKeptName(name)) numbers.push_back(name.mid(WriteJournal::fileName().size() + 1).toLongLong());
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool taken(const QString& path) {
  struct stat st {};
  return ::lstat(encoded(path).constData(), &st) == 0;
}

// Puts a journal that is not put back out of the way under a name of its own ("xrrz.损坏", a number after it when
// that is taken), so that nothing puts it back, overwrites or deletes it, and the files it kept with it
// ("xrrz.3" as "xrrz.损坏.3"), first, so that a start stopped in between does the same again. `out` says the name
// it has now, empty when it or one of its kept files could not be renamed (the journal then stays as it is).
void setAside(const QString& folder, WriteJournal::LeftOver& out) {
  const QString from = folder + QDir::separator() + WriteJournal::fileName();
  QString to = from + QStringLiteral(".损坏");
  for (int n = 2; taken(to); ++n) to = from + QStringLiteral(".损坏%1").arg(n);
  for (const long long number : keptNumbers(folder)) {
    const QString kept = folder + QDir::separator() + WriteJournal::keptName(number);
    const QString keptTo = to + QLatin1Char('.') + QString::number(number);
    if (taken(keptTo) || io_faults::grant({io_faults::Op::Rename, kept, keptTo, 0, 0, 0}) == 0 ||
        ::rename(encoded(kept).constData(), encoded(keptTo).constData()) != 0)
      return;
    if (out.keptAside++ == 0) out.firstKeptAside = QFileInfo(keptTo).fileName();
  }
  if (io_faults::grant({io_faults::Op::Rename, from, to, 0, 0, 0}) == 0) return;
  if (::rename(encoded(from).constData(), encoded(to).constData()) != 0) return;
  out.asideName = QFileInfo(to).fileName();
}

}  // namespace

WriteJournal::WriteJournal(Role role) : role_(role), outer_(current()), fileStart_(journalFile().end) {
  innerKeptFileEnd_ = fileStart_;
  current() = this;
}

WriteJournal::~WriteJournal() {
  if (!kept_) {
    putBack();
    if (!openFrom(outer_)) {
      closeJournalFile(!waiting());
    } else if (journalFile().fd >= 0 && !waiting()) {
      cutJournalTo(fileStart_);  // what this journal kept is put back; the one around it keeps the rest
    }
  }
  current() = outer_;
}

void WriteJournal::keep() {
  if (!keepOrWait()) throw stuckError();
}

bool WriteJournal::keepOrWait() {
  if (kept_) return true;
  kept_ = true;
  bool kept = true;
  if (WriteJournal* to = openFrom(outer_)) {
    // A command inside that changed something is done: what it kept stays should the command around it be
    // refused; a part goes back with that command, all but what the commands inside it kept.
    const size_t base = to->entries_.size(), baseDone = to->whenDone_.size();
    const bool commandDone = role_ == Role::Command && !entries_.empty();
    to->entries_.insert(to->entries_.end(), std::make_move_iterator(entries_.begin()),
                        std::make_move_iterator(entries_.end()));
    to->whenDone_.insert(to->whenDone_.end(), std::make_move_iterator(whenDone_.begin()),
                         std::make_move_iterator(whenDone_.end()));
    if (commandDone) {
      to->innerKeptUpTo_ = to->entries_.size();
      to->innerKeptFileEnd_ = journalFile().end;
      to->innerKeptWhenDone_ = to->whenDone_.size();
    } else if (innerKeptUpTo_ > 0) {
      to->innerKeptUpTo_ = base + innerKeptUpTo_;
      to->innerKeptFileEnd_ = innerKeptFileEnd_;
      to->innerKeptWhenDone_ = baseDone + innerKeptWhenDone_;
    }
    for (auto it = cutTo_.cbegin(); it != cutTo_.cend(); ++it) to->cutsBackTo(it.key(), it.value());
  } else if (waiting()) {
    closeJournalFile(false);
  } else {
    // The command is done once its journal is gone. A journal that stays whole would put the command back at the
    // next start, after the user was told it was kept: it is put back now, and the books wait for that start.
    JournalFile& j = journalFile();
    if (j.fd >= 0 && !letJournalGo()) {
      PuttingBack back{j.fd, j.path, j.end};
      QString refused;
      if (putBackEntries(entries_, 0, back, {}, &refused)) refused = j.folder;
      j.end = back.end;
      waiting() = Waiting{j.folder, refused};
      kept = false;
    }
    closeJournalFile(false);
    if (kept) {
      removeKeptFiles(entries_);
      for (const auto& done : whenDone_) done();
    }
  }
  entries_.clear();
  whenDone_.clear();
  cutTo_.clear();
  return kept;
}

bool WriteJournal::keepInnerCommands() {
  if (kept_) return false;
  const bool partKept = innerKeptUpTo_ > 0;
  whenDone_.resize(innerKeptWhenDone_);  // what the refused writes owed goes with them
  if (!waiting() && entries_.size() > innerKeptUpTo_) {
    putBackFrom(innerKeptUpTo_, this);
    entries_.resize(innerKeptUpTo_);
    if (!waiting() && journalFile().fd >= 0) cutJournalTo(innerKeptFileEnd_);
  }
  keepOrWait();  // the books waiting for the next start are said as the refusal
  return partKept;
}

void WriteJournal::whenDone(std::function<void()> done) {
  if (WriteJournal* j = openFrom(current()))
    j->whenDone_.push_back(std::move(done));
  else
    done();
}

WriteJournal* WriteJournal::openFrom(WriteJournal* j) {
  while (j && j->kept_) j = j->outer_;
  return j;
}

bool WriteJournal::cutsBackBefore(const QString& path, long long offset) const {
  const auto it = cutTo_.constFind(path);
  return it != cutTo_.cend() && *it <= offset;
}

void WriteJournal::cutsBackTo(const QString& path, long long length) {
  const auto it = cutTo_.find(path);
  if (it == cutTo_.end())
    cutTo_.insert(path, length);
  else
    *it = std::min(*it, length);
}

void WriteJournal::add(Entry e, int source) {
  JournalFile& jf = journalFile();
  if (jf.fd < 0) makeJournalFile(e.path);
  const QByteArray name = QFileInfo(e.path).fileName().toUtf8();
  const long long length = HeadBytes + name.size() + e.kept + TailBytes;
  QByteArray out(HeadBytes, '\0');
  put64(out.data(), length);
  out[8] = char(e.kind);
  put64(out.data() + 16, e.offset);
  put64(out.data() + 24, e.lengthBefore);
  put64(out.data() + 32, e.kept);
  const qint32 nameBytes = qint32(name.size());
  std::memcpy(out.data() + 40, &nameBytes, 4);
  put64(out.data() + HeadChecked, qint64(checkOf(jf.token, out.constData(), HeadChecked)));
  out += name;
  const long long entryStart = jf.end;
  e.start = entryStart;
  e.at = entryStart + out.size();
  // The kept bytes a chunk at a time, with the head before them and the tail after them where they fit. An entry
  // that cannot be written whole goes again: the write it would protect is refused.
  try {
    Check check(jf.token);
    char* buffer = copyBuffer();
    for (long long done = 0; done < e.kept;) {
      const long long n = std::min(Chunk, e.kept - done);
      if (!readAt(source, buffer, n, (e.kind == Entry::Whole ? 0 : e.offset) + done))
        throw FileError(FileError::Read, e.path);
      out.append(buffer, qsizetype(n));
      done += n;
      if (out.size() >= Chunk) {
        check.add(out.constData(), out.size());
        appendToJournal(out, e.path);
        out.clear();
      }
    }
    check.add(out.constData(), out.size());
    QByteArray tail(TailBytes, '\0');
    put64(tail.data(), qint64(check.value()));
    put64(tail.data() + 8, length);
    appendToJournal(out + tail, e.path);
  } catch (const FileError&) {
    cutJournalTo(entryStart);
    throw;
  }
  WriteJournal* j = openFrom(current());
  if (e.kind == Entry::Region) j->cutsBackTo(e.path, e.lengthBefore);
  j->entries_.push_back(std::move(e));
}

// Whether a journal keeps the writes of `path`: one is open, its writes are journaled, and the file lies in the
// journal's folder (the folder of its first entry).
WriteJournal* WriteJournal::journalFor(WriteJournal* open, const QString& path) {
  if (!open || unjournaled()) return nullptr;
  const JournalFile& j = journalFile();
  if (j.fd >= 0 && QFileInfo(path).path() != j.folder) return nullptr;
  return open;
}

void WriteJournal::beforeWrite(int fd, const QString& path, long long offset, long long bytes) {
  refuseWhileStuck(path);
  WriteJournal* j = journalFor(openFrom(current()), path);
  if (!j || j->cutsBackBefore(path, offset)) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError(FileError::Read, path);
  Entry e;
  e.path = path;
  e.offset = offset;
  e.lengthBefore = st.st_size;
  e.kept = offset < e.lengthBefore ? std::min(bytes, e.lengthBefore - offset) : 0;
  add(std::move(e), fd);
}

void WriteJournal::keepWhole(const QString& path) {
  refuseWhileStuck(path);
  if (!journalFor(openFrom(current()), path)) return;
  const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return;  // no file: nothing to keep
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    throw FileError(FileError::Read, path);  // a file that cannot be read back is not replaced
  }
  try {
    // A file with a name elsewhere too (a folder made with hard links of another's books) is copied: a second
    // name beside it would be shared with that other name, which the start cannot tell from a forged one.
    if (st.st_nlink != 1 || !keepUnderOtherName(path, st.st_size)) {
      Entry e;
      e.path = path;
      e.kind = Entry::Whole;
      e.kept = st.st_size;
      add(std::move(e), fd);
    }
  } catch (const FileError&) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

bool WriteJournal::keepUnderOtherName(const QString& path, long long size) {
  JournalFile& jf = journalFile();
  if (jf.fd < 0) makeJournalFile(path);
  // A name that no file holds yet (one a stopped command left goes at the next start).
  QString kept;
  for (int tries = 0;; ++tries) {
    if (tries == 8 || jf.lastKept >= MostKept) return false;
    kept = jf.folder + QDir::separator() + keptName(++jf.lastKept);
    if (io_faults::grant({io_faults::Op::Link, path, kept, 0, 0, 0}) == 0) return false;
    if (::link(encoded(path).constData(), encoded(kept).constData()) == 0) break;
    if (errno != EEXIST) return false;  // a folder without second names: the bytes are copied
  }
  Entry e;
  e.path = path;
  e.kind = Entry::Linked;
  e.offset = jf.lastKept;
  e.lengthBefore = size;
  try {
    add(std::move(e), -1);
  } catch (const FileError&) {
    ::unlink(encoded(kept).constData());
    throw;
  }
  return true;
}

QString WriteJournal::keptName(long long number) { return fileName() + QLatin1Char('.') + QString::number(number); }

bool WriteJournal::isKeptName(const QString& name) {
  static const QRegularExpression kept(QRegularExpression::anchoredPattern(QStringLiteral("xrrz\\.[1-9]\\d{0,6}")));
  return kept.match(name).hasMatch();
}

void WriteJournal::beforeRename(const QString& target) { keepWhole(target); }

void WriteJournal::beforeDelete(const QString& path) { keepWhole(path); }

void WriteJournal::beforeMake(const QString& path) {
  refuseWhileStuck(path);
  if (!journalFor(openFrom(current()), path)) return;
  Entry e;
  e.path = path;
  e.kind = Entry::Made;
  add(std::move(e), -1);
}

bool WriteJournal::keeps(const QString& path) { return journalFor(openFrom(current()), path) != nullptr; }

void WriteJournal::refuseWhileStuck(const QString& path) {
  if (waiting() && QFileInfo(path).path() == waiting()->folder) throw stuckError();
}

bool WriteJournal::stuck() { return waiting().has_value(); }

FileError WriteJournal::stuckError() { return FileError(FileError::Stuck, waiting() ? waiting()->file : QString()); }

void WriteJournal::putBack() {
  whenDone_.clear();
  if (!waiting()) putBackFrom(0, outer_);  // what commands inside this one kept goes back with it
  entries_.clear();
  cutTo_.clear();
}

void WriteJournal::putBackFrom(size_t first, const WriteJournal* keptBy) {
  JournalFile& j = journalFile();
  PuttingBack back{j.fd, j.path, j.end};
  QString refused;
  const bool done = putBackEntries(entries_, first, back, {}, &refused);
  j.end = back.end;
  if (done) return;
  waiting() = Waiting{j.folder, refused};
  // The rest goes back at the next start, but for what the commands done inside the refused ones kept: the
  // journal says where its entries to put back begin.
  for (const WriteJournal* k = keptBy; k; k = k->outer_) {
    if (k->innerKeptUpTo_ == 0) continue;
    writeAt(j.fd, j.path, fromRecord(j.token, k->innerKeptFileEnd_).constData(), 16, FromAt, nullptr, true);
    break;
  }
}

namespace {

// Why a journal that reads whole cannot be put back as the folder is, if it cannot: a file it names is a link, or a
// file it kept under another name is not the one it kept (missing but where a put-back named it back already, of
// another length, named twice) or shares its file with a name outside the folder. (A folder or a
// pipe in place of a file refuses its put-back: the books wait.)
std::optional<WriteJournal::LeftOver::Why> untrusted(const QString& folder, const std::vector<Entry>& entries) {
  using Why = WriteJournal::LeftOver::Why;
  std::set<long long> numbers;
  std::optional<QHash<QPair<quint64, quint64>, nlink_t>> namesInFolder;  // of each file, by device and inode
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    struct stat book {}, kept {};
    const bool there = ::lstat(encoded(folder + QDir::separator() + e.path).constData(), &book) == 0;
    if (there && S_ISLNK(book.st_mode)) return Why::OutsideTheBooks;
    if (e.kind != Entry::Linked) continue;
    if (!numbers.insert(e.offset).second) return Why::Damaged;
    if (::lstat(encoded(folder + QDir::separator() + WriteJournal::keptName(e.offset)).constData(), &kept) != 0) {
      if (errno == ENOENT && there && S_ISREG(book.st_mode) && i + 1 == entries.size()) continue;  // named back already
      return Why::Damaged;
    }
    if (!S_ISREG(kept.st_mode)) return Why::OutsideTheBooks;
    if (kept.st_size != e.lengthBefore) return Why::Damaged;
    if (kept.st_nlink == 1) continue;
    if (!namesInFolder) {
      namesInFolder.emplace();
      for (const QString& name :
           QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        struct stat st {};
        if (::lstat(encoded(folder + QDir::separator() + name).constData(), &st) == 0 && S_ISREG(st.st_mode))
          ++(*namesInFolder)[{quint64(st.st_dev), quint64(st.st_ino)}];
      }
    }
    if (namesInFolder->value({quint64(kept.st_dev), quint64(kept.st_ino)}) != kept.st_nlink)
      return Why::OutsideTheBooks;
  }
  return std::nullopt;
}

}  // namespace

WriteJournal::LeftOver WriteJournal::putBackLeftOver(const QString& folder,
                                                     const std::function<long long(const QString&)>& maxBytes) {
  LeftOver out;
  waiting().reset();  // each start decides anew
  const QString path = folder + QDir::separator() + fileName();
  const QByteArray name = encoded(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) return out;  // none
  auto setAsideAs = [&](LeftOver::Why why) {
    out.state = LeftOver::SetAside;
    out.why = why;
    setAside(folder, out);
    return out;
  };
  if (!S_ISREG(st.st_mode)) return setAsideAs(LeftOver::Damaged);  // a folder or a link in its place
  const int fd = io_faults::grant({io_faults::Op::OpenForWriting, path, {}, 0, 0, 0}) == 0
                     ? -1
                     : ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.state = LeftOver::NotPutBack;
    out.file = path;
    waiting() = Waiting{folder, path};
    return out;
  }
  const Reading r = readJournal(fd, maxBytes);
  auto removeJournal = [&] {
    ::close(fd);
    const bool granted = io_faults::grant({io_faults::Op::Remove, path, {}, 0, 0, 0}) != 0;
    if (granted && (::unlink(name.constData()) == 0 || errno == ENOENT)) return out;
    // Where the folder does not let it go, the journal is emptied: an empty journal puts nothing back.
    const int w = io_faults::grant({io_faults::Op::Truncate, path, {}, 0, 0, 0}) == 0
                      ? -1
                      : ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool emptied = w >= 0 && ::ftruncate(w, 0) == 0;
    if (w >= 0) ::close(w);
    if (!emptied) {
      out.state = LeftOver::NotPutBack;
      out.file = folder;
      waiting() = Waiting{folder, folder};
    }
    return out;
  };
  switch (r.state) {
    case Reading::CutShortHeader: return removeJournal();  // a kill before its first entry: nothing written
    case Reading::Damaged: ::close(fd); return setAsideAs(LeftOver::Damaged);
    case Reading::Outside: ::close(fd); return setAsideAs(LeftOver::OutsideTheBooks);
    case Reading::Whole: break;
  }
  if (r.entries.empty()) return removeJournal();  // nothing was written under it, or all of it is put back
  if (const auto why = untrusted(folder, r.entries)) {
    ::close(fd);
    return setAsideAs(*why);
  }
  if (tokenOf(folder) != r.token) {
    ::close(fd);
    return setAsideAs(LeftOver::NotOfTheseBooks);
  }
  PuttingBack back{fd, path, st.st_size};
  QString refused;
  if (!putBackEntries(r.entries, 0, back, folder, &refused)) {
    ::close(fd);
    out.state = LeftOver::NotPutBack;
    out.file = refused;
    waiting() = Waiting{folder, refused};
    return out;
  }
  out.state = LeftOver::PutBack;
  return removeJournal();
}

quint64 WriteJournal::checkBytes(quint64 seed, const QByteArray& bytes) {
  return checkOf(seed, bytes.constData(), bytes.size());
}

void WriteJournal::forgetRun() {
  closeJournalFile(false);
  journalFile() = JournalFile{};
  waiting().reset();
  unjournaled() = false;
  current() = nullptr;
}

WriteJournal::Unjournaled::Unjournaled() : was_(unjournaled()) { unjournaled() = true; }
WriteJournal::Unjournaled::~Unjournaled() { unjournaled() = was_; }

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
