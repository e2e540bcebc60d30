#pragma once
// The month's voucher lines (PZ) grouped into vouchers, for the voucher window's list of the month and for
// the voucher list (记账凭证情况表). A voucher is a run of consecutive lines with the same identity: the first
// three characters of the category and the number.
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/record_bytes.h"

struct MonthVoucher {
  QString category;  // VoucherCategory of its first line as read, 8 characters
  int number = 0;
  int firstRecord = 0;  // PZ record of its first line
  int lines = 0;        // records of the voucher
  int lastRecord() const { return firstRecord + lines - 1; }
};

// The part of a category that counts: its first three characters, blank-padded to three.
QString categoryKey(const QString& category);

// Whether a line without an account code is a line of a voucher like any other, or belongs to no voucher and
// ends the one before it. Either way a record a deletion blanked (no account, no category, number 0, left until
// the compaction) belongs to no voucher.
enum class BlankLines { AreLines, BelongToNone };
// The vouchers of lines given block by block in file order (a large month read a block at a time), in file order.
class VoucherGrouping {
 public:
  explicit VoucherGrouping(BlankLines blankLines) : blankLines_(blankLines) {}
  // The lines of `block`, its record 1 being record `first` of the month.
  void add(const RecordBytes& block, int first);
  std::vector<MonthVoucher> vouchers;
  bool deletedLines = false;  // a record a deletion blanked was met

 private:
  struct Category {
    QString text, key;
  };
  BlankLines blankLines_;
  std::unordered_map<std::string, Category> categoryOfField_;  // each distinct field decoded once
  QString key_;         // the last voucher's category key
  bool open_ = false;   // the line before belongs to the last voucher
};

// Whether the vouchers of a category named twice in the category list are listed each time it is named, or
// under its first naming only.
enum class RepeatedCategories { ListedEachTime, ListedOnce };
// The vouchers in the order of the lists: by number, equal numbers in file order; with categories (the names
// of the category list in its order), grouped by category: the vouchers of each category in turn, then those
// whose category the list does not name.
std::vector<MonthVoucher> orderVouchers(std::vector<MonthVoucher> vouchers, const std::vector<QString>& categories,
                                        RepeatedCategories repeated);
