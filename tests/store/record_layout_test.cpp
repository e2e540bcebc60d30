// Byte layout of every record type: lengths, the offset and width of every field, unused bytes kept as read,
// texts never written reading back as NUL characters.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gbk.h"
#include "store/record_types.h"

namespace {

using Ref = std::variant<int*, double*, QString*>;

// One row of a file layout: a field with the member that holds it, or an unused range (`at` empty).
template <class R>
struct Field {
  std::string name;
  int offset;
  int width;
  std::function<Ref(R&)> at;
};

template <class R>
Field<R> I(const char* name, int offset, int R::*m) {
  return {name, offset, 2, [m](R& r) -> Ref { return &(r.*m); }};
}
template <class R>
Field<R> D(const char* name, int offset, double R::*m) {
  return {name, offset, 8, [m](R& r) -> Ref { return &(r.*m); }};
}
template <class R>
Field<R> T(const char* name, int offset, int width, QString R::*m) {
  return {name, offset, width, [m](R& r) -> Ref { return &(r.*m); }};
}
template <class R>
Field<R> U(int offset, int width) {
  return {"unused@" + std::to_string(offset), offset, width, {}};
}

// A distinctive value for field number i, and the bytes it must take on disk.
int intValue(int i) { return (i % 2 ? -1 : 1) * (300 + 257 * i); }
double doubleValue(int i) { return (i % 2 ? -1 : 1) * (1000.25 * i + 0.125); }
QString textValue(int i, int width) {
  if (width == 1) return QString(QChar('a' + i % 26));
  if (width < 6) return QString::number(i).right(width);
  return QStringLiteral("记") + QString::number(i) + "x";
}
QByteArray intBytes(int v) {
  const auto u = uint16_t(int16_t(v));
  QByteArray b(2, '\0');
  b[0] = char(u & 0xFF);
  b[1] = char(u >> 8);
  return b;
}
QByteArray doubleBytes(double v) {
  QByteArray b(8, '\0');
  std::memcpy(b.data(), &v, 8);
  return b;
}
QByteArray textBytes(const QString& s, int width) {
  QByteArray b = gbk::encode(s);
  return b + QByteArray(width - int(b.size()), ' ');
}

template <class R>
void checkLayout(const std::vector<Field<R>>& layout, int length) {
  EXPECT_EQ(R::Length, length);

  // The rows cover the record without gap or overlap: the test's own table is whole.
  int next = 0;
  for (const auto& f : layout) {
    EXPECT_EQ(f.offset, next) << f.name;
    next = f.offset + f.width;
  }
  EXPECT_EQ(next, length);

  // Start from bytes that carry a pattern everywhere, set every field, write.
  QByteArray pattern(length, '\0');
  for (int k = 0; k < length; ++k) pattern[k] = char(0x80 | ((k * 37 + 11) & 0x7F));
  R r = R::decode(pattern);
  for (int i = 0; i < int(layout.size()); ++i) {
    const auto& f = layout[size_t(i)];
    if (!f.at) continue;
    std::visit(
        [&](auto* p) {
          using V = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<V, int>) *p = intValue(i);
          else if constexpr (std::is_same_v<V, double>) *p = doubleValue(i);
          else *p = textValue(i, f.width);
        },
        f.at(r));
  }
  const QByteArray out = r.encode();
  ASSERT_EQ(out.size(), length);
  for (int i = 0; i < int(layout.size()); ++i) {
    const auto& f = layout[size_t(i)];
    QByteArray want = pattern.mid(f.offset, f.width);
    if (f.at) {
      R probe;
      want = std::visit(
          [&](auto* p) {
            using V = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<V, int>) return intBytes(intValue(i));
            else if constexpr (std::is_same_v<V, double>) return doubleBytes(doubleValue(i));
            else return textBytes(textValue(i, f.width), f.width);
          },
          f.at(probe));
      EXPECT_EQ(want.size(), f.width) << f.name;
    }
    EXPECT_EQ(out.mid(f.offset, f.width).toHex(' '), want.toHex(' ')) << f.name << " at " << f.offset;
  }

  // Reading the bytes back gives every field at its place, the texts with their padding.
  R back = R::decode(out);
  for (int i = 0; i < int(layout.size()); ++i) {
    const auto& f = layout[size_t(i)];
    if (!f.at) continue;
    std::visit(
        [&](auto* p) {
          using V = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<V, int>) EXPECT_EQ(*p, intValue(i)) << f.name;
          else if constexpr (std::is_same_v<V, double>) EXPECT_EQ(*p, doubleValue(i)) << f.name;
          else EXPECT_EQ(*p, gbk::decode(textBytes(textValue(i, f.width), f.width))) << f.name;
        },
        f.at(back));
  }
  EXPECT_EQ(back.encode().toHex(' '), out.toHex(' '));

  // Numbers too large for 16 bits are stored at the limit, never wrapped.
  R big = R::decode(out);
  int sign = 1;
  for (const auto& f : layout) {
    if (!f.at) continue;
    const Ref ref = f.at(big);
    if (auto* const* p = std::get_if<int*>(&ref)) {
      **p = sign * 40000;
      sign = -sign;
    }
  }
  const QByteArray clamped = big.encode();
  sign = 1;
  for (const auto& f : layout) {
    if (!f.at) continue;
    R probe;
    const Ref ref = f.at(probe);
    if (!std::holds_alternative<int*>(ref)) continue;
    EXPECT_EQ(clamped.mid(f.offset, 2), sign > 0 ? QByteArray("\xFF\x7F", 2) : QByteArray("\x00\x80", 2)) << f.name;
    sign = -sign;
  }

  // A new record, and one read from too few bytes, is written as zero bytes: texts never set stay NUL.
  EXPECT_EQ(R().encode(), QByteArray(length, '\0'));
  EXPECT_EQ(R::decode(QByteArray(3, '\0')).encode(), QByteArray(length, '\0'));
}

