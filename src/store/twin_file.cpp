#include "store/twin_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>

#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/paths.h"

namespace {

void call(const std::function<void(int)>& step, int n) {
  if (step) step(n);
}

// Writes the twin whole and flushes it; on any failure the twin goes and the error names `target`. An entry in
// the twin's place that cannot be removed (a folder, a file that stays) is what stops the rewrite: it is named.
void writeTwin(const QString& target, const QString& twin, int recordLength, const QByteArray& records,
               const std::function<void(int)>& step) {
  fs::deleteFile(twin);  // a stale twin of an interrupted earlier run
  if (QFileInfo::exists(twin)) throw FileError(FileError::Write, twin);
  try {
    RecordFile f;
    if (!f.open(twin, recordLength) || f.isReadOnly()) throw f.refusal(target);
    if (!records.isEmpty()) f.writeRange(1, records);
    call(step, 1);
    f.flush();
    call(step, 2);
  } catch (const FileError& e) {
    fs::deleteFile(twin);
    if (e.path() != twin) throw;  // another file refused (or the folder): it is named
    throw e.naming(target);
  }
}

void renameOver(const QString& twin, const QString& target) {
  try {
    if (fs::renameFile(twin, target)) return;
  } catch (const FileError&) {
    fs::deleteFile(twin);  // the journal could not keep the file replaced
    throw;
  }
  fs::deleteFile(twin);
  throw FileError(FileError::Write, target);
}

// A file that refuses writing is not replaced behind its back by a rename of its twin.
void requireWritable(const RecordFile& f) {
  if (f.openFailed()) throw FileError(FileError::Open, f.path());
  if (!f.isOpen() || f.isReadOnly()) throw FileError(FileError::Write, f.path());
}

// The path with `letter` after the prefix of the file's name (before its first digit).
QString withLetter(const QString& path, QChar letter) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  qsizetype at = 0;
  while (at < name.size() && !name[at].isDigit()) ++at;
  const QString folder = path.left(path.size() - name.size());
  return folder + name.left(at) + letter + name.mid(at);
}

// An aside copy: a header in its first records (the first record number, the number of records and the
// record length, 32-bit each, and a 64-bit check of those three numbers and the records), then the old records,
// then the new ones.
struct AsideHeader {
  qint32 first = 0, count = 0, length = 0;
  quint64 check = 0;
  static constexpr int Bytes = 3 * 4 + 8;
  // The whole records the header takes.
  qint64 records() const { return (Bytes + length - 1) / length; }
};

// FNV-1a over the header's three numbers and the records: a copy whose bytes changed after it was written
// (damage, another program) no longer matches it.
quint64 asideCheck(const char* numbers, const QByteArray& records) {
  quint64 h = 14695981039346656037ULL;
  auto add = [&h](const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
      h ^= quint8(p[i]);
      h *= 1099511628211ULL;
    }
  };
  add(numbers, 12);
  add(records.constData(), records.size());
  return h;
}

QByteArray asideCopy(int first, int length, const QByteArray& old, const QByteArray& now) {
  AsideHeader h{first, qint32(old.size() / length), length};
  QByteArray out(qsizetype(h.records() * length), '\0');
  std::memcpy(out.data(), &h.first, 4);  // the platform is little-endian
  std::memcpy(out.data() + 4, &h.count, 4);
  std::memcpy(out.data() + 8, &h.length, 4);
  h.check = asideCheck(out.constData(), old + now);
  std::memcpy(out.data() + 12, &h.check, 8);
  return out + old + now;
}

// What an aside copy holds: its header when it is whole and its check holds.
enum class AsideState { CutShort, Damaged, Whole };
AsideState asideHeaderOf(const QByteArray& copy, AsideHeader* h) {
  if (copy.size() < AsideHeader::Bytes) return AsideState::CutShort;
  std::memcpy(&h->first, copy.constData(), 4);
  std::memcpy(&h->count, copy.constData() + 4, 4);
  std::memcpy(&h->length, copy.constData() + 8, 4);
  std::memcpy(&h->check, copy.constData() + 12, 8);
  if (h->first < 1 || h->count < 1 || h->length < 1) return AsideState::Damaged;
  // The copy is written in one go from its start: one shorter than its header says was cut short.
  const qint64 size = (h->records() + 2 * qint64(h->count)) * h->length;
  if (copy.size() < size) return AsideState::CutShort;
  if (copy.size() > size) return AsideState::Damaged;
  const qsizetype at = qsizetype(h->records() * h->length);
  return asideCheck(copy.constData(), copy.mid(at)) == h->check ? AsideState::Whole : AsideState::Damaged;
}

