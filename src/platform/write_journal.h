#pragma once
// The writes of one command, all or nothing. While a WriteJournal lives, each write of a record file of the
// books first keeps the bytes it overwrites and the file's length, each file replaced by a rename or deleted is
// kept whole (under another name beside it, "xrrz.1", where the folder allows a second name for a file that has no
// other name yet; else its bytes are copied), and each file made anew is noted, in the journal file "xrrz" of the
// data folder. Each entry goes into the journal whole, with its length and a check, before the change it protects.
//
// What it protects against:
// - a kill at any point: the next start puts back every change the journal protects, last first, so the books
//   are as before the command; a kill can cut only the last entry short, anywhere in it, and its change had not
//   begun (an entry cut at its very end by damage cannot be told from that, nor can a power cut). Each entry put
//   back is cut off the journal, so that a put-back stopped anywhere (a kill, a full disk) goes on where it
//   stopped at the next start, and a kept file goes only once no entry can need it again;
// - a full disk, a file that refuses writing: the write is refused and what the command wrote before is put
//   back at once; where even that fails (a disk that needs room to overwrite), the journal stays, the books take
//   no change at all until the next start puts it back, and every refused change says so;
// - a damaged journal, a journal of another folder or of an older state of this one, a forged journal naming
//   files outside the books, a journal whose file a name outside the folder shares (a copy made with hard links):
//   it is never put back, not even in part, nor read or cut where it is shared; the start sets it aside under
//   another name and says so once. A journal belongs to the books through a token that each journal and the
//   folder's token file "xrrzbh" share, made anew by every journal (a token file shared with a name outside is
//   made anew, not written); put back, it only ever touches the record files of its own folder, within the sizes
//   a record file can have, and a file kept under another name only where no name outside the folder shares it.
//   A journal set aside keeps what it kept: its kept files go with it, first, under its new name ("xrrz.损坏.1"),
//   names that no file holds. A set-aside stopped anywhere is finished by the next start: a kept file stays under
//   its name until its entry is cut off the journal, so a journal missing one is never put back.
// Not against a power cut before the disk has written its cache: nothing is flushed for the journal's sake.
//
//   WriteJournal journal;
//   ... the command's writes, any of which may throw FileError ...
//   journal.keep();
//
// A journal that ends without keep() (the command threw FileError) puts its writes back; keep() hands what the
// journal holds to the journal around it, if any, so that an enclosing command can still put it back; keep() of
// the outermost journal removes the journal file, then the files kept under other names: the command is done.
// Where the folder does not let the journal go, it is emptied (an empty journal puts nothing back); where it can
// be neither, the command goes back at once and keep() throws.
//
// A journal is a part of the command around it, or a command of its own (Role::Command: a command of a window,
// run inside another, such as a window's activation inside a menu command): what a command inside kept stays
// when the command around it is refused later (keepInnerCommands), the parts go back with it.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "platform/file_error.h"

class WriteJournal {
 public:
  // The journal file's name in the folder of the files it protects, and the token file's.
  static QString fileName() { return QStringLiteral("xrrz"); }
  static QString tokenFileName() { return QStringLiteral("xrrzbh"); }

  enum class Role { Part, Command };
  explicit WriteJournal(Role role = Role::Part);
  ~WriteJournal();
  WriteJournal(const WriteJournal&) = delete;
  WriteJournal& operator=(const WriteJournal&) = delete;

  // The command is done: what it wrote stays (unless a journal around it puts it back). Throws the FileError of
  // the books waiting for the next start where the journal, the last of them, can be neither removed nor emptied:
  // what it kept is put back then (as far as the journal can be cut back; the next start does the rest).
  void keep();
  // The command was refused: its writes since the last command inside it that was done go back, what that
  // command kept stays (with what came before it), also where the writes go back only at the next start. True
  // when something of the command stays written.
  bool keepInnerCommands();

  // Runs `done` once the outermost journal is kept and its file gone, at once when no journal is open; never when
  // the writes are put back. For a mark that owes work (a posting due): it goes only after the work's journal.
  static void whenDone(std::function<void()> done);

  // For the record files and the renames of the platform: called before `bytes` bytes are written at
  // `offset` into the open file `fd` at `path`, before a file is renamed over `target`, before a file of the
  // books is deleted, and before a missing file is made. Throw FileError when the journal cannot keep what the write would overwrite (naming the
  // file written, or the folder when it takes no new files), and while the books wait for the next start.
  static void beforeWrite(int fd, const QString& path, long long offset, long long bytes);
  static void beforeRename(const QString& target);
  static void beforeDelete(const QString& path);
  static void beforeMake(const QString& path);

  // The books wait for the next start (a journal could not be put back): every change of the folder of `path`
  // is refused with the FileError naming the file that would not take its bytes back.
  static void refuseWhileStuck(const QString& path);
  // Whether an open journal keeps the writes of `path`: it puts them back if the command fails, now or at the next
  // start.
  static bool keeps(const QString& path);
  static bool stuck();
  static FileError stuckError();

  // What the start did with a journal file a stopped command left.
  struct LeftOver {
    enum State { None, PutBack, NotPutBack, SetAside } state = None;
    QString file;   // NotPutBack: the file that did not take its bytes back
    // SetAside: why; SharedOutside: the journal's own file has a name outside the folder.
    enum Why { Damaged, NotOfTheseBooks, OutsideTheBooks, SharedOutside } why = Damaged;
    QString asideName;   // SetAside: the name it has now; empty when it could not be renamed (the books wait)
    QString notRenamed;  // SetAside, not renamed: the file that would not take its new name
    int keptAside = 0;   // SetAside: the files it kept, gone with it under its new name
    QString firstKeptAside;
  };
  // At start, before anything reads the data: puts back, last first, what the journal file in `folder` holds and
  // removes it, where it is the folder's own file (no name outside the folder shares it), whole (but for a last
  // entry cut short) and belongs to the books as they are; every name it holds must be a record file of the folder
  // for which `maxBytes` gives the largest size it can have (0: no such file), a book it names must be no link,
  // and every file it kept under another name must be there, as kept, and the folder's own. Otherwise the journal is
  // set aside with the files it kept, nothing put back; where a file will not take its new name, the journal stays
  // and the books wait for the next start, which sets it aside. A book that is no regular file (a folder, a pipe)
  // or does not take back what it held leaves the journal, cut back to the entries still to put back, for the next
  // start, and the books wait (stuck()).
  // The files kept under other names (isKeptName) that are left where no journal is are no journal's: they may go.
  static LeftOver putBackLeftOver(const QString& folder, const std::function<long long(const QString&)>& maxBytes);

  // The exit of a folder without books: its journal goes with the token file where it holds nothing to put back (a
  // kill before its first entry, or all of it put back); one that holds something waits for the start that puts it
  // back or sets it aside. Where no journal is, the token file goes.
  static void removeIfNothingToPutBack(const QString& folder);

  // A new run of the program in this process (tests): no journal open, nothing waiting.
  static void forgetRun();
  // The check the journal's header and the token file carry (from 0) and its entries (from the token), for the
  // tests that write journals of their own.
  static quint64 checkBytes(quint64 seed, const QByteArray& bytes);

  // While it lives, writes go to the files without entries in the journal (they are putting back what a stopped
  // command left, which no later put-back must undo).
  class Unjournaled {
   public:
    Unjournaled();
    ~Unjournaled();
    Unjournaled(const Unjournaled&) = delete;
    Unjournaled& operator=(const Unjournaled&) = delete;

   private:
    bool was_;
  };

  // What a write, a rename or a deletion changed, and where the journal keeps what was there before.
  struct Entry {
    QString path;
    // A region written in place; a file replaced or deleted, its bytes copied (`kept` is all it held); a file
    // made anew (put back, it goes where it is empty again); a file replaced or deleted, kept whole under the
    // name "xrrz.<offset>" beside it.
    enum Kind { Region, Whole, Made, Linked } kind = Region;
    long long offset = 0;        // a region: where it begins; a file kept under another name: that name's number
    long long lengthBefore = 0;  // a region: the file's length before the write; a file kept: its length
    long long start = 0;         // where the entry begins in the journal file
    long long at = 0;            // where the journal file holds the kept bytes
    long long kept = 0;          // how many bytes that is
  };
  // The name in the folder of the journal under which a file replaced or deleted is kept ("xrrz.3"), and whether
  // a name is one of them.
  static QString keptName(long long number);
  static bool isKeptName(const QString& name);

 private:
  void putBack();
  // keep(); false where the books wait for the next start instead.
  bool keepOrWait();
  // The innermost journal from `j` outwards that still takes writes.
  static WriteJournal* openFrom(WriteJournal* j);
  static void add(Entry e, int source);
  static void keepWhole(const QString& path);
  // Keeps the file at `path` (`size` bytes) whole under another name beside it; false where the folder does not
  // give a file a second name.
  static bool keepUnderOtherName(const QString& path, long long size);
  static WriteJournal* journalFor(WriteJournal* open, const QString& path);
  // Puts back the entries from `first` on, last first; where that stops, the books wait for the next start.
  void putBackFrom(size_t first, const WriteJournal* keptBy);
  // Whether the write needs no entry: the journal already cuts the file back to a length at or before `offset`.
  bool cutsBackBefore(const QString& path, long long offset) const;
  void cutsBackTo(const QString& path, long long length);

  std::vector<Entry> entries_;
  Role role_;
  size_t innerKeptUpTo_ = 0;            // entries_ before this one came from journals inside that were kept
  long long innerKeptFileEnd_ = 0;      // where the journal file ends after them
  size_t innerKeptWhenDone_ = 0;        // whenDone_ before this one came from those journals
  QHash<QString, long long> cutTo_;  // each file's shortest length before a write of it that an entry keeps
  std::vector<std::function<void()>> whenDone_;
  WriteJournal* outer_;
  long long fileStart_ = 0;  // where this journal's entries begin in the journal file
  bool kept_ = false;
};

// Runs the writes of a command as one after `mark` has written the flag that announces the work (costing or
// calculation due), so that the flag is on disk before the work it announces: a FileError puts every file
// back, and the flag in memory (`flag`) too, before it is passed on.
void writeAfterMark(int& flag, const std::function<void()>& mark, const std::function<void()>& writes);