TEST(RecordLayout, AccountingPeriodRecord) {
  using R = AccountingPeriodRecord;
  checkLayout<R>({T("VoucherCategoryName", 0, 8, &R::VoucherCategoryName),
                  I("VoucherCategoryLastNumber", 8, &R::VoucherCategoryLastNumber), U<R>(10, 2), U<R>(12, 8),
                  U<R>(20, 2), I("PeriodYear", 22, &R::PeriodYear), I("PeriodMonth", 24, &R::PeriodMonth),
                  I("SettingValue", 26, &R::SettingValue), T("Password", 28, 6, &R::Password),
                  T("NameText", 34, 32, &R::NameText), I("PeriodAccountCount", 66, &R::PeriodAccountCount),
                  I("PeriodVoucherCount", 68, &R::PeriodVoucherCount), I("ListCount", 70, &R::ListCount),
                  U<R>(72, 2), U<R>(74, 16), U<R>(90, 6), U<R>(96, 6), U<R>(102, 4), U<R>(106, 16), U<R>(122, 4),
                  U<R>(126, 16), I("ReverseBlocked", 142, &R::ReverseBlocked)},
                 144);
}

TEST(RecordLayout, AccountRecord) {
  using R = AccountRecord;
  checkLayout<R>({T("AccountCode", 0, 8, &R::AccountCode), T("AccountName", 8, 22, &R::AccountName),
                  D("OpeningDebit", 30, &R::OpeningDebit), D("OpeningCredit", 38, &R::OpeningCredit),
                  D("MonthDebit", 46, &R::MonthDebit), D("MonthCredit", 54, &R::MonthCredit),
                  D("CumulativeDebit", 62, &R::CumulativeDebit), D("CumulativeCredit", 70, &R::CumulativeCredit),
                  D("ClosingDebit", 78, &R::ClosingDebit), D("ClosingCredit", 86, &R::ClosingCredit), U<R>(94, 2),
                  T("JournalFlag", 96, 1, &R::JournalFlag), T("ManagedFlag", 97, 1, &R::ManagedFlag)},
                 98);
}