// Puts an aside copy that cannot be checked out of the way under a name of its own ("PZA2008.5.损坏", a number
// after it when that is taken), so that nothing puts it back, overwrites or deletes it; the line noted says what
// is wrong with it ("暂存文件已损坏", "暂存文件不完整") and names both.
void setAside(const QString& aside, const QString& state) {
  QString to = aside + QStringLiteral(".损坏");
  for (int n = 2; FileSystemObject::FileExists(to) || FileSystemObject::FolderExists(to); ++n)
    to = aside + QStringLiteral(".损坏%1").arg(n);
  const QString name = QFileInfo(aside).fileName();
  if (fs::renameFile(aside, to))
    noteFileLine(QStringLiteral("%1：%2，未写回，已改名为%3。").arg(state, name, QFileInfo(to).fileName()));
  else
    noteFileLine(QStringLiteral("%1：%2，未写回。").arg(state, name));
}

}  // namespace

QString twinPathOf(const QString& path) { return withLetter(path, QLatin1Char('B')); }

QString asidePathOf(const QString& path) { return withLetter(path, QLatin1Char('A')); }

void replaceOpenFile(int fileNo, const QByteArray& records, const QString& twinPath,
                     const std::function<void(int)>& step) {
  OpenFileTable& t = files();
  requireWritable(t.file(fileNo));
  const QString path = t.file(fileNo).path();
  const int length = t.file(fileNo).recordLength();
  const QString twin = twinPath.isEmpty() ? twinPathOf(path) : twinPath;
  writeTwin(path, twin, length, records, step);
  t.close(fileNo);
  call(step, 3);
  try {
    renameOver(twin, path);
  } catch (const FileError&) {
    t.open(fileNo, path, length);
    throw;
  }
  call(step, 4);
  t.open(fileNo, path, length);
}

void renameTwinOver(int fileNo, const QString& twinPath) {
  OpenFileTable& t = files();
  try {
    requireWritable(t.file(fileNo));
  } catch (const FileError&) {
    fs::deleteFile(twinPath);
    throw;
  }
  const QString path = t.file(fileNo).path();
  const int length = t.file(fileNo).recordLength();
  t.close(fileNo);
  try {
    renameOver(twinPath, path);
  } catch (const FileError&) {
    t.open(fileNo, path, length);
    throw;
  }
  t.open(fileNo, path, length);
}

NewFiles::~NewFiles() {
  files_.clear();  // closed before they are removed
  // A twin is the program's own; a file of the books made anew goes back with the command's journal.
  for (size_t i = 0; i < created_.size(); ++i)
    if (createdTwin_[i] || !WriteJournal::keeps(created_[i])) fs::deleteFile(created_[i]);
}

RecordFile& NewFiles::create(const QString& path, int recordLength, const QByteArray& records) {
  fs::deleteBookFile(path);  // one an earlier run left, or entered ahead: the journal keeps it
  return createNamed(path, recordLength, records, path);
}

RecordFile& NewFiles::createTwinOf(const QString& target, int recordLength, const QByteArray& records) {
  fs::deleteFile(twinPathOf(target));  // a stale twin of an interrupted earlier run
  return createNamed(twinPathOf(target), recordLength, records, target);
}

RecordFile& NewFiles::createNamed(const QString& path, int recordLength, const QByteArray& records,
                                  const QString& named) {
  if (QFileInfo::exists(path)) throw FileError(FileError::Write, path);  // an entry that stays is named
  created_.push_back(path);
  createdTwin_.push_back(path != named);
  RecordFile& f = openNamed(path, recordLength, named);
  try {
    if (!records.isEmpty()) f.writeRange(1, records);
  } catch (const FileError& e) {
    if (e.path() != path) throw;  // another file refused (or the folder): it is named
    throw e.naming(named);
  }
  return f;
}

