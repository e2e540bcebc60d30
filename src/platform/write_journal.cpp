#include "platform/write_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
#include <limits>
#include <optional>

#include "platform/io_faults.h"
#include "platform/journal_file.h"

// The journal file's format and put-back: platform/journal_file.h.
using namespace journal;

namespace {

WriteJournal*& current() {
  static WriteJournal* journal = nullptr;
  return journal;
}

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
  QString file;  // the file that did not take its bytes back, or its new name (a journal being set aside)
  bool settingAside = false;
};
std::optional<Waiting>& waiting() {
  static std::optional<Waiting> w;
  return w;
}

bool& unjournaled() {
  static bool on = false;
  return on;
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
    // An empty journal (one its folder would not let go) holds nothing: it is written again, where it is the
    // folder's own file (not a name that a copy outside shares).
    j.fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (j.fd >= 0 && (::fstat(j.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 || st.st_nlink != 1)) {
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
    // The token file, written in place where it is there and the folder's own; made anew where it is not (a copy
    // outside that shares it keeps its own token, the one of its own journal).
    const QString tokenPath = j.folder + QDir::separator() + WriteJournal::tokenFileName();
    const QByteArray tokenName = encoded(tokenPath);
    struct stat was {};
    if (::lstat(tokenName.constData(), &was) == 0 && S_ISREG(was.st_mode) && was.st_nlink != 1 &&
        (io_faults::grant({io_faults::Op::Remove, tokenPath, {}, 0, 0, 0}) == 0 || ::unlink(tokenName.constData()) != 0))
      throw FileError(FileError::Write, path);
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

FileError WriteJournal::stuckError() {
  if (!waiting()) return FileError(FileError::Stuck, QString());
  return FileError(FileError::Stuck, waiting()->file, waiting()->settingAside ? FileError::NotRenamed : FileError::Unknown);
}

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


WriteJournal::LeftOver WriteJournal::putBackLeftOver(const QString& folder,
                                                     const std::function<long long(const QString&)>& maxBytes) {
  LeftOver out;
  waiting().reset();  // each start decides anew
  const QString path = folder + QDir::separator() + fileName();
  const QByteArray name = encoded(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) return out;  // none
  // Set aside, it waits where one of its files will not take its new name: nothing changes before the next start
  // sets it aside.
  auto setAsideAs = [&](LeftOver::Why why) {
    out.state = LeftOver::SetAside;
    out.why = why;
    setAside(folder, out);
    if (out.asideName.isEmpty()) waiting() = Waiting{folder, out.notRenamed, true};
    return out;
  };
  if (!S_ISREG(st.st_mode)) return setAsideAs(LeftOver::Damaged);  // a folder or a link in its place
  // A journal that shares its file with a name outside the folder is not the folder's own: what it holds may be
  // another's, and cutting it would cut that copy too. It is neither read nor cut.
  if (!FolderNames(folder).ownAll(st)) return setAsideAs(LeftOver::SharedOutside);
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

void WriteJournal::removeIfNothingToPutBack(const QString& folder) {
  const QString path = folder + QDir::separator() + fileName();
  const QString token = folder + QDir::separator() + tokenFileName();
  const auto remove = [](const QString& file) {
    if (io_faults::grant({io_faults::Op::Remove, file, {}, 0, 0, 0}) != 0) ::unlink(encoded(file).constData());
  };
  struct stat st {};
  if (::lstat(encoded(path).constData(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || !FolderNames(folder).ownAll(st)) return;
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    const Reading r = readJournal(fd, [](const QString&) { return std::numeric_limits<long long>::max(); });
    ::close(fd);
    const bool nothing = r.state == Reading::CutShortHeader || (r.state == Reading::Whole && r.entries.empty());
    if (!nothing) return;
    remove(path);
  }
  remove(token);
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
