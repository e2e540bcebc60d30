#include "store/accounting_month.h"

#include "store/account_record.h"
#include "store/accounting_period_record.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/unit_item_record.h"

void openAccountingMonth(int k) {
  Globals& g = G();
  const auto p = readRecord<AccountingPeriodRecord>(LBFS_FILE, k);
  g.CurrentYear = p.PeriodYear;
  g.CurrentMonth = p.PeriodMonth;
  g.ZhPath = monthFilePath("ZH", g.CurrentYear, g.CurrentMonth);
  g.PzPath = monthFilePath("PZ", g.CurrentYear, g.CurrentMonth);
  g.CbPath = monthFilePath("CB", g.CurrentYear, g.CurrentMonth);
  g.HgPath = monthFilePath("HG", g.CurrentYear, g.CurrentMonth);
  files().open(ZH_FILE, g.ZhPath, reclen::ZH);
  files().open(PZ_FILE, g.PzPath, reclen::PZ);
  files().open(CB_FILE, g.CbPath, reclen::CB);
  files().open(HG_FILE, g.HgPath, reclen::HG);
  // Counts that cannot be right for their files are taken from the files.
  g.AccountCount = checkedCount(p.PeriodAccountCount, files().file(ZH_FILE), holdsAccount);
  g.VoucherLineCount = checkedCount(p.PeriodVoucherCount, files().file(PZ_FILE));
  const auto hg = readRecord<UnitItemRecord>(HG_FILE, 1);
  g.ManagedItemCount = checkedCount(hg.ItemCount, files().file(HG_FILE), holdsItem);
  g.ManagedUnitCount = checkedCount(hg.PartyCount, files().file(HG_FILE), holdsUnit);
}

void closeAccountingMonth() {
  files().close(ZH_FILE);
  files().close(PZ_FILE);
  files().close(CB_FILE);
  files().close(HG_FILE);
}
