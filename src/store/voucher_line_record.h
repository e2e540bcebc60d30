#pragma once
// One line of an accounting voucher (month file PZ, and PZB while it is compacted); the voucher's header
// is repeated in each of its lines. Bytes 69, 120-122 and 125-126 are unused.
#include <array>

#include "store/record_codec.h"

struct VoucherLineRecord : RecordBase<129> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int VoucherDay = 0;
    static constexpr int VoucherCategory = 2;
    static constexpr int VoucherNumber = 10;
    static constexpr int Summary = 12;
    static constexpr int AccountCode = 40;
    static constexpr int SubLedgerCode = 48;
    static constexpr int SubLedgerName = 52;
    static constexpr int SubLedgerKind = 68;
    static constexpr int Debit = 70;
    static constexpr int Credit = 78;
    static constexpr int Cashier = 86;
    static constexpr int Supervisor = 94;
    static constexpr int Auditor = 102;
    static constexpr int Preparer = 110;
    static constexpr int Attachments = 118;
    static constexpr int PostingSequence = 123;
    static constexpr int VoucherMonth = 127;
  };
  // The amount fields, for the damage check of what is read.
  static constexpr std::array<int, 2> AmountFields = {At::Debit, At::Credit};

  int VoucherDay = 0;                             // 0: 0 in a blank record
  QString VoucherCategory = QString(8, QChar());  // 2, 8: only the first three characters count
  int VoucherNumber = 0;                          // 10
  QString Summary = QString(28, QChar());         // 12, 28: 摘要
  QString AccountCode = QString(8, QChar());      // 40, 8: blank = blank record
  QString SubLedgerCode = QString(4, QChar());    // 48, 4: unit or expense item
  QString SubLedgerName = QString(16, QChar());   // 52, 16
  QString SubLedgerKind = QString(1, QChar());    // 68, 1: "x" unit, "z" item
  double Debit = 0;                               // 70
  double Credit = 0;                              // 78
  QString Cashier = QString(8, QChar());          // 86, 8: 出纳
  QString Supervisor = QString(8, QChar());       // 94, 8: 主管
  QString Auditor = QString(8, QChar());          // 102, 8: 审核; blank = not audited
  QString Preparer = QString(8, QChar());         // 110, 8: 制单
  int Attachments = 0;                            // 118: 附件
  int PostingSequence = 0;                        // 123: record number of the k-th line in posting order
  int VoucherMonth = 0;                           // 127: 0 counts as the month in use

  // Blanking a record and copying it in the compaction write a blank into the unused text at 122.
  void blankUnusedText();

  static VoucherLineRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
