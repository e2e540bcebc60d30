#include "app/default_data.h"

#include <QString>

#include "store/account_record.h"
#include "store/files.h"
#include "store/payroll_record.h"
#include "store/statement_line_record.h"

namespace {

// In the tables below a field given as `none` is not written (it keeps the zero bytes of a new record);
// `blank` fills the field with blanks.
constexpr const char* none = nullptr;
constexpr const char* blank = "";

void set(QString& field, const char* text) {
  if (text) field = QString::fromUtf8(text);
}

// ---- Chart of accounts (ZH) ----
// Journal flag "R": the cash account. Managed flag "x": kept by receivable/payable unit,
// "z": kept by expense item.
struct DefaultAccount {
  const char* code;
  const char* name;
  const char* journal;
  const char* managed;
};

constexpr DefaultAccount Chart[] = {
    {"101", "现金", "R", none},
    {"102", "银行存款", none, none},
    {"105", "应收票据", none, none},
    {"106", "应收账款", none, "x"},
    {"108", "预付账款", none, none},
    {"110", "其他应收款", none, "x"},
    {"115", "材料", none, none},
    {"116", "产成品", none, none},
    {"117", "对外投資", none, none},
    {"120", "固定资产", none, "x"},
    {"12001", "原值", none, none},
    {"124", "无形资产", none, none},
    {"201", "借入款项", none, none},
    {"202", "应付票据", none, none},
    {"203", "应付账款", none, "x"},
    {"204", "预收账款", none, none},
    {"207", "其他应付款", none, "x"},
    {"208", "应缴预算款", none, none},
    {"209", "应缴财政专户款", none, none},
    {"210", "应交税金", none, none},
    {"301", "事业基金", none, none},
    {"302", "固定基金", none, none},
    {"303", "专用基金", none, none},
    {"306", "事业结余", none, none},
    {"307", "经营结余", none, none},
    {"308", "结余分配", none, none},
    {"401", "财政补助收入", none, none},
    {"403", "上级补助收入", none, none},
    {"404", "拨入专款", none, none},
    {"405", "事业收入", none, none},
    {"409", "经营收入", none, none},
    {"412", "附属单位缴款", none, none},
    {"413", "其他收入", none, none},
    {"501", "拨出经费", none, none},
    {"502", "拨出专款", none, none},
    {"503", "专款支出", none, "z"},
    {"504", "事业支出", none, "z"},
    {"505", "经营支出", none, "z"},
    {"509", "成本费用", none, "z"},
    {"512", "销售税金", none, none},
    {"516", "上缴上级支出", none, none},
    {"517", "对附属单位补助", none, none},
    {"520", "结转自筹基建", none, none},
};

// ---- Balance sheet (CB records 1 to 37) ----
// A formula "#" + code takes that account's balance; "+" + code terms add the accounts' balances.
struct DefaultBalanceLine {
  int record;
  const char* leftCode;
  const char* leftName;
  const char* leftFormula;
  const char* rightCode;
  const char* rightName;
  const char* rightFormula;
  const char* note;
};

constexpr DefaultBalanceLine BalanceSheet[] = {
    {1, blank, "一、資产类", none, blank, "二、负债类:", none, blank},
    {2, "   101", "现金", "#101", "   201", "借入款项", "#201", blank},
    {3, "   102", "银行存款", "#102", "   202", "应付票据", "#202", blank},
    {4, "   103", "零余额账户用款额度", none, "   203", "应付账款", "+106+203", blank},
    {5, "   105", "应收票据", "#105", "   204", "预收账款", "+108+204", blank},
    {6, "   106", "应收账款", "+106+203", "   207", "其他应付款", "+110+207", blank},
    {7, "   108", "预付账款", "+108+204", "   208", "应缴预算款", "#208", none},
    {8, "   110", "其他应收款", "+110+207", "   209", "应缴财政专户款", "#209", none},
    {9, "   115", "材料", "#115", "   210", "应缴税金", "#210", none},
    {10, "   116", "产成品", "#116", "   211", "应付工資(离退休费)", none, none},
    {11, "   117", "对外投資", "#117", "   212", "硬付地方(部门)津贴补贴", none, none},
    {12, "   120", "固定资产", "#120", "   213", "应付其他个人收入", none, none},
    {13, "   124", "无形资产", "#124", blank, blank, none, none},
    {14, "   125", "财政应返还额度", none, none, blank, none, none},
    {15, blank, blank, none, blank, "负债合计", none, none},
    {16, blank, "资产合计", none, none, blank, none, none},
    {17, blank, blank, none, blank, "三、净資产类", none, none},
    {18, blank, "五、支出类", none, "   301", "事业基金", "#301", none},
    {19, "   501", "拨出经费", "#501", blank, "其中:一般基金", none, none},
    {20, "   502", "拨出专款", "#502", blank, "     投資基金", none, none},
    {21, "   503", "专款支出", "#503", "   302", "固定基金", "#302", none},
    {22, "   504", "事业支出", "#504", "   303", "专用基金", "#303", none},
    {23, "   505", "经营支出", "#505", "   306", "事业结余", "#306", none},
    {24, "   509", "成本费用", "#509", "   307", "经营结余", "#307", none},
    {25, "   512", "销售税金", "#512", blank, "净資产合计", none, none},
    {26, "   516", "上缴上级支出", "#516", blank, blank, none, none},
    {27, "   517", "对附属单位补助", "#517", blank, "四、收入类", none, none},
    {28, "   520", "结转自筹基建", "#520", "   401", "财政补助收入", "#401", none},
    {29, blank, blank, none, "   403", "上级补助收入", "#403", none},
    {30, blank, "支出合计", none, "   404", "拨入专款", "#404", none},
    {31, blank, blank, none, "   405", "事业收入", "#405", none},
    {32, blank, blank, none, "   409", "经营收入", "#409", none},
    {33, blank, blank, none, "   412", "附属单位缴款", "#412", none},
    {34, blank, blank, none, "   413", "其他收入", "#413", none},
    {35, blank, blank, none, blank, "收入合计", none, none},
    {36, blank, blank, none, none, blank, none, none},
    {37, blank, "资产部类总计", none, blank, "负债部类总计", none, none},
};

// ---- Income and expenditure statement formulas (CB records 41 to 94) ----
// Records 41-58 income rows 1-18, 61-78 expenditure rows, 81-98 surplus rows. Only the formula is
// written; the line names stay unset so that the statement shows its own names until they are saved.
struct DefaultStatementFormula {
  int record;
  const char* formula;
};

constexpr DefaultStatementFormula IncomeStatement[] = {
    {41, "+401"}, {44, "+403"}, {45, "+412"}, {46, "+405"}, {49, "+413"}, {52, "+409"}, {57, "+404"},
    {61, "+501"}, {62, "+516"}, {63, "+517"}, {66, "+504"}, {69, "+512"}, {70, "+520"}, {72, "+505"},
    {73, "+512"}, {77, "+502"},
    {86, "+306"}, {92, "+307"}, {94, "+308"},
};

// ---- Payroll definition (heads of GX records 1 to 81) ----
// Cells 1-15: income item names, method codes of deductions 1-9 (1-9), base codes of deductions 1-6
// (10-15); cells 16-24: deduction names, base codes of deductions 7-9 (16-18), target codes of
// deductions 1-6 (19-24); 25-27 target codes of deductions 7-9; cell values: the income items' columns,
// deduction rates (51-59), tax-band rates (61-70) and widths (71-80), the tax threshold (81).
struct DefaultPayrollCell {
  int record;
  const char* name;
  double value;
  const char* code;
};

constexpr DefaultPayrollCell PayrollDefinition[] = {
    {1, "基本工资", 0, "*"},
    {2, "病假工资", 0, "*"},
    {3, "加班工资", 0, "*"},
    {4, blank, 0, "*"},
    {5, blank, 0, "*"},
    {6, "绩效奖", 0, "-"},
    {7, blank, 0, none},
    {8, blank, 0, none},
    {9, blank, 0, none},
    {10, "交通补助", 0, "1"},
    {11, blank, 0, "1"},
    {12, blank, 0, "1"},
    {13, blank, 0, "1"},
    {14, blank, 0, "2"},
    {15, blank, 21, "3"},
    {16, "住房公积", 21, none},
    {17, "医疗保险", 21, none},
    {18, "养老保险", 0, none},
    {19, "企业房金", 0, "g"},
    {20, "所得税", 100, "g"},
    {21, "个人欠款", 1, "g"},
    {22, blank, 0, "q"},
    {23, blank, 0, "g"},
    {24, blank, 0, "g"},
    {25, none, 1, none},
    {32, none, 0.7, none},
    {53, none, 0.05, none},  // rate of deduction 3
    // Income-tax table: rates of bands 1 to 9, widths of bands 1 to 8, threshold.
    {61, none, 0.05, none},
    {62, none, 0.1, none},
    {63, none, 0.15, none},
    {64, none, 0.2, none},
    {65, none, 0.25, none},
    {66, none, 0.3, none},
    {67, none, 0.35, none},
    {68, none, 0.4, none},
    {69, none, 0.45, none},
    {71, none, 500, none},
    {72, none, 1500, none},
    {73, none, 3000, none},
    {74, none, 15000, none},
    {75, none, 20000, none},
    {76, none, 20000, none},
    {77, none, 20000, none},
    {78, none, 20000, none},
    {81, none, 2000, none},
};

}  // namespace

