#include "assets/asset_table.h"

#include "assets/asset_cards.h"
#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/asset_card_record.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

#include <array>
#include <cstring>
#include <vector>

namespace {
using At = AssetCardRecord::At;
}  // namespace

QString cardCode(const RecordBytes& gzc, int k) {
  // Without its outer blanks, decoded once (a blank is never part of a double-byte character).
  const char* p = gzc.record(k) + At::AssetCode;
  int first = 0, end = 18;
  while (first < end && p[first] == ' ') ++first;
  while (end > first && p[end - 1] == ' ') --end;
  return gbk::decode(p + first, end - first);
}

void describeCard(AssetTableRow& row, AssetRowTexts& t, const RecordBytes& gzc, int k,
                  const EntryNames& categories, const EntryNames& departments) {
  t.Code = cardCode(gzc, k);
  t.Name = gzc.text(k, At::AssetName, 20);
  t.Model = gzc.text(k, At::AssetModel, 20).left(10);
  t.Category = categories.of(gzc.integer(k, At::AssetCategory));
  t.Quantity = quantityText(gzc.amount(k, At::AssetQuantity), gzc.text(k, At::AssetUnit, 6));
  t.Method = methodName(gzc.integer(k, At::DepreciationMethod));
  t.Department = departments.of(gzc.integer(k, At::AssetDepartment));
  row.Value = gzc.amount(k, At::OriginalValue);
  row.StartDate = gzc.amount(k, At::StartDate);
  row.Life = gzc.integer(k, At::LifeYears);
  row.RecordNo = k;
  row.TextsPending = false;
}

void describeCard(AssetTableRow& row, AssetRowTexts& t, const CardFields& c, const EntryNames& categories,
                  const EntryNames& departments) {
  t.Code = c.AssetCode;
  t.Name = c.AssetName;
  t.Model = c.AssetModel.left(10);
  t.Category = categories.of(c.AssetCategory);
  t.Quantity = quantityText(c.AssetQuantity, c.AssetUnit);
  t.Method = methodName(c.DepreciationMethod);
  t.Department = departments.of(c.AssetDepartment);
  row.Value = c.OriginalValue;
  row.StartDate = c.StartDate;
  row.Life = c.LifeYears;
  row.TextsPending = false;
}

