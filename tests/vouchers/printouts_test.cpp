// The voucher printouts that can run longer than a sheet, printed through their windows' print buttons:
// every line once, nothing outside the printable area, and the totals adding up the printed lines.
#include <gtest/gtest.h>

#include "app/login_window.h"
#include "app/main_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/recorded_print.h"
#include "support/window_driver.h"
#include "vouchers/category_window.h"
#include "vouchers/help_text.h"
#include "vouchers/voucher_window.h"

namespace {

class VoucherPrintouts;
using Case = PrintoutCase<VoucherPrintouts>;
using Rows = std::vector<PrintedRow>;

class VoucherPrintouts : public AppTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();
};

constexpr int VoucherLines = 80;  // the most a voucher holds

// The help lines, blanks around them dropped, that no other line contains: each marks its own line.
QStringList helpKeys() {
  const QStringList& lines = helpTextLines();
  QStringList keys;
  for (qsizetype k = 1; k < lines.size(); ++k) {  // line 1 is not printed
    const QString key = lines[k].trimmed();
    bool inAnother = key.isEmpty();
    for (qsizetype o = 1; o < lines.size() && !inAnother; ++o) inAnother = o != k && lines[o].contains(key);
    if (!inAnother) keys << key;
  }
  return keys;
}

std::vector<Case> VoucherPrintouts::cases() {
  return {
      // One voucher of the most lines, picked from the month's list: the totals row adds up the lines.
      {"VoucherOfEightyLines",
       [](VoucherPrintouts& t) {
         t.startWithMonth(QStringLiteral("2008.03"));
         double debits = 0;
         for (int k = 1; k <= VoucherLines; ++k) {
           VoucherLineRecord r;
           r.VoucherDay = 15;
           r.VoucherMonth = 3;
           r.VoucherNumber = 7;
           r.Summary = numberedKey(QStringLiteral("第"), k, 2) + QStringLiteral("行");
           r.AccountCode = k < VoucherLines ? QStringLiteral("12001") : QStringLiteral("102");
           r.Debit = k < VoucherLines ? k + 0.25 : 0;
           r.Credit = k < VoucherLines ? 0 : debits;
           debits += r.Debit;
           r.Attachments = 3;
           writeRecord(PZ_FILE, k, r);
         }
         G().VoucherLineCount = VoucherLines + 1;
       },
       [](VoucherPrintouts& t) {
         drive::trigger(&vorn2(), "cd21");
         drive::pickRow(vorn4().Li1, 0);
         ASSERT_EQ(vorn4().ChangeMode, -1);
         t.dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
         drive::click(vorn4().dy1);
       },
       [] {
         QStringList keys;
         for (int k = 1; k <= VoucherLines; ++k) keys << numberedKey(QStringLiteral("第"), k, 2) + QStringLiteral("行");
         return keys;
       }(),
       [](const Rows& rows) {
         expectColumnTotals(
             rows, [](const PrintedRow& r) { return r.at(1080).startsWith(QStringLiteral("第")); },
             [](const PrintedRow& r) { return r.at(1200).contains(QStringLiteral("合")); }, {7610, 9010});
       }},

      // Fixed lines: one sheet of the file's printable area, each line once at the margin.
      {"HelpText",
       [](VoucherPrintouts& t) {
         t.newRun();
         drive::click(vorn1().an1);
       },
       [](VoucherPrintouts& t) {
         drive::trigger(&vorn2(), "cd155");
         t.dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
         drive::click(vorn6().an2);
       },
       helpKeys(), nullptr, 1},
  };
}

TEST_P(VoucherPrintouts, EveryLineOnceInsideThePageAndTheTotalsAddUp) { runPrintoutCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherPrintouts, ::testing::ValuesIn(VoucherPrintouts::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
