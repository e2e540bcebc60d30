#pragma once
// The write journal's file as it lies on the disk (write_journal.h): its format, its entries read back and
// checked against the books, and put back into them; the token that makes a journal the folder's own; the files it
// kept under other names, and a journal set aside. For the write journal alone.
//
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
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QHash>
#include <QPair>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "platform/write_journal.h"

namespace journal {

using Entry = WriteJournal::Entry;

inline constexpr char Magic[8] = {'x', 'r', 'r', 'z', '-', 'v', '3', '\0'};
inline constexpr int HeaderBytes = 8 + 8 + 8 + 8 + 8;
inline constexpr int FromAt = 24;  // where the header says the entries to put back begin
inline constexpr int HeadBytes = 8 + 8 + 8 + 8 + 8 + 4 + 4 + 8;
inline constexpr int HeadChecked = HeadBytes - 8;  // the head's bytes its check covers
inline constexpr int TailBytes = 8 + 8;
inline constexpr int MaxNameBytes = 64;
inline constexpr int TokenBytes = 16;
inline constexpr long long Chunk = 1 << 18;  // bytes copied at a time
inline constexpr long long MostKept = 1 << 20;  // the highest number of a file kept under another name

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

quint64 checkOf(quint64 seed, const char* p, long long n);
void put64(char* to, long long v);
long long get64(const char* from);
inline QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Reads `bytes` bytes at `offset`; false when the file gives fewer.
bool readAt(int fd, char* to, long long bytes, long long offset);
// Writes `bytes` bytes at `offset`, as far as the disk grants them (io_faults; `putBack` for what a journal
// kept); false when not all went, with `full` saying whether the disk had no room.
bool writeAt(int fd, const QString& path, const char* from, long long bytes, long long offset, bool* full = nullptr,
             bool putBack = false);
// The buffer kept bytes are copied through, Chunk bytes.
char* copyBuffer();

// Where the entries to put back begin, with its check, as the header holds it.
QByteArray fromRecord(quint64 token, long long from);
// The token file's record of `token`, and the token the token file of `folder` holds (0 when none is whole).
QByteArray tokenRecord(quint64 token);
quint64 tokenOf(const QString& folder);

// The path of the file kept under the other name of entry `e`, beside the file at `path`.
QString keptPathOf(const Entry& e, const QString& path);
// Removes the files that `entries` kept under other names.
void removeKeptFiles(const std::vector<Entry>& entries);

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
                    QString* refused);

// A journal file read at start: its entries to put back as far as they are whole, or why it cannot be put back.
struct Reading {
  enum State { Whole, CutShortHeader, Damaged, Outside } state = Whole;
  quint64 token = 0;
  std::vector<Entry> entries;  // names only, relative to the journal's folder
};
Reading readJournal(int fd, const std::function<long long(const QString&)>& maxBytes);
// Whether every name of a file lies in `folder`: a file of the books, the journal or a file it kept that shares its
// data with a name outside the folder is not the folder's own (what is written to it shows there too).
class FolderNames {
 public:
  explicit FolderNames(QString folder) : folder_(std::move(folder)) {}
  bool ownAll(const struct stat& st);

 private:
  QString folder_;
  std::optional<QHash<QPair<quint64, quint64>, quint64>> names_;  // the names in the folder of each file
};

// Why a journal that reads whole cannot be put back as the folder is, if it cannot: a file it names is a link, or a
// file it kept under another name is not the one it kept (missing, of another length, named twice) or shares its
// file with a name outside the folder. (A folder or a pipe in place of a book refuses its put-back: the books wait.)
std::optional<WriteJournal::LeftOver::Why> untrusted(const QString& folder, const std::vector<Entry>& entries);
// Puts the journal of `folder` out of the way with the files it kept; `out` says the names they have now.
void setAside(const QString& folder, WriteJournal::LeftOver& out);

}  // namespace journal
