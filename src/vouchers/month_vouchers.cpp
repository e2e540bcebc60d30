#include "vouchers/month_vouchers.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "store/voucher_line_record.h"

QString categoryKey(const QString& category) { return category.left(3).leftJustified(3, QLatin1Char(' ')); }

void VoucherGrouping::add(const RecordBytes& block, int first) {
  using At = VoucherLineRecord::At;
  for (int k = 1; k <= block.count(); ++k) {
    if (block.isBlank(k, At::AccountCode, 8) &&
        (blankLines_ == BlankLines::BelongToNone ||
         (block.integer(k, At::VoucherNumber) == 0 && block.isBlank(k, At::VoucherCategory, 8)))) {
      deletedLines = deletedLines || block.integer(k, At::VoucherNumber) == 0;
      open_ = false;
      continue;
    }
    const std::string field(block.field(k, At::VoucherCategory, 8));
    auto it = categoryOfField_.find(field);
    if (it == categoryOfField_.end()) {
      const QString text = block.text(k, At::VoucherCategory, 8);
      it = categoryOfField_.emplace(field, Category{text, categoryKey(text)}).first;
    }
    const int number = block.integer(k, At::VoucherNumber);
    if (open_ && it->second.key == key_ && number == vouchers.back().number) {
      ++vouchers.back().lines;
      continue;
    }
    vouchers.push_back({it->second.text, number, first + k - 1, 1});
    key_ = it->second.key;
    open_ = true;
  }
}

std::vector<MonthVoucher> orderVouchers(std::vector<MonthVoucher> vouchers, const std::vector<QString>& categories,
                                        RepeatedCategories repeated) {
  std::stable_sort(vouchers.begin(), vouchers.end(),
                   [](const MonthVoucher& a, const MonthVoucher& b) { return a.number < b.number; });
  if (categories.empty()) return vouchers;
  // The vouchers of each category key, in number order.
  QHash<QString, std::vector<size_t>> ofKey;
  for (size_t i = 0; i < vouchers.size(); ++i) ofKey[categoryKey(vouchers[i].category)].push_back(i);
  std::vector<MonthVoucher> out;
  out.reserve(vouchers.size());
  QSet<QString> named;
  for (const QString& c : categories) {
    const QString key = categoryKey(c);
    if (named.contains(key) && repeated == RepeatedCategories::ListedOnce) continue;
    named.insert(key);
    for (size_t i : ofKey.value(key)) out.push_back(vouchers[i]);
  }
  for (const MonthVoucher& v : vouchers)
    if (!named.contains(categoryKey(v.category))) out.push_back(v);
  return out;
}