RecordFile& NewFiles::open(const QString& path, int recordLength) { return openNamed(path, recordLength, path); }

RecordFile& NewFiles::openNamed(const QString& path, int recordLength, const QString& named) {
  files_.emplace_back();
  named_.push_back(named);
  if (!files_.back().open(path, recordLength) || files_.back().isReadOnly()) throw files_.back().refusal(named);
  return files_.back();
}

void NewFiles::flushAndClose() {
  for (size_t i = 0; i < files_.size(); ++i) {
    try {
      files_[i].flush();
    } catch (const FileError& e) {
      throw e.naming(named_[i]);
    }
  }
  files_.clear();
  named_.clear();
}

void rewriteInPlace(int fileNo, int first, const QByteArray& records) {
  RecordFile& f = files().file(fileNo);
  requireWritable(f);
  const int length = f.recordLength();
  const QByteArray old = f.readRange(first, int(records.size() / length));
  if (old == records) return;
  const QString path = f.path();
  const QString aside = asidePathOf(path);
  // What an earlier write left aside goes back before anything else is written.
  if (putBackAside(path) == PutBack::NotFinished) throw FileError(FileError::Write, path);
  // An aside copy that cannot be made is named: it is no file the user knows of, but the entry in its place
  // (a folder, a file that cannot be removed) is what stops the change. A disk that cannot take the copy
  // names the file the user changed.
  fs::deleteFile(aside);
  RecordFile copy;
  if (!copy.open(aside, length) || copy.isReadOnly()) {
    const FileError refused = copy.refusal(path);
    throw refused.op() == FileError::Write && refused.cause() == FileError::Unknown ? FileError(FileError::Write, aside)
                                                                                   : refused;
  }
  try {
    copy.writeRange(1, asideCopy(first, length, old, records));
  } catch (const FileError& e) {
    copy.close();
    fs::deleteFile(aside);
    if (e.path() != aside) throw;  // another file refused (or the folder): it is named
    throw e.naming(path);
  }
  copy.close();
  try {
    f.writeRange(first, records);
  } catch (const FileError&) {
    try {
      f.writeRange(first, old);
      fs::deleteFile(aside);
    } catch (const FileError&) {
      // The aside copy puts them back at the next start, unless the command's write journal does (now or then).
      if (WriteJournal::keeps(path)) fs::deleteFile(aside);
    }
    throw;
  }
  fs::deleteFile(aside);
}

PutBack putBackAside(const QString& path) {
  const QString aside = asidePathOf(path);
  QFile in(aside);
  if (!QFileInfo(aside).isFile()) return PutBack::Nothing;  // no copy (an entry of another kind is no copy either)
  const QString name = QFileInfo(path).fileName();
  if (!in.open(QIODevice::ReadOnly)) {
    noteFileLine(QStringLiteral("文件不能读取：%1，中断的修改未能撤回。").arg(QFileInfo(aside).fileName()));
    return PutBack::NotFinished;
  }
  const QByteArray copy = in.readAll();
  in.close();
  AsideHeader h;
  switch (asideHeaderOf(copy, &h)) {
    case AsideState::CutShort:
      // Empty: a kill before its one write, so nothing was in it and the file was not touched yet.
      if (copy.isEmpty()) {
        fs::deleteFile(aside);
        return PutBack::Nothing;
      }
      setAside(aside, QStringLiteral("暂存文件不完整"));
      return PutBack::SetAside;
    case AsideState::Damaged:
      setAside(aside, QStringLiteral("暂存文件已损坏"));
      return PutBack::SetAside;
    case AsideState::Whole: break;
  }
  const qsizetype at = qsizetype(h.records() * h.length), bytes = qsizetype(h.count) * h.length;
  const QByteArray old = copy.mid(at, bytes), now = copy.mid(at + bytes, bytes);
  // A put-back that cannot finish is said; the copy stays for the next start.
  auto notFinished = [&name] {
    noteFileLine(QStringLiteral("文件不能写入：%1，中断的修改未能撤回，下次启动时撤回。").arg(name));
    return PutBack::NotFinished;
  };
  RecordFile f;
  if (!f.open(path, h.length, RecordFile::Missing::LeaveAlone)) {
    if (f.openFailed()) return notFinished();
    fs::deleteFile(aside);  // no such file: nothing to put back
    return PutBack::Nothing;
  }
  if (f.isReadOnly()) return notFinished();
  try {
    const QByteArray there = f.readRange(h.first, h.count);
    bool oldOrNew = true;
    for (qsizetype i = 0; i < bytes && oldOrNew; ++i) oldOrNew = there[i] == old[i] || there[i] == now[i];
    if (oldOrNew && there != old) {
      f.writeRange(h.first, old);
      f.flush();
    }
  } catch (const FileError&) {
    return notFinished();
  }
  f.close();
  fs::deleteFile(aside);
  return PutBack::Done;
}

