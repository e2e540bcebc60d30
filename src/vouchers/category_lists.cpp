#include "vouchers/category_lists.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "common/numbers.h"
#include "platform/file_error.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/record_types.h"
#include "vouchers/month_vouchers.h"

namespace category_panel {

namespace {

// The writes of a change of a list as one: a failure puts lbfs back, and the lists' counts are taken from it
// again, so that a removal the disk refused is not kept in memory either.
void asOneCommand(const std::function<void()>& writes) {
  try {
    WriteJournal journal;
    writes();
    journal.keep();
  } catch (const FileError&) {
    Globals& g = G();
    const RecordFile& lbfs = files().file(LBFS_FILE);
    g.VoucherCategoryCount =
        checkedCount(readRecord<AccountingPeriodRecord>(LBFS_FILE, 1).ListCount, lbfs, holdsVoucherCategory);
    g.CommonSummaryCount =
        checkedCount(readRecord<AccountingPeriodRecord>(LBFS_FILE, 2).ListCount, lbfs, holdsCommonSummary, 2);
    throw;
  }
}

}  // namespace

int categoryCountInRange() { return std::clamp(G().VoucherCategoryCount, 1, MaxVoucherCategories + 1); }
int summaryCountInRange() { return std::clamp(G().CommonSummaryCount, 2, MaxCommonSummaries + 2); }

void loadCategories() {
  Globals& g = G();
  g.VoucherCategoryCount = categoryCountInRange();
  for (int i = 1; i < g.VoucherCategoryCount; ++i) {
    const auto r = readRecord<AccountingPeriodRecord>(LBFS_FILE, i);
    g.CategoryNames[i] = r.VoucherCategoryName.left(CategoryNameLength);
    g.CategoryLastNumber[i] = r.VoucherCategoryLastNumber;
  }
}

void loadSummaries() {
  Globals& g = G();
  g.CommonSummaryCount = summaryCountInRange();
  for (int i = 2; i < g.CommonSummaryCount; ++i) g.SummaryTexts[i] = readRecord<AccountingPeriodRecord>(LBFS_FILE, i).NameText;
}

std::vector<bool> categoriesInUse() {
  const Globals& g = G();
  // The keys of the categories on the month's lines, each distinct category field decoded once.
  using At = VoucherLineRecord::At;
  QSet<QString> onLines;
  std::set<std::string> fields;
  RecordBytes::readInBlocks(PZ_FILE, g.VoucherLineCount - 1, [&](const RecordBytes& block, int) {
    for (int k = 1; k <= block.count(); ++k)
      if (fields.insert(std::string(block.field(k, At::VoucherCategory, 8))).second)
        onLines.insert(categoryKey(block.text(k, At::VoucherCategory, 8)));
  });
  std::vector<bool> used(size_t(std::max(g.VoucherCategoryCount, 1)), false);
  for (int i = 1; i < g.VoucherCategoryCount; ++i) used[size_t(i)] = onLines.contains(categoryKey(g.CategoryNames[i]));
  return used;
}

AddOutcome addCategory(const QString& typed) {
  Globals& g = G();
  const QString text = Trim(typed);
  if (text.isEmpty()) return AddOutcome::Empty;
  const int n = g.VoucherCategoryCount = categoryCountInRange();
  if (n > MaxVoucherCategories) return AddOutcome::Full;
  const QString name = text.left(CategoryNameLength);
  const QString key = categoryKey(name);
  for (int i = 1; i < n; ++i)
    if (categoryKey(g.CategoryNames[i]) == key) return AddOutcome::Duplicate;
  g.CategoryNames[n] = name;
  // A new category numbers its vouchers from the start, whatever its record held before.
  g.CategoryLastNumber[n] = 0;
  asOneCommand([&] {
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, n, [&](AccountingPeriodRecord& r) {
      r.VoucherCategoryName = name;
      r.VoucherCategoryLastNumber = 0;
    });
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [n](AccountingPeriodRecord& r) { r.ListCount = n + 1; });
  });
  g.VoucherCategoryCount = n + 1;
  return AddOutcome::Added;
}

AddOutcome addSummary(const QString& typed) {
  Globals& g = G();
  const QString text = Trim(typed).left(SummaryLength);
  if (text.isEmpty()) return AddOutcome::Empty;
  const int n = g.CommonSummaryCount = summaryCountInRange();
  if (n > MaxCommonSummaries + 1) return AddOutcome::Full;
  g.SummaryTexts[n] = text;
  asOneCommand([&] {
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, n, [&](AccountingPeriodRecord& r) { r.NameText = text; });
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 2, [n](AccountingPeriodRecord& r) { r.ListCount = n + 1; });
  });
  g.CommonSummaryCount = n + 1;
  return AddOutcome::Added;
}

void removeCategory(int k) {
  Globals& g = G();
  if (k < 1 || k >= g.VoucherCategoryCount) return;
  for (int i = k; i <= g.VoucherCategoryCount - 2; ++i) {
    g.CategoryNames[i] = g.CategoryNames[i + 1];
    g.CategoryLastNumber[i] = g.CategoryLastNumber[i + 1];
  }
  --g.VoucherCategoryCount;
  try {
    storeCategories();
  } catch (const FileError&) {
    loadCategories();  // the list as lbfs still holds it
    throw;
  }
}

void removeSummary(int k) {
  Globals& g = G();
  if (k < 2 || k >= g.CommonSummaryCount) return;
  for (int i = k; i <= g.CommonSummaryCount - 2; ++i) g.SummaryTexts[i] = g.SummaryTexts[i + 1];
  --g.CommonSummaryCount;
  try {
    storeSummaries();
  } catch (const FileError&) {
    loadSummaries();
    throw;
  }
}

void storeCategories() {
  Globals& g = G();
  g.VoucherCategoryCount = categoryCountInRange();
  asOneCommand([&g] {
    for (int i = 1; i < g.VoucherCategoryCount; ++i)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, i, [&](AccountingPeriodRecord& r) {
        r.VoucherCategoryName = g.CategoryNames[i];
        r.VoucherCategoryLastNumber = g.CategoryLastNumber[i];
      });
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) { r.ListCount = g.VoucherCategoryCount; });
  });
}

void storeSummaries() {
  Globals& g = G();
  g.CommonSummaryCount = summaryCountInRange();
  asOneCommand([&g] {
    for (int i = 2; i < g.CommonSummaryCount; ++i)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, i, [&](AccountingPeriodRecord& r) { r.NameText = g.SummaryTexts[i]; });
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 2, [&](AccountingPeriodRecord& r) { r.ListCount = g.CommonSummaryCount; });
  });
}

}  // namespace category_panel