TEST(RecordLayout, VoucherLineRecord) {
  using R = VoucherLineRecord;
  checkLayout<R>({I("VoucherDay", 0, &R::VoucherDay), T("VoucherCategory", 2, 8, &R::VoucherCategory),
                  I("VoucherNumber", 10, &R::VoucherNumber), T("Summary", 12, 28, &R::Summary),
                  T("AccountCode", 40, 8, &R::AccountCode), T("SubLedgerCode", 48, 4, &R::SubLedgerCode),
                  T("SubLedgerName", 52, 16, &R::SubLedgerName), T("SubLedgerKind", 68, 1, &R::SubLedgerKind),
                  U<R>(69, 1), D("Debit", 70, &R::Debit), D("Credit", 78, &R::Credit),
                  T("Cashier", 86, 8, &R::Cashier), T("Supervisor", 94, 8, &R::Supervisor),
                  T("Auditor", 102, 8, &R::Auditor), T("Preparer", 110, 8, &R::Preparer),
                  I("Attachments", 118, &R::Attachments), U<R>(120, 2), U<R>(122, 1),
                  I("PostingSequence", 123, &R::PostingSequence), U<R>(125, 2),
                  I("VoucherMonth", 127, &R::VoucherMonth)},
                 129);
}

TEST(RecordLayout, StatementLineRecord) {
  using R = StatementLineRecord;
  checkLayout<R>({T("LeftCode", 0, 28, &R::LeftCode), T("LeftName", 28, 28, &R::LeftName),
                  T("RightName", 56, 28, &R::RightName), T("RightCode", 84, 8, &R::RightCode),
                  D("LeftOpening", 92, &R::LeftOpening), T("LeftFormula", 100, 60, &R::LeftFormula),
                  D("RightOpening", 160, &R::RightOpening), T("RightFormula", 168, 60, &R::RightFormula),
                  T("Note", 228, 30, &R::Note), U<R>(258, 8)},
                 266);
}

TEST(RecordLayout, UnitItemRecord) {
  using R = UnitItemRecord;
  checkLayout<R>({T("PartyCode", 0, 4, &R::PartyCode), T("PartyName", 4, 32, &R::PartyName),
                  D("PartyOpeningBalance", 36, &R::PartyOpeningBalance),
                  D("PartyMonthDebit", 44, &R::PartyMonthDebit), D("PartyMonthCredit", 52, &R::PartyMonthCredit),
                  D("PartyClosingBalance", 60, &R::PartyClosingBalance),
                  T("PartyAddress", 68, 30, &R::PartyAddress), T("PartyBank", 98, 28, &R::PartyBank),
                  T("PartyBankAccount", 126, 18, &R::PartyBankAccount), U<R>(144, 8),
                  I("PartyCount", 152, &R::PartyCount), T("ItemCode", 154, 4, &R::ItemCode),
                  T("ItemName", 158, 16, &R::ItemName), D("ItemCumulativeDebit", 174, &R::ItemCumulativeDebit),
                  D("ItemCumulativeCredit", 182, &R::ItemCumulativeCredit), U<R>(190, 28),
                  T("ItemAccountCode", 218, 18, &R::ItemAccountCode), I("ItemCount", 236, &R::ItemCount)},
                 238);
}

TEST(RecordLayout, AssetPeriodRecord) {
  using R = AssetPeriodRecord;
  checkLayout<R>({I("PeriodYear", 0, &R::PeriodYear), I("PeriodMonth", 2, &R::PeriodMonth), U<R>(4, 2),
                  I("FixedAssetPeriodCount", 6, &R::FixedAssetPeriodCount), U<R>(8, 2),
                  T("AdminPassword", 10, 6, &R::AdminPassword), U<R>(16, 30), U<R>(46, 30), U<R>(76, 16),
                  I("AssetCategoryCount", 92, &R::AssetCategoryCount),
                  I("AssetDepartmentCount", 94, &R::AssetDepartmentCount),
                  I("AssetRecordCount", 96, &R::AssetRecordCount)},
                 98);
}

TEST(RecordLayout, StockPeriodRecord) {
  using R = StockPeriodRecord;
  checkLayout<R>({I("PeriodYear", 0, &R::PeriodYear), I("PeriodMonth", 2, &R::PeriodMonth),
                  T("AdminPassword", 4, 6, &R::AdminPassword), I("StockItemCount", 10, &R::StockItemCount),
                  I("StockDocLineCount", 12, &R::StockDocLineCount),
                  I("PeriodCountOrPending", 14, &R::PeriodCountOrPending)},
                 16);
}