namespace {

// A new table over the card file's bytes, kept with it for the texts of the rows shown.
void beginTable(AssetWindowState& s, RecordBytes gzc, int rows) {
  s.clearTable();
  s.Cards = std::move(gzc);
  s.CategoryNames = EntryNames(s.ListEntries);
  s.DepartmentNames = EntryNames(s.GroupEntries);
  s.AssetTable.reserve(size_t(rows) + 1);
}

// The fields of a card the tables compute with, and E, the months from its start month to the month in use.
struct CardFigures {
  double value, rate, startDate;
  int life, method, e;
};
[[gnu::always_inline]] inline CardFigures figuresOf(const char* card, int monthInUse) {
  double value, rate, startDate;
  std::memcpy(&value, card + At::OriginalValue, 8);
  std::memcpy(&rate, card + At::ResidualRate, 8);
  std::memcpy(&startDate, card + At::StartDate, 8);
  // x - x is 0 for a finite x only: one test for the three amounts, which are all finite but on damaged cards.
  if (!((value - value) + (rate - rate) + (startDate - startDate) == 0)) [[unlikely]] {
    value = codec::getDouble(card + At::OriginalValue);
    rate = codec::getDouble(card + At::ResidualRate);
    startDate = codec::getDouble(card + At::StartDate);
  }
  const int life = codec::getInt(card + At::LifeYears), method = codec::getInt(card + At::DepreciationMethod);
  return {value, rate, startDate, life, method, monthInUse - monthNumberOf(startDate)};
}

// The amounts of a card (this month's when `Month`): the common case inline, any other card by the formulas.
template <bool Month>
[[gnu::always_inline]] inline DepreciationAmounts amountsOfCard(const char* card, const CardFigures& f,
                                                                const depreciation_detail::DecliningPowers& powers) {
  DepreciationAmounts x;
  const int status = Month ? codec::getInt(card + At::AssetStatus) : 0;
  if (decliningAmounts<Month>(f.value, f.rate, f.life, f.method, status, f.e, powers, x)) [[likely]]
    return x;
  DepreciationBasis b;
  b.value = f.value;
  b.residualRate = f.rate;
  b.life = f.life;
  b.method = f.method;
  b.status = codec::getInt(card + At::AssetStatus);
  return depreciation_detail::amountsAt(b, f.e, Month);
}

// A row of the card in record k whose texts are taken when it is shown, and the table's totals.
AssetTableRow tableRow(int k, const CardFigures& f, double rowAccumulated, double rowThird) {
  return {.Value = f.value,
          .StartDate = f.startDate,
          .Accumulated = rowAccumulated,
          .MonthDepreciation = rowThird,
          .Life = f.life,
          .RecordNo = k,
          .TextsPending = true};
}
struct TableRows {
  AssetWindowState& s;
  double value = 0, accumulated = 0, third = 0;
  void add(int k, const CardFigures& f, double rowAccumulated, double rowThird) {
    s.AssetTable.push_back(tableRow(k, f, rowAccumulated, rowThird));
    value += f.value;
    accumulated += rowAccumulated;
    third += rowThird;
  }
  // Rows made apart, into the table and the totals.
  void add(const AssetTableRow* first, const AssetTableRow* last) {
    s.AssetTable.insert(s.AssetTable.end(), first, last);
    for (const AssetTableRow* row = first; row != last; ++row) {
      value += row->Value;
      accumulated += row->Accumulated;
      third += row->MonthDepreciation;
    }
  }
  void storeTotals() const {
    s.TotalOriginalValue = value;
    s.TotalAccumulated = accumulated;
    s.TotalMonthDepreciation = third;
  }
};

// The list and the registers take the cards in blocks. A card whose life is used up shows V - r·V, the
// others the long chain of the formulas, and in a month's cards either kind is about as likely. So a block
// first makes every card's row as if its life were used up, noting the cards whose life is not; their
// amounts are then worked out in a loop of their own, with no branch between the kinds to guess.
constexpr int Block = 64;
// What a live card's amount needs beside its row (which holds V, L and the record).
struct LiveCard {
  int row;     // row of the block
  int method;
  double rate;
  int e;
};
// Notes the card in live[lives] and counts it when its life is not used up (without a branch: a card that
// is not counted is written over by the next).
[[gnu::always_inline]] inline void noteLive(LiveCard* live, int& lives, int row, const CardFigures& f) {
  live[lives] = {row, f.method, f.rate, f.e};
  lives += f.e <= 12 * f.life ? 1 : 0;
}

// The list and the registers (of the cards whose field at `groupAt` is `groupNo`, or of all when `groupAt`
// is -1): every card's row with V - r·V as if its life were used up, then the accumulated amount of the
// cards whose life is not, then the block's rows into the totals.
void buildListed(AssetWindowState& s, int cardSlots, int year, int month, int groupAt, int groupNo) {
  const FixedRecords<AssetCardRecord> cards(s.Cards);
  const int monthInUse = 12 * year + month;
  const depreciation_detail::DecliningPowers& powers = depreciation_detail::decliningPowers();
  TableRows rows{s};
  std::array<LiveCard, Block> live;
  std::array<AssetTableRow, Block> block;  // the block's rows, made here before they go into the table
  for (int first = 1; first <= cardSlots; first += Block) {
    const int last = std::min(first + Block - 1, cardSlots);
    int lives = 0, row = 0;
    for (int k = first; k <= last; ++k) {
      if (groupAt >= 0 && codec::getInt(cards[k] + groupAt) != groupNo) continue;
      const CardFigures f = figuresOf(cards[k], monthInUse);
      const double usedUp = f.value - f.value * f.rate;
      noteLive(live.data(), lives, row, f);
      block[size_t(row++)] = tableRow(k, f, usedUp, f.value - usedUp);
    }
    for (int i = 0; i < lives; ++i) {
      const LiveCard& c = live[size_t(i)];
      AssetTableRow& r = block[size_t(c.row)];
      const CardFigures f{r.Value, c.rate, r.StartDate, r.Life, c.method, c.e};
      // A card whose life is not used up shows the accumulated amount itself.
      r.Accumulated = amountsOfCard<false>(cards[r.RecordNo], f, powers).accumulated;
      r.MonthDepreciation = f.value - r.Accumulated;
    }
    rows.add(block.data(), block.data() + row);
  }
  rows.storeTotals();
}

}  // namespace

RecordBytes readCardsForTable(AssetWindowState& s, int records) {
  s.clearTable();
  return RecordBytes::read(GZC_FILE, records);
}

RecordBytes readCardsAndLists(AssetWindowState& s, int cardSlots) {
  RecordBytes gzc = readCardsForTable(s, cardFileRecords(cardSlots));
  s.ListEntries = entryListOf(gzc, EntryListKind::Categories);
  s.GroupEntries = entryListOf(gzc, EntryListKind::Departments);
  return gzc;
}

void buildAssetList(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month) {
  beginTable(s, std::move(gzc), cardSlots);
  buildListed(s, cardSlots, year, month, -1, 0);
  s.AssetTableCount = cardSlots + 1;
}

