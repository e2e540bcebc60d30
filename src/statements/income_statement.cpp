#include "statements/income_statement.h"

#include <vector>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "statements/statement_file.h"
#include "store/account_record.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/statement_line_record.h"

namespace statements {

namespace {

using At = StatementLineRecord::At;
using Zh = AccountRecord::At;

constexpr int LastRecord = 98;
constexpr int MarkRecord = 9;
constexpr int SignatureRecords[] = {0, 1, 2, 5, 6};

QString markText() { return QStringLiteral("-1"); }

// Names before the first storing, by section and line.
const char* const DefaultNames[3][19] = {
    {nullptr, "财政补助收入", "其中：基本支出 ", "      项目支出", "上级补助收入 ", "附属单位缴款 ", "事业收入 ",
     "其中：预算外资金收入 ", " ", "其他收入", " ", " 小计", "经营收入 ", " ", " ", " ", " 小计", "拨入专款 ", " 总计"},
    {nullptr, "拨出经费 ", "上缴上级支出 ", "对附属单位补助 ", " ", " ", "事业支出 ", "其中：基本支出 ", "      项目支出",
     "销售税金 ", "结转自筹基建 ", " 小计", "经营支出", "销售税金 ", "", " ", " 小计", "拨出专款  ", " 总计"},
    {nullptr, " ", "", "", " ", " ", "事业结余 ", "1.正常收支结余  ", "2.收回以前年度事业支出  ", " ", " ", " ", "经营结余",
     "以前年度经营亏损(-)  ", "结余分配", "1、应缴所得税", "2、提取专用基金 ", "3、转入事业基金 ", "4、其他 "},
};

double& month(int k) { return G().AmountTable1[size_t(k)]; }
double& year(int k) { return G().AmountTable2[size_t(k)]; }

// What account j adds to a line of `section`, its 本月数 `month` and its 累计数 `year`.
void addAccount(const MonthAccounts& a, int j, Section section, double& month, double& year) {
  switch (section) {
    case Section::Income:
      month += a.amount(j, Zh::MonthCredit);
      year = year + a.amount(j, Zh::MonthCredit) + a.amount(j, Zh::CumulativeCredit);
      break;
    case Section::Expenditure:
      month += a.amount(j, Zh::MonthDebit);
      year = year + a.amount(j, Zh::MonthDebit) + a.amount(j, Zh::CumulativeDebit);
      break;
    case Section::Surplus:
      month += (a.amount(j, Zh::ClosingCredit) - a.amount(j, Zh::ClosingDebit)) -
               (a.amount(j, Zh::OpeningCredit) - a.amount(j, Zh::OpeningDebit));
      year = year + a.amount(j, Zh::ClosingCredit) - a.amount(j, Zh::ClosingDebit);
      break;
  }
}

// The accounts the terms of a line's formula name, in the order of the terms: "+" a level-1 account, "." a
// level-2 account, looked up exactly among the month's accounts.
std::vector<int> accountsOf(const MonthAccounts& accounts, const QString& f) {
  std::vector<int> found;
  const int level1 = G().Level1CodeLength;
  const int length = int(f.size());
  for (int p = 1; p <= length - 3; ++p) {
    const QChar c = f[p - 1];
    int width = 0;
    if (c == QLatin1Char('+'))
      width = level1;
    else if (c == QLatin1Char('.'))
      width = level1 + 2;
    else
      continue;
    const QStringView code = QStringView(f).mid(p, width);
    p += width;
    if (const int j = accounts.find(code)) found.push_back(j);
  }
  return found;
}

void subtotal(double& (*cell)(int), int base) {
  auto line = [&](int n) -> double& { return cell(base + n); };
  line(11) = base == 0 ? line(1) + line(4) + line(5) + line(6) + line(8) + line(9) + line(10)
                       : line(1) + line(2) + line(3) + line(4) + line(5) + line(6) + line(9) + line(10);
  line(16) = line(12) + line(13) + line(14) + line(15);
  line(18) = line(16) + line(11);
}

}  // namespace

bool isStatementLine(int k) { return (k >= 1 && k <= 18) || (k >= 21 && k <= 38) || (k >= 41 && k <= 58); }

Section sectionOf(int k) { return k <= 20 ? Section::Income : k <= 40 ? Section::Expenditure : Section::Surplus; }

const std::array<int, 54>& statementLines() {
  static const std::array<int, 54> lines = [] {
    std::array<int, 54> l{};
    size_t i = 0;
    for (int base : {0, 20, 40})
      for (int n = 1; n <= 18; ++n) l[i++] = base + n;
    return l;
  }();
  return lines;
}

QString defaultLineName(int k) {
  if (!isStatementLine(k)) return {};
  return QString::fromUtf8(DefaultNames[int(sectionOf(k))][k % 20]);
}

QString fixedLineName(int k) {
  switch (k) {
    case 1: return QStringLiteral("财政补助收入");
    case 2: case 27: return QStringLiteral("其中：基本支出 ");
    case 3: case 28: return QStringLiteral("      项目支出");
    case 6: return QStringLiteral("事业收入");
    case 7: return QStringLiteral("其中：预算外资金收入 ");
    case 26: return QStringLiteral("事业支出");
    case 11: case 16: case 31: case 36: return QStringLiteral(" 小计");
    case 18: case 38: return QStringLiteral(" 总计");
    default: return {};
  }
}

bool loadLines(IncomeStatementState& s, const std::function<QString(int k)>& boxName) {
  Globals& g = G();
  const RecordBytes cb = readStatementLines(LastRecord);
  const auto note = [&](int r) { return Trim(fieldText(cb, r, At::Note, 30)); };
  const bool stored = note(MarkRecord) == markText();
  for (int i = 1; i <= 4; ++i) s.SignatureName[size_t(i)] = note(SignatureRecords[i]);
  for (int k : statementLines()) {
    const int r = recordOfLine(k);
    g.NameTable[size_t(k)] = stored ? fieldText(cb, r, At::RightFormula, 60) : boxName(k);
    g.CodeTable[size_t(k)] = Trim(fieldText(cb, r, At::LeftFormula, 60));
  }
  return stored;
}

void evaluateLines(IncomeStatementState& s) {
  Globals& g = G();
  for (int k = 1; k <= 60; ++k) month(k) = year(k) = 0;
  for (int k : statementLines())
    for (int j : accountsOf(s.Accounts, g.CodeTable[size_t(k)]))
      addAccount(s.Accounts, j, sectionOf(k), g.AmountTable1[size_t(k)], g.AmountTable2[size_t(k)]);
  for (auto* cell : {&month, &year}) {
    subtotal(*cell, 0);
    subtotal(*cell, 20);
  }
}

void saveLines(const IncomeStatementState& s) {
  const Globals& g = G();
  updateStatementLines(recordOfLine(1), LastRecord, [&g](int r, QByteArray& record) {
    const int k = r - 40;
    if (!isStatementLine(k)) return;
    setLineText(record, At::LeftFormula, 60, g.CodeTable[size_t(k)]);
    setLineText(record, At::RightFormula, 60, g.NameTable[size_t(k)]);
  });
  updateStatementLines(1, MarkRecord, [&s](int r, QByteArray& record) {
    for (int i = 1; i <= 4; ++i)
      if (SignatureRecords[i] == r) setLineText(record, At::Note, 30, s.SignatureName[size_t(i)]);
    if (r == MarkRecord) setLineText(record, At::Note, 30, markText());
  });
}

QString lineAmountText(double x, int width) { return ToCents(x) == 0 ? QString() : AmountText(x, width); }

}  // namespace statements
