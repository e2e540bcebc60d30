#pragma once
// A record file that could not be opened, read or written. Every checked file operation throws it; the
// command that meets it stops there, and the window says so in one line naming the file.
#include <QString>
#include <exception>

class FileError : public std::exception {
 public:
  // Damaged: the file reads, but what it holds cannot be right (the period list of a data folder).
  enum Op { Open, Read, Write, Damaged };
  FileError(Op op, QString path) : op_(op), path_(std::move(path)) {}

  Op op() const { return op_; }
  const QString& path() const { return path_; }
  // The file's own name, as the message shows it ("PZ2008.5").
  QString fileName() const;
  // The line the window shows: "文件不能写入：PZ2008.5，本次操作未保存。", or with what was kept of the user's
  // work in place of the second half: "文件不能写入：ZH2008.5，凭证已保存，记账未完成。"
  QString message() const;
  // The same failure, said with what was kept ("凭证已保存，记账未完成").
  FileError saying(const QString& kept) const {
    FileError e = *this;
    e.kept_ = kept;
    return e;
  }
  const char* what() const noexcept override { return "record file failure"; }

 private:
  Op op_;
  QString path_;
  QString kept_;
};