void buildDepreciationTable(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month,
                            DepreciationTable table) {
  beginTable(s, std::move(gzc), cardSlots);
  const FixedRecords<AssetCardRecord> cards(s.Cards);
  const int monthInUse = 12 * year + month;
  const depreciation_detail::DecliningPowers& powers = depreciation_detail::decliningPowers();
  TableRows rows{s};
  for (int k = 1; k <= cardSlots; ++k) {
    const CardFigures f = figuresOf(cards[k], monthInUse);
    if (table == DepreciationTable::Depreciating) {
      const DepreciationAmounts a = amountsOfCard<true>(cards[k], f, powers);
      if (IsZeroAmount(a.accumulated)) continue;
      rows.add(k, f, a.accumulated, a.month);
    } else {
      if (f.e <= 12 * f.life || IsZeroAmount(f.value)) continue;
      const double accumulated = f.value - f.rate * f.value;
      rows.add(k, f, accumulated, f.value - accumulated);
    }
  }
  rows.storeTotals();
  s.AssetTableCount = int(s.AssetTable.size());
}

void buildGroupedTable(AssetWindowState& s, const RecordBytes& gzc, int cardSlots, const EntryList& groups,
                       Grouping grouping, int year, int month) {
  Globals& g = G();
  const int m = groups.size(), n = m + 1;
  s.clearTable();
  s.AssetTable.resize(size_t(n) + 1);
  // The group row of each number: the first entry with a number holds it, "其他" any other number.
  std::array<int, 100> rowOf;
  rowOf.fill(n);
  const QStringList& names = s.trimmedNames(groups.Names);
  for (int i = 1; i <= m; ++i) s.setTexts(i).Code = names[i - 1];
  for (int i = m; i >= 1; --i) {
    const int number = groups.Numbers[size_t(i - 1)];
    if (number >= 1 && number <= 99) rowOf[size_t(number)] = i;
  }
  s.setTexts(n).Code = m == 0 ? QStringLiteral("全部") : QStringLiteral("其他");

  const int groupAt = grouping == Grouping::ByDepartment ? At::AssetDepartment : At::AssetCategory;
  const FixedRecords<AssetCardRecord> cards(gzc);
  const int monthInUse = 12 * year + month;
  const depreciation_detail::DecliningPowers& powers = depreciation_detail::decliningPowers();
  // The sums of the group rows, and of the fully depreciated cards (a card whose life is used up has no
  // amounts, so it adds to no row).
  struct RowSums {
    double value = 0, accumulated = 0, month = 0;
  };
  std::vector<RowSums> sums(size_t(n) + 1);
  double usedUpValue = s.FullyDepreciatedValue, usedUpResidual = s.FullyDepreciatedResidual;
  for (int k = 1; k <= cardSlots; ++k) {
    const CardFigures f = figuresOf(cards[k], monthInUse);
    const int number = codec::getInt(cards[k] + groupAt);
    RowSums& sum = sums[size_t(unsigned(number - 1) < 99u ? rowOf[size_t(number)] : n)];
    const DepreciationAmounts a = amountsOfCard<true>(cards[k], f, powers);
    sum.accumulated += a.accumulated;
    if (!IsZeroAmount(a.accumulated)) sum.value += f.value;
    sum.month += a.month;
    if (a.lifeUsedUp) {
      usedUpValue += f.value;
      usedUpResidual += f.rate * f.value;
    }
  }
  s.FullyDepreciatedValue = usedUpValue;
  s.FullyDepreciatedResidual = usedUpResidual;
  for (int i = 1; i <= n; ++i) {
    const RowSums& sum = sums[size_t(i)];
    g.AmountTable1[size_t(i)] = sum.value;
    g.AmountTable2[size_t(i)] = sum.accumulated;
    g.AmountTable3[size_t(i)] = sum.month;
    g.AmountTable4[size_t(i)] = sum.value - sum.accumulated;
    s.TotalOriginalValue += sum.value;
    s.TotalAccumulated += sum.accumulated;
    s.TotalGroupMonthDepreciation += sum.month;
    s.TotalNetValue += g.AmountTable4[size_t(i)];
  }
  s.AssetTableCount = n;
}

void buildRegister(AssetWindowState& s, RecordBytes gzc, int cardSlots, std::optional<int> groupNo, Grouping grouping,
                   int year, int month) {
  beginTable(s, std::move(gzc), cardSlots);
  const int groupAt = grouping == Grouping::ByDepartment ? At::AssetDepartment : At::AssetCategory;
  buildListed(s, cardSlots, year, month, groupNo ? groupAt : -1, groupNo.value_or(0));
  s.RegisterCount = s.AssetTableCount = int(s.AssetTable.size());
}