void tidyAfterStoppedCommands() {
  static const QRegularExpression asideName(QRegularExpression::anchoredPattern(QStringLiteral("([A-Za-z]+)A(\\d+\\.\\d+)")));
  static const QRegularExpression twinName(QRegularExpression::anchoredPattern(QStringLiteral(
      "(?:(?:ZH|PZ|CB|HG|GZC|CHM|CHD|CHB|GX)B\\d+\\.\\d+|BH[DM]\\d+\\.\\d+|(?:lbfs|gzfy|lpfs|gxfs)B)")));
  const WriteJournal::Unjournaled putBack;  // what is put back now is not undone by a later put-back
  // First every write of a command a kill stopped goes back, from the write journal it left; where that cannot
  // be done, nothing else changes until it is.
  using LeftOver = WriteJournal::LeftOver;
  const LeftOver left = WriteJournal::putBackLeftOver(dataFolder(), largestRecordFileSize);
  if (left.state == LeftOver::NotPutBack) {
    noteFileLine(WriteJournal::stuckError().message());
    return;
  }
  if (left.state == LeftOver::SetAside) {
    const QString why = left.why == LeftOver::Damaged           ? QStringLiteral("中断的修改记录已损坏")
                        : left.why == LeftOver::NotOfTheseBooks ? QStringLiteral("中断的修改记录与账簿不符")
                        : left.why == LeftOver::SharedOutside   ? QStringLiteral("中断的修改记录与账簿以外的文件共用")
                                                                : QStringLiteral("中断的修改记录指向账簿以外的文件");
    if (left.asideName.isEmpty()) {
      // A file in its way: the books wait for the start that sets it aside.
      noteFileLine(QStringLiteral("%1：%2，未撤回；%3").arg(why, WriteJournal::fileName(), WriteJournal::stuckError().message()));
      return;
    }
    // Nothing of it went back: the books may hold a part of the change it was to undo, which only a backup mends.
    const QString advice = QStringLiteral("账簿可能留有中断修改的一部分，可用备份恢复。");
    const QString kept = left.keptAside == 0   ? QString()
                         : left.keptAside == 1 ? QStringLiteral("，所留文件已改名为%1").arg(left.firstKeptAside)
                                               : QStringLiteral("，所留%1个文件已改名为%2等").arg(left.keptAside).arg(left.firstKeptAside);
    noteFileLine(
        QStringLiteral("%1：%2，未撤回，已改名为%3%4；%5").arg(why, WriteJournal::fileName(), left.asideName, kept, advice));
  }
  // The files a journal kept under other names are no journal's once none is left: they go.
  const bool journalLeft = QFileInfo::exists(dataFilePath(WriteJournal::fileName()));
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) {
    if (const QRegularExpressionMatch m = asideName.match(name); m.hasMatch())
      putBackAside(dataFilePath(m.captured(1) + m.captured(2)));
    else if (twinName.match(name).hasMatch() || (!journalLeft && WriteJournal::isKeptName(name)))
      fs::deleteFile(dataFilePath(name));
  }
}
