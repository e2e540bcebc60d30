#pragma once
// A record file that could not be opened, read or written. Every checked file operation throws it; the
// command that meets it stops there, and the window says so in one line naming the file.
#include <QString>
#include <exception>

class FileError : public std::exception {
 public:
  // Damaged: the file reads, but what it holds cannot be right (the period list of a data folder).
  // Stuck: a command's writes could not be put back; they wait for the next start, and until then the books
  // take no change. The file named is the one that would not take its bytes back.
  enum Op { Open, Read, Write, Damaged, Stuck };
  // Why a write was refused, where the disk says so: the disk is full, or the folder takes no new files (the
  // error then names the folder). Stuck: a journal being set aside whose file named would not take its new name.
  enum Cause { Unknown, DiskFull, NoNewFiles, NotRenamed };
  FileError(Op op, QString path, Cause cause = Unknown) : op_(op), cause_(cause), path_(std::move(path)) {}

  Op op() const { return op_; }
  Cause cause() const { return cause_; }
  const QString& path() const { return path_; }
  // The file's own name, as the message shows it ("PZ2008.5").
  QString fileName() const;
  // The line the window shows: "文件不能写入：PZ2008.5，本次操作未保存。", with the cause where it is known
  // ("文件不能写入：PZ2008.5，磁盘已满，本次操作未保存。", "文件夹不能建立新文件：财务数据库，本次操作未保存。"), or with
  // what was kept of the user's work in place of the last part: "文件不能写入：ZH2008.5，凭证已保存，记账未完成。"
  QString message() const;
  // The same failure, said with what was kept ("凭证已保存，记账未完成").
  FileError saying(const QString& kept) const {
    FileError e = *this;
    e.kept_ = kept;
    return e;
  }
  // The same failure of a command of which something stays written: "本次操作未完成" in place of "本次操作未保存",
  // unless it says already what was kept.
  FileError partlyDone() const { return kept_.isEmpty() ? saying(QStringLiteral("本次操作未完成")) : *this; }
  // The same failure of another file: the file the user knows, for a temporary one that stands for it. A folder
  // that takes no new files, and books that wait for the next start, stay named as they are.
  FileError naming(const QString& path) const {
    FileError e = *this;
    if (cause_ != NoNewFiles && op_ != Stuck) e.path_ = path;
    return e;
  }
  const char* what() const noexcept override { return "record file failure"; }

 private:
  Op op_;
  Cause cause_;
  QString path_;
  QString kept_;
};

// The cause of a failed write by its error number: a full disk (or quota), or unknown.
FileError::Cause writeFailureCause(int error);
// Whether a file could not be made because its folder takes no new files (by the error number of the open).
bool refusesNewFiles(int error);