TEST(RecordLayout, PayrollPeriodRecord) {
  using R = PayrollPeriodRecord;
  checkLayout<R>({I("PeriodYear", 0, &R::PeriodYear), I("PeriodMonth", 2, &R::PeriodMonth),
                  I("PayrollRecordCount", 4, &R::PayrollRecordCount),
                  I("PeriodCountOrPending", 6, &R::PeriodCountOrPending), T("NameText", 8, 6, &R::NameText),
                  U<R>(14, 6), I("PayrollTableDay", 20, &R::PayrollTableDay), U<R>(22, 32), U<R>(54, 8),
                  U<R>(62, 1), U<R>(63, 1), U<R>(64, 1), U<R>(65, 8)},
                 73);
}

TEST(RecordLayout, PayrollRecord) {
  using R = PayrollRecord;
  std::vector<Field<R>> layout = {
      T("CellName", 0, 8, &R::CellName), D("CellValue", 8, &R::CellValue), T("CellCode", 16, 1, &R::CellCode),
      T("RowCode", 17, 6, &R::RowCode),  T("RowName", 23, 16, &R::RowName), T("Gender", 39, 1, &R::Gender),
      I("Age", 40, &R::Age),             T("IdNumber", 42, 18, &R::IdNumber), T("Address", 60, 32, &R::Address),
      T("Phone", 92, 12, &R::Phone)};
  auto dbl = [](std::string name, int offset, std::function<double&(R&)> get) {
    return Field<R>{std::move(name), offset, 8, [get](R& r) -> Ref { return &get(r); }};
  };
  for (size_t k = 1; k <= 15; ++k) {
    const int o = 104 + 32 * int(k - 1);
    const std::string n = "IncomeItem[" + std::to_string(k) + "].";
    layout.push_back(dbl(n + "Base", o, [k](R& r) -> double& { return r.IncomeItem[k].Base; }));
    layout.push_back(dbl(n + "Attendance", o + 8, [k](R& r) -> double& { return r.IncomeItem[k].Attendance; }));
    layout.push_back(dbl(n + "Coefficient", o + 16, [k](R& r) -> double& { return r.IncomeItem[k].Coefficient; }));
    layout.push_back(dbl(n + "Result", o + 24, [k](R& r) -> double& { return r.IncomeItem[k].Result; }));
  }
  layout.push_back(D("Gross", 584, &R::Gross));
  for (size_t j = 1; j <= 9; ++j) {
    const int o = 592 + 16 * int(j - 1);
    const std::string n = "Deduction[" + std::to_string(j) + "].";
    layout.push_back(dbl(n + "FixedAmount", o, [j](R& r) -> double& { return r.Deduction[j].FixedAmount; }));
    layout.push_back(dbl(n + "Amount", o + 8, [j](R& r) -> double& { return r.Deduction[j].Amount; }));
  }
  layout.push_back(D("Net", 736, &R::Net));
  layout.push_back(T("RowMark", 744, 1, &R::RowMark));
  layout.push_back(U<R>(745, 12));
  checkLayout<R>(layout, 757);
}

TEST(RecordLayout, AssetCardRecord) {
  using R = AssetCardRecord;
  checkLayout<R>({T("AssetCode", 0, 18, &R::AssetCode), T("AssetName", 18, 20, &R::AssetName), U<R>(38, 20),
                  T("AssetModel", 58, 20, &R::AssetModel), I("AssetCategory", 78, &R::AssetCategory),
                  T("AssetUnit", 80, 6, &R::AssetUnit), D("AssetQuantity", 86, &R::AssetQuantity),
                  D("BuildDate", 94, &R::BuildDate), D("StartDate", 102, &R::StartDate),
                  D("OriginalValue", 110, &R::OriginalValue), I("DepreciationMethod", 118, &R::DepreciationMethod),
                  I("LifeYears", 120, &R::LifeYears), D("ResidualRate", 122, &R::ResidualRate),
                  I("AssetDepartment", 130, &R::AssetDepartment), I("AssetStatus", 132, &R::AssetStatus),
                  T("AssetNotes", 134, 50, &R::AssetNotes), U<R>(184, 8), U<R>(192, 2),
                  I("CategoryListNo", 194, &R::CategoryListNo), T("CategoryListName", 196, 20, &R::CategoryListName),
                  U<R>(216, 2), I("DepartmentListNo", 218, &R::DepartmentListNo),
                  T("DepartmentListName", 220, 20, &R::DepartmentListName), U<R>(240, 2), U<R>(242, 2),
                  U<R>(244, 6)},
                 250);
}

TEST(RecordLayout, StockItemRecord) {
  using R = StockItemRecord;
  checkLayout<R>(
      {T("StockCode", 0, 8, &R::StockCode), U<R>(8, 2), T("StockName", 10, 18, &R::StockName),
       T("StockSpec", 28, 15, &R::StockSpec), T("OpeningSetFlag", 43, 1, &R::OpeningSetFlag),
       T("StockUnit", 44, 4, &R::StockUnit), D("PlanPrice", 48, &R::PlanPrice), D("OpeningQty", 56, &R::OpeningQty),
       D("OpeningAmount", 64, &R::OpeningAmount), D("Type1Qty", 72, &R::Type1Qty),
       D("Type1Amount", 80, &R::Type1Amount), D("Type2Qty", 88, &R::Type2Qty), D("Type2Amount", 96, &R::Type2Amount),
       D("Type3Qty", 104, &R::Type3Qty), D("Type3Amount", 112, &R::Type3Amount), D("Type4Qty", 120, &R::Type4Qty),
       D("Type4Cost", 128, &R::Type4Cost), D("Type4Settlement", 136, &R::Type4Settlement),
       D("Type5Qty", 144, &R::Type5Qty), D("Type5Cost", 152, &R::Type5Cost),
       D("Type5Settlement", 160, &R::Type5Settlement), D("Type6Qty", 168, &R::Type6Qty),
       D("Type6Cost", 176, &R::Type6Cost), D("Type6Settlement", 184, &R::Type6Settlement),
       D("Type7Qty", 192, &R::Type7Qty), D("Type7Cost", 200, &R::Type7Cost),
       D("Type7Settlement", 208, &R::Type7Settlement), D("Type8Qty", 216, &R::Type8Qty),
       D("Type8Amount", 224, &R::Type8Amount), D("Type9Qty", 232, &R::Type9Qty),
       D("Type9Amount", 240, &R::Type9Amount), D("ClosingQty", 248, &R::ClosingQty),
       D("ClosingAmount", 256, &R::ClosingAmount), D("CountedQty", 264, &R::CountedQty),
       D("CountedAmount", 272, &R::CountedAmount), D("YtdSalesCost", 280, &R::YtdSalesCost),
       D("YtdSalesSettlement", 288, &R::YtdSalesSettlement), D("YtdIssueCost", 296, &R::YtdIssueCost),
       D("YtdIssueSettlement", 304, &R::YtdIssueSettlement), D("YtdReceiptQty", 312, &R::YtdReceiptQty),
       D("YtdReceiptAmount", 320, &R::YtdReceiptAmount), D("OpeningEstimatedQty", 328, &R::OpeningEstimatedQty),
       D("OpeningEstimatedAmount", 336, &R::OpeningEstimatedAmount), I("StockOrderLink", 344, &R::StockOrderLink),
       U<R>(346, 8)},
      354);
}

TEST(RecordLayout, StockDocLineRecord) {
  using R = StockDocLineRecord;
  checkLayout<R>({I("DocType", 0, &R::DocType), I("DocMonth", 2, &R::DocMonth), I("DocDay", 4, &R::DocDay),
                  T("DocNumber", 6, 6, &R::DocNumber), T("Handler", 12, 8, &R::Handler), I("DeptNo", 20, &R::DeptNo),
                  T("StockCode", 22, 8, &R::StockCode), D("UnitPrice", 30, &R::UnitPrice),
                  D("Quantity", 38, &R::Quantity), D("OtherAmount", 46, &R::OtherAmount),
                  D("CostPrice", 54, &R::CostPrice), I("LineRecordNo", 62, &R::LineRecordNo),
                  I("LineOrder", 64, &R::LineOrder), D("TaxOrDifference", 66, &R::TaxOrDifference),
                  T("Remark", 74, 16, &R::Remark)},
                 90);
}

TEST(RecordLayout, StockClassDeptRecord) {
  using R = StockClassDeptRecord;
  checkLayout<R>(
      {I("StockCategoryNo", 0, &R::StockCategoryNo), T("StockCategoryName", 2, 16, &R::StockCategoryName),
       T("StockCategoryFirstCode", 18, 8, &R::StockCategoryFirstCode),
       T("StockCategoryLastCode", 26, 8, &R::StockCategoryLastCode),
       I("StockCategoryCount", 34, &R::StockCategoryCount), D("StockCategoryTotal1", 36, &R::StockCategoryTotal1),
       D("StockCategoryTotal2", 44, &R::StockCategoryTotal2), D("StockCategoryTotal3", 52, &R::StockCategoryTotal3),
       D("StockCategoryTotal4", 60, &R::StockCategoryTotal4), D("StockCategoryTotal5", 68, &R::StockCategoryTotal5),
       D("StockCategoryTotal6", 76, &R::StockCategoryTotal6), D("StockCategoryTotal7", 84, &R::StockCategoryTotal7),
       U<R>(92, 16), I("IssueDeptNo", 108, &R::IssueDeptNo), T("IssueDeptName", 110, 16, &R::IssueDeptName),
       I("IssueDeptCount", 126, &R::IssueDeptCount), D("IssueMonthSettlement", 128, &R::IssueMonthSettlement),
       D("IssueMonthCost", 136, &R::IssueMonthCost), D("IssueYtdSettlement", 144, &R::IssueYtdSettlement),
       D("IssueYtdCost", 152, &R::IssueYtdCost), I("SalesDeptNo", 160, &R::SalesDeptNo),
       T("SalesDeptName", 162, 16, &R::SalesDeptName), I("SalesDeptCount", 178, &R::SalesDeptCount),
       D("SalesMonthSettlement", 180, &R::SalesMonthSettlement), D("SalesMonthCost", 188, &R::SalesMonthCost),
       D("SalesYtdSettlement", 196, &R::SalesYtdSettlement), D("SalesYtdCost", 204, &R::SalesYtdCost),
       U<R>(212, 2), U<R>(214, 16), U<R>(230, 34), U<R>(264, 18), U<R>(282, 28)},
      310);
}

TEST(RecordText, VoucherCategoryIsGbkPaddedWithBlanks) {
  VoucherLineRecord r;
  r.VoucherCategory = QStringLiteral("记");
  const QByteArray b = r.encode();
  EXPECT_EQ(b.mid(2, 8), QByteArray("\xBC\xC7      ", 8));
  EXPECT_EQ(VoucherLineRecord::decode(b).VoucherCategory.left(3), QStringLiteral("记  "));
}

TEST(RecordText, NeverWrittenTextReadsAsNulNotEmpty) {
  const AccountRecord r = AccountRecord::decode(QByteArray(AccountRecord::Length, '\0'));
  EXPECT_EQ(r.AccountCode, QString(8, QChar()));
  EXPECT_NE(r.AccountCode.trimmed(), QString());
}

TEST(RecordText, LongTextIsCutWithoutSplittingACharacter) {
  AccountRecord a;
  a.AccountName = QStringLiteral("一二三四五六七八九十甲乙");  // 12 characters into 22 bytes
  EXPECT_EQ(AccountRecord::decode(a.encode()).AccountName, QStringLiteral("一二三四五六七八九十甲"));
  StockItemRecord s;
  s.StockSpec = QStringLiteral("一二三四五六七八");  // 16 bytes into 15
  EXPECT_EQ(StockItemRecord::decode(s.encode()).StockSpec, QStringLiteral("一二三四五六七 "));
}

TEST(RecordText, UnusedTextsBlankedByDeletion) {
  VoucherLineRecord v;
  v.blankUnusedText();
  QByteArray want(VoucherLineRecord::Length, '\0');
  want[122] = ' ';
  EXPECT_EQ(v.encode(), want);
}

TEST(RecordText, NoCountSentinelIsTheDoubleNearestMinus0111) {
  const long double target = -0.111L;
  const long double err = std::fabs(static_cast<long double>(NoCountSentinel) - target);
  EXPECT_LE(err, std::fabs(static_cast<long double>(std::nextafter(NoCountSentinel, 0.0)) - target));
  EXPECT_LE(err, std::fabs(static_cast<long double>(std::nextafter(NoCountSentinel, -1.0)) - target));
}

}  // namespace
