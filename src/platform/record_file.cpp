#include "platform/record_file.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(other.length_), path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
    path_ = std::move(other.path_);
  }
  return *this;
}

bool RecordFile::open(const QString& path, int recordLength) {
  close();
  const QByteArray name = QFile::encodeName(path);
  fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  length_ = recordLength;
  path_ = path;
  return true;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int RecordFile::recordCount() const {
  if (fd_ < 0 || length_ <= 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return int(st.st_size / length_);
}

QByteArray RecordFile::read(int k) const { return readRange(k, 1); }

QByteArray RecordFile::readRange(int first, int count) const {
  if (count <= 0 || length_ <= 0) return {};
  QByteArray out(qsizetype(count) * length_, '\0');
  if (fd_ < 0 || first < 1) return out;
  const off_t offset = off_t(first - 1) * length_;
  size_t done = 0;
  const size_t want = size_t(out.size());
  while (done < want) {
    ssize_t n = ::pread(fd_, out.data() + done, want - done, offset + off_t(done));
    if (n <= 0) break;  // end of file: the rest stays zero
    done += size_t(n);
  }
  return out;
}

bool RecordFile::write(int k, const QByteArray& data) {
  if (data.size() == length_) return writeRange(k, data);
  QByteArray rec = data.left(length_);
  if (rec.size() < length_) rec.append(QByteArray(length_ - rec.size(), '\0'));
  return writeRange(k, rec);
}

bool RecordFile::writeRange(int first, const QByteArray& data) {
  if (fd_ < 0 || first < 1 || length_ <= 0) return false;
  const off_t offset = off_t(first - 1) * length_;
  size_t done = 0;
  const size_t want = size_t(data.size());
  while (done < want) {
    ssize_t n = ::pwrite(fd_, data.constData() + done, want - done, offset + off_t(done));
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool RecordFile::flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }
