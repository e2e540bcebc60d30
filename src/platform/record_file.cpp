#include "platform/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/io_faults.h"
#include "platform/wait_cursor.h"
#include "platform/write_journal.h"

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      length_(other.length_),
      readOnly_(other.readOnly_),
      openFailed_(std::exchange(other.openFailed_, false)),
      newFileRefused_(std::exchange(other.newFileRefused_, false)),
      unmade_(std::exchange(other.unmade_, std::nullopt)),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
    readOnly_ = other.readOnly_;
    openFailed_ = std::exchange(other.openFailed_, false);
    newFileRefused_ = std::exchange(other.newFileRefused_, false);
    unmade_ = std::exchange(other.unmade_, std::nullopt);
    path_ = std::move(other.path_);
  }
  return *this;
}

bool RecordFile::open(const QString& path, int recordLength, Missing missing) {
  close();
  path_ = path;
  length_ = recordLength;
  const QByteArray name = QFile::encodeName(path);
  int create = missing == Missing::Create ? O_CREAT : 0;
  bool absent = false;  // the last open tried found no file
  newFileRefused_ = false;
  unmade_.reset();
  // A file made anew is noted in the command's write journal first, so that the command put back removes it
  // again. Where the journal refuses it (books that wait, a full disk, a folder that takes no new files) it is not
  // made: it reads as empty, and a write says why.
  if (create && ::access(name.constData(), F_OK) != 0 && errno == ENOENT) {
    try {
      WriteJournal::beforeMake(path);
    } catch (const FileError& e) {
      create = 0;
      unmade_ = e;
      newFileRefused_ = e.cause() == FileError::NoNewFiles;
    }
  }
  const bool writable = io_faults::grant({io_faults::Op::OpenForWriting, path, {}, 0, 0, 0}) != 0;
  if (writable) {
    fd_ = ::open(name.constData(), O_RDWR | create | O_NONBLOCK | O_CLOEXEC, 0644);
    absent = fd_ < 0 && errno == ENOENT;
    newFileRefused_ = fd_ < 0 && create && refusesNewFiles(errno) && ::access(name.constData(), F_OK) != 0;
  }
  if (fd_ < 0 && (!writable || errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    readOnly_ = fd_ >= 0;
    absent = fd_ < 0 && errno == ENOENT;
  }
  // Only a regular file holds records: a folder, a pipe or a device in its place counts as a file that cannot be
  // opened (and never holds the program up: it is opened without waiting).
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
    readOnly_ = false;
  }
  openFailed_ = fd_ < 0 && !(absent && (missing == Missing::LeaveAlone || (unmade_ && !newFileRefused_)));
  return fd_ >= 0;
}

FileError RecordFile::refusal(const QString& named) const {
  if (unmade_) return unmade_->naming(named);
  if (newFileRefused_) return FileError(FileError::Write, QFileInfo(path_).path(), FileError::NoNewFiles);
  return FileError(FileError::Write, named);
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  readOnly_ = false;
  openFailed_ = false;
  newFileRefused_ = false;
  unmade_.reset();
}

long long RecordFile::size() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw FileError(FileError::Read, path_);
  return st.st_size;
}

int RecordFile::recordCount() const {
  if (fd_ < 0 || length_ <= 0) return 0;
  return int(size() / length_);
}

int RecordFile::recordsBegun() const {
  if (fd_ < 0 || length_ <= 0) return 0;
  return int((size() + length_ - 1) / length_);
}

QByteArray RecordFile::read(int k) const { return readRange(k, 1); }

QByteArray RecordFile::readRange(int first, int count) const {
  if (count <= 0 || length_ <= 0) return {};
  if (openFailed_) throw FileError(FileError::Open, path_);
  stillWorking();
  QByteArray out(qsizetype(count) * length_, Qt::Uninitialized);
  if (fd_ < 0 || first < 1) {
    out.fill('\0');
    return out;
  }
  const off_t offset = off_t(first - 1) * length_;
  size_t done = 0;
  const size_t want = size_t(out.size());
  while (done < want) {
    const ssize_t n = ::pread(fd_, out.data() + done, want - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(FileError::Read, path_);
    if (n == 0) break;  // end of file: the rest is zero
    done += size_t(n);
  }
  std::memset(out.data() + done, 0, want - done);
  return out;
}

void RecordFile::write(int k, const QByteArray& data) {
  if (data.size() == length_) return writeRange(k, data);
  QByteArray rec = data.left(length_);
  if (rec.size() < length_) rec.append(QByteArray(length_ - rec.size(), '\0'));
  writeRange(k, rec);
}

void RecordFile::writeRange(int first, const QByteArray& data) {
  if (fd_ < 0 && unmade_) throw *unmade_;
  if (fd_ < 0 || readOnly_ || first < 1 || length_ <= 0) throw FileError(FileError::Write, path_);
  const off_t offset = off_t(first - 1) * length_;
  const long long want = data.size();
  WriteJournal::beforeWrite(fd_, path_, offset, want);  // what it overwrites is kept before it is written
  const long long granted = io_faults::grant({io_faults::Op::Write, path_, {}, offset, want, size()});
  stillWorking();
  long long done = 0;
  while (done < std::min(want, granted)) {
    const ssize_t n = ::pwrite(fd_, data.constData() + done, size_t(std::min(want, granted) - done), offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(FileError::Write, path_, writeFailureCause(errno));
    if (n == 0) break;
    done += n;
  }
  // A write the disk took only in part: it has no room for the rest.
  if (done < want) throw FileError(FileError::Write, path_, FileError::DiskFull);
}

void RecordFile::flush() {
  if (fd_ < 0 || io_faults::grant({io_faults::Op::Flush, path_, {}, 0, 0, 0}) == 0)
    throw FileError(FileError::Write, path_);
  if (::fsync(fd_) != 0) throw FileError(FileError::Write, path_, writeFailureCause(errno));
}

void RecordFile::truncate(int records) {
  if (fd_ < 0 || readOnly_ || records < 0 || length_ <= 0) return;
  const int rc = ::ftruncate(fd_, off_t(records) * length_);
  (void)rc;
}
