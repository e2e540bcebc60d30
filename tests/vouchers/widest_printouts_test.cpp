// The voucher printouts filled with the widest values their fields hold, printed through their windows:
// the voucher of the most lines with summaries of 14 characters, three-level accounts of 7-digit codes and
// 11-character names, units of 8-character names, amounts of 14 characters in the lines and the totals and
// then the widest an amount box takes and its totals, the unit's name of 16 characters, a 3-character category, number 9999 of 31 December, signatures of 4
// characters and 999 attachments. A reader reads it right. (The help text's lines are fixed: the table of the
// long printouts checks them.)
#include <gtest/gtest.h>

#include <functional>

#include "accounts/chart_fixture.h"
#include "accounts/unit_item_list.h"
#include "vouchers/category_lists.h"
#include "support/widest_print.h"
#include "vouchers/voucher_window.h"

namespace {

class VoucherWidest;
using Case = WidestCase<VoucherWidest>;

class VoucherWidest : public ChartTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();

 protected:
  void SetUp() override { AppTest::SetUp(); }  // each case starts the system its own way
  // A voucher of 80 lines on 31 December: 40 debit and 40 credit lines, line k of each side of amount(k).
  static void layVoucher(VoucherWidest& t, const std::function<double(int)>& amount);
};

constexpr int VoucherLines = 80;  // the most a voucher holds

QString accountName(int k) { return wideName(11, QChar(char16_t(0x5E00 + 16 * k))); }

void VoucherWidest::layVoucher(VoucherWidest& t, const std::function<double(int)>& amount) {
  t.startWithMonth(QStringLiteral("2008.12"));
  G().UnitName = wideName(16, QChar(0x7000));
  ASSERT_EQ(category_panel::addCategory(wideName(3, QChar(0x8100))), category_panel::AddOutcome::Added);
  t.setChart({{"101", accountName(1)},
              {"10199", accountName(2)},
              {"1019999", accountName(3)},
              {"201", accountName(4), 0, 0, 0, 0, 0, 0, "x"},
              {"20199", accountName(5), 0, 0, 0, 0, 0, 0, "x"},
              {"2019999", accountName(6), 0, 0, 0, 0, 0, 0, "x"}});
  units::writeUnits({{QStringLiteral("9999"), wideName(16, QChar(0x6A00)), 0, {}, {}, {}}});
  for (int k = 1; k <= VoucherLines; ++k) {
    VoucherLineRecord r;
    r.VoucherDay = 31;
    r.VoucherMonth = 12;
    r.VoucherCategory = wideName(3, QChar(0x8100));
    r.VoucherNumber = 9999;
    r.Summary = wideName(14, QChar(char16_t(0x6000 + 16 * k)));
    const bool debit = k <= VoucherLines / 2;
    const int onSide = (k - 1) % (VoucherLines / 2) + 1;
    r.AccountCode = debit ? QStringLiteral("1019999") : QStringLiteral("2019999");
    if (!debit) {
      r.SubLedgerCode = QStringLiteral("9999");
      r.SubLedgerName = wideName(8, QChar(0x6A00));
      r.SubLedgerKind = QStringLiteral("x");
    }
    r.Debit = debit ? amount(onSide) : 0;
    r.Credit = debit ? 0 : amount(onSide);
    r.Supervisor = wideName(4, QChar(0x7100));
    r.Auditor = wideName(4, QChar(0x7110));
    r.Preparer = wideName(4, QChar(0x7120));
    r.Cashier = wideName(4, QChar(0x7130));
    r.Attachments = 999;
    writeRecord(PZ_FILE, k, r);
  }
  G().VoucherLineCount = VoucherLines + 1;
}

std::vector<Case> VoucherWidest::cases() {
  const auto print = [](VoucherWidest& t) {
    drive::trigger(&vorn2(), "cd21");
    drive::pickRow(vorn4().Li1, 0);
    ASSERT_EQ(vorn4().ChangeMode, -1);
    t.dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    drive::click(vorn4().dy1);
  };
  return {
      // The 14-character amounts 120,000,000.00 and -99,999,999.99 by turns (a red line), the last of each
      // side 499,999,999.80, so that each total is 999,999,999.99, 14 characters too, and its capitals the
      // longest.
      {"VoucherOfEightyLines",
       [](VoucherWidest& t) {
         layVoucher(t, [](int k) { return k == VoucherLines / 2 ? 499999999.80 : k % 2 == 1 ? 120000000.00 : -99999999.99; });
       },
       print},
      // Every line the widest amount an amount box takes, red: -999,999,999.99, and each total the widest a
      // balanced voucher reaches, -39,999,999,999.60.
      {"VoucherOfEightyLinesOfTheWidestAmount", [](VoucherWidest& t) { layVoucher(t, [](int) { return -999999999.99; }); },
       print},
  };
}

WIDEST_PRINTOUT_TESTS(VoucherWidest, Vouchers);

}  // namespace
