#include "assets/asset_table.h"

#include "assets/asset_cards.h"
#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/asset_card_record.h"
#include "store/record_bytes.h"

namespace {
using At = AssetCardRecord::At;

// A text field without its outer blanks, decoded once (a blank is never part of a double-byte character).
QString trimmedField(const RecordBytes& gzc, int k, int at, int width) {
  const char* p = gzc.record(k) + at;
  int first = 0, end = width;
  while (first < end && p[first] == ' ') ++first;
  while (end > first && p[end - 1] == ' ') --end;
  return gbk::decode(p + first, end - first);
}
}  // namespace

void describeCard(AssetTableRow& row, const RecordBytes& gzc, int k, const EntryNames& categories,
                  const EntryNames& departments) {
  row.Code = trimmedField(gzc, k, At::AssetCode, 18);
  row.Name = gzc.text(k, At::AssetName, 20);
  row.Model = gzc.text(k, At::AssetModel, 20).left(10);
  row.Category = categories.of(gzc.integer(k, At::AssetCategory));
  row.Quantity = quantityText(gzc.amount(k, At::AssetQuantity), gzc.text(k, At::AssetUnit, 6));
  row.Value = gzc.amount(k, At::OriginalValue);
  row.StartDate = gzc.amount(k, At::StartDate);
  row.Life = gzc.integer(k, At::LifeYears);
  row.Method = methodName(gzc.integer(k, At::DepreciationMethod));
  row.Department = departments.of(gzc.integer(k, At::AssetDepartment));
  row.RecordNo = k;
  row.TextsPending = false;
}

void describeCard(AssetTableRow& row, const CardFields& c, const EntryNames& categories,
                  const EntryNames& departments) {
  row.Code = c.AssetCode;
  row.Name = c.AssetName;
  row.Model = c.AssetModel.left(10);
  row.Category = categories.of(c.AssetCategory);
  row.Quantity = quantityText(c.AssetQuantity, c.AssetUnit);
  row.Value = c.OriginalValue;
  row.StartDate = c.StartDate;
  row.Life = c.LifeYears;
  row.Method = methodName(c.DepreciationMethod);
  row.Department = departments.of(c.AssetDepartment);
  row.TextsPending = false;
}

double listedAccumulated(const DepreciationBasis& b) {
  if (lifeUsedUp(b)) return b.value - b.value * b.residualRate;
  return accumulatedDepreciation(b).value_or(0);
}

void buildAssetList(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month) {
  s.Cards = std::move(gzc);
  s.CategoryNames = EntryNames(s.ListEntries);
  s.DepartmentNames = EntryNames(s.GroupEntries);
  s.AssetTable.assign(size_t(cardSlots) + 1, AssetTableRow{});
  s.TotalOriginalValue = s.TotalAccumulated = s.TotalMonthDepreciation = 0;
  const RecordBytes& cards = s.Cards;
  for (int k = 1; k <= cardSlots; ++k) {
    AssetTableRow& row = s.AssetTable[size_t(k)];
    row.Code = trimmedField(cards, k, At::AssetCode, 18);
    row.Value = cards.amount(k, At::OriginalValue);
    row.StartDate = cards.amount(k, At::StartDate);
    row.Life = cards.integer(k, At::LifeYears);
    row.RecordNo = k;
    row.TextsPending = true;
    row.Accumulated = listedAccumulated(basisOf(cards, k, year, month));
    row.MonthDepreciation = row.Value - row.Accumulated;
    s.TotalOriginalValue += row.Value;
    s.TotalAccumulated += row.Accumulated;
    s.TotalMonthDepreciation += row.MonthDepreciation;
  }
  s.AssetTableCount = cardSlots + 1;
}