void writeDefaultStatementLines() {
  // Codes and names first, then the left formulas, then the right ones, each pass reading the record back.
  for (const DefaultBalanceLine& l : BalanceSheet)
    updateRecord<StatementLineRecord>(CB_FILE, l.record, [&](StatementLineRecord& r) {
      set(r.LeftCode, l.leftCode);
      set(r.LeftName, l.leftName);
      set(r.RightCode, l.rightCode);
      set(r.RightName, l.rightName);
      set(r.Note, l.note);
    });
  for (const DefaultBalanceLine& l : BalanceSheet)
    if (l.leftFormula)
      updateRecord<StatementLineRecord>(CB_FILE, l.record,
                                        [&](StatementLineRecord& r) { set(r.LeftFormula, l.leftFormula); });
  for (const DefaultBalanceLine& l : BalanceSheet)
    if (l.rightFormula)
      updateRecord<StatementLineRecord>(CB_FILE, l.record,
                                        [&](StatementLineRecord& r) { set(r.RightFormula, l.rightFormula); });
  for (const DefaultStatementFormula& f : IncomeStatement)
    updateRecord<StatementLineRecord>(CB_FILE, f.record,
                                      [&](StatementLineRecord& r) { set(r.LeftFormula, f.formula); });
}

void writeDefaultChart() {
  int k = 0;
  for (const DefaultAccount& a : Chart)
    updateRecord<AccountRecord>(ZH_FILE, ++k, [&](AccountRecord& r) {
      set(r.AccountCode, a.code);
      set(r.AccountName, a.name);
      set(r.JournalFlag, a.journal);
      set(r.ManagedFlag, a.managed);
    });
}

void writeDefaultPayrollDefinition() {
  for (const DefaultPayrollCell& c : PayrollDefinition)
    updateRecord<PayrollRecord>(GX_FILE, c.record, [&](PayrollRecord& r) {
      set(r.CellName, c.name);
      r.CellValue = c.value;
      set(r.CellCode, c.code);
    });
}
