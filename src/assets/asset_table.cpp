#include "assets/asset_table.h"

#include "assets/asset_cards.h"
#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/asset_card_record.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
using At = AssetCardRecord::At;
}  // namespace

std::string_view cardCodeBytes(const char* card) {
  const char* p = card + At::AssetCode;
  int first = 0, end = 18;
  while (first < end && p[first] == ' ') ++first;
  while (end > first && p[end - 1] == ' ') --end;
  return {p + first, size_t(end - first)};
}

QString cardCode(const RecordBytes& gzc, int k) {
  const std::string_view code = cardCodeBytes(gzc.record(k));
  return gbk::decode(code.data(), int(code.size()));
}

void describeCard(AssetRowTexts& t, const RecordBytes& gzc, int k, const EntryNames& categories,
                  const EntryNames& departments) {
  t.Code = cardCode(gzc, k);
  t.Name = gzc.text(k, At::AssetName, 20);
  t.Model = gzc.text(k, At::AssetModel, 20).left(10);
  t.Category = categories.of(gzc.integer(k, At::AssetCategory));
  t.Quantity = quantityText(gzc.amount(k, At::AssetQuantity), gzc.text(k, At::AssetUnit, 6));
  t.Method = methodName(gzc.integer(k, At::DepreciationMethod));
  t.Department = departments.of(gzc.integer(k, At::AssetDepartment));
}

void describeCard(AssetRowTexts& t, const CardFields& c, const EntryNames& categories,
                  const EntryNames& departments) {
  t.Code = c.AssetCode;
  t.Name = c.AssetName;
  t.Model = c.AssetModel.left(10);
  t.Category = categories.of(c.AssetCategory);
  t.Quantity = quantityText(c.AssetQuantity, c.AssetUnit);
  t.Method = methodName(c.DepreciationMethod);
  t.Department = departments.of(c.AssetDepartment);
}

namespace {

// The builds below are made twice, for any x86-64 processor and for one with AVX2 (whose three-operand
// instructions save the register copies of the formulas), the one to use chosen when the program starts.
// Both do the same roundings (AVX2 brings no fused multiply-add), so the tables are the same either way.
#if defined(__x86_64__) && defined(__GNUC__)
#define TABLE_BUILD [[gnu::target_clones("avx2", "default")]]
#else
#define TABLE_BUILD
#endif

// A new table over the card file's bytes, kept with it for the texts of the rows shown.
void beginTable(AssetWindowState& s, RecordBytes gzc, int rows) {
  s.clearTable();
  s.Cards = std::move(gzc);
  s.CategoryNames = EntryNames(s.ListEntries);
  s.DepartmentNames = EntryNames(s.GroupEntries);
  s.AssetTable.reserve(size_t(rows) + 1);
}

// Room for a row of each of `cards` cards after row 0, every row to be written whole by the builder, which
// then cuts the table to the rows it made.
AssetTableRow* roomForRows(AssetWindowState& s, int cards) {
  s.AssetTable.resize(size_t(std::max(cards, 0)) + 1);
  return s.AssetTable.data();
}

// The tables take the cards in blocks of up to Block cards, each in two passes: the first takes every card's
// fields and sorts out the cards whose life is not used up, which need the long chain of the formulas; the
// second works them out. So no branch between the two kinds is to be guessed (in a month's cards either kind
// is about as likely), and neither pass calls out. The first pass takes every card as common and tells once,
// at its end, whether all were (CommonCheck); a block with any other card, a rare one, is made again card by
// card (cardByItself), in card order. After such a block the next is made card by card at once, until a
// block has no rare card: so a file with many rare cards (other methods) is not taken twice.
constexpr int Block = 64;

// The first passes ask for the fields of the card Ahead cards on while they take one: the processor's own
// fetching does not keep up with the cards' steps, and the fields of a card can lie across two cache lines,
// which are asked for both. (A fetch past the last card is harmless: it never faults.)
constexpr int Ahead = 16;
[[gnu::always_inline]] inline void fetchAhead(const char* card) {
  const uintptr_t ahead = uintptr_t(card) + uintptr_t(Ahead * AssetCardRecord::Length);
  __builtin_prefetch(reinterpret_cast<const void*>(ahead + At::StartDate));
  __builtin_prefetch(reinterpret_cast<const void*>(ahead + At::AssetStatus));
}

// The fields of a card as stored, r·V and E, the months from its start month to the month in use: to be used
// only when the block's cards are all common.
struct CardFigures {
  double value, rate, residual;
  int life, e;
};
// Whether the cards of a block are all common: finite amounts, a start date in the month table and the
// common case of the formulas (decliningLifeIndex, E >= 0). The cards' figures are gathered by OR and sum
// without a test of each card: a day or a life index out of range sets a bit above the range in the OR,
// an E below 0 the sign, and a sum of r·V is finite only if every V and r is (it may also overflow, and
// then the block is only made the slow way).
class CommonCheck {
 public:
  void add(int64_t day, uint32_t lifeIndex, int e, double residual) {
    days_ |= uint64_t(day);
    lifeIndexes_ |= uint64_t(lifeIndex) + (LifeIndexes - (Lives - 1));
    elapsed_ |= e;
    residuals_ += residual;
  }
  bool allCommon() const {
    return days_ < uint64_t(asset_dates_detail::TableDays) && lifeIndexes_ < LifeIndexes && elapsed_ >= 0 &&
           residuals_ - residuals_ == 0;
  }

 private:
  static constexpr int Lives = depreciation_detail::DecliningPowers::Lives;
  // The life indexes 0 .. Lives - 2 moved to the top of 0 .. LifeIndexes - 1.
  static constexpr uint64_t LifeIndexes = std::bit_ceil(uint64_t(Lives - 1));
  uint64_t days_ = 0, lifeIndexes_ = 0;
  int elapsed_ = 0;
  double residuals_ = 0;
};
[[gnu::always_inline]] inline CardFigures figuresOf(const char* card, int monthInUse, CommonCheck& check) {
  double value, rate, startDate;
  std::memcpy(&value, card + At::OriginalValue, 8);
  std::memcpy(&rate, card + At::ResidualRate, 8);
  std::memcpy(&startDate, card + At::StartDate, 8);
  uint32_t methodAndLife;
  static_assert(At::LifeYears == At::DepreciationMethod + 2);
  std::memcpy(&methodAndLife, card + At::DepreciationMethod, 4);
  const int64_t day = asset_dates_detail::truncatedDays(startDate);
  const int e = monthInUse - monthNumberOfDay(day);
  const double residual = value * rate;
  check.add(day, depreciation_detail::decliningLifeIndex(methodAndLife), e, residual);
  return {value, rate, residual, int(int16_t(methodAndLife >> 16)), e};
}

// How the card in record k is damaged: an amount or date that is not a finite number reads as 0 where it is
// used; a start date that is no finite number or lies in a month after the month in use (which the card
// refuses) gives no depreciation at all. Either is noted with its record for the window's message.
enum class Damage { None, Amount, StartDate };
Damage damageOf(const char* card, int k, int monthInUse) {
  const double start = codec::getStoredDouble(card + At::StartDate);
  const Damage damage = !std::isfinite(start) || monthNumberOf(start) > monthInUse ? Damage::StartDate
                        : hasDamagedAmount<AssetCardRecord>(card)                  ? Damage::Amount
                                                                                   : Damage::None;
  if (damage != Damage::None) noteDamagedRecord(files().path(GZC_FILE), k);
  return damage;
}

// True when one of the cards of a block has a damaged amount or date: the block is then made card by card.
bool damageIn(const FixedRecords<AssetCardRecord>& cards, int first, int end) {
  return first < end && hasDamagedAmounts<AssetCardRecord>(cards[first], end - first);
}

// A card by itself, as the cards of a block with a rare card are made: V, r, the amounts (this month's when
// `month`), whether the card is common and whether it is damaged (damageOf). A common card by the quick
// formulas, any other by the formulas, its amounts read as damage reads (codec::getDouble); the same results
// either way. A card with a damaged start date keeps its value and rate and depreciates nothing. A damaged
// card stays listed where its amounts would list it, and its damage reaches no total.
struct SingleCard {
  double value, rate;
  DepreciationAmounts amounts;
  bool common, damaged;
};
[[gnu::noinline]] SingleCard cardByItself(const char* card, int k, int monthInUse, bool month,
                                          const depreciation_detail::DecliningPowers& powers) {
  const Damage damage = damageOf(card, k, monthInUse);
  if (damage == Damage::StartDate)
    return {codec::getDouble(card + At::OriginalValue), codec::getDouble(card + At::ResidualRate), {}, false, true};
  CommonCheck check;
  const CardFigures f = figuresOf(card, monthInUse, check);
  if (check.allCommon()) {
    DepreciationAmounts a;
    a.lifeUsedUp = f.e > 12 * f.life;
    const int status = codec::getInt(card + At::AssetStatus);
    if (!a.lifeUsedUp) {
      if (month)
        decliningWithinLife<true>(f.value, f.residual, f.life, status, f.e, powers, a);
      else
        decliningWithinLife<false>(f.value, f.residual, f.life, status, f.e, powers, a);
    }
    return {f.value, f.rate, a, true, false};
  }
  DepreciationBasis b;
  b.value = codec::getDouble(card + At::OriginalValue);
  b.residualRate = codec::getDouble(card + At::ResidualRate);
  b.life = codec::getInt(card + At::LifeYears);
  b.method = codec::getInt(card + At::DepreciationMethod);
  b.status = codec::getInt(card + At::AssetStatus);
  const int e = monthInUse - monthNumberOf(codec::getDouble(card + At::StartDate));
  return {b.value, b.residualRate, depreciation_detail::amountsAt(b, e, month), false, damage != Damage::None};
}

// A common card of a block whose life is not used up, for the second pass: its table row or record, E and
// the fields the pass takes (the status and the group number where a table needs them), so that the pass
// does not go back to the cards.
struct NotedCard {
  double value, residual;
  int at, life, e;
  int16_t status, group;
};
// The amounts of a noted card (this month's when `Month`).
template <bool Month>
[[gnu::always_inline]] inline DepreciationAmounts notedAmounts(const NotedCard& c,
                                                               const depreciation_detail::DecliningPowers& powers) {
  DepreciationAmounts a;
  decliningWithinLife<Month>(c.value, c.residual, c.life, c.status, c.e, powers, a);
  return a;
}

// The list and the registers (of the cards whose field at `groupAt` is `groupNo` when `OneGroup`, or of all),
// with the accumulated amount and the net value of each card and the three totals. A block's rows are first
// made as if every card's life were used up (V - r·V), noting the cards whose life is not; their accumulated
// amounts are then worked out, and the block's rows go into the totals.
template <bool OneGroup>
[[gnu::always_inline]] inline void buildListed(AssetWindowState& s, int cardSlots, int year, int month, int groupAt,
                                               int groupNo) {
  const FixedRecords<AssetCardRecord> cards(s.Cards);
  const int monthInUse = 12 * year + month;
  const depreciation_detail::DecliningPowers& powers = depreciation_detail::decliningPowers();
  AssetTableRow* const rows = roomForRows(s, cardSlots);
  std::array<NotedCard, Block> live;
  double value = 0, accumulated = 0, net = 0;
  int made = 1;
  bool quick = true;
  for (int k = 1; k <= cardSlots;) {
    const int first = k, end = std::min(k + Block, cardSlots + 1), blockRows = made;
    const double blockValue = value;
    CommonCheck check;
    int lives = 0;
    if (!quick) k = end;
    for (; k < end; ++k) {
      const char* card = cards[k];
      fetchAhead(card);
      if (OneGroup && codec::getInt(card + groupAt) != groupNo) continue;
      const CardFigures f = figuresOf(card, monthInUse, check);
      const double usedUp = f.value - f.residual;
      rows[made] = {.Accumulated = usedUp, .MonthDepreciation = f.value - usedUp, .RecordNo = k, .TextsNo = 0};
      value += RoundToCents(f.value);
      // Noted, and counted when its life is not used up (without a branch: a card not counted is written over
      // by the next).
      live[size_t(lives)] = {f.value, f.residual, made++, f.life, f.e, 0, 0};
      lives += f.e <= 12 * f.life ? 1 : 0;
    }
    if (quick && check.allCommon() && !damageIn(cards, first, end)) [[likely]] {
      for (int i = 0; i < lives; ++i) {
        const NotedCard& c = live[size_t(i)];
        AssetTableRow& row = rows[c.at];
        const DepreciationAmounts a = notedAmounts<false>(c, powers);
        row.Accumulated = a.accumulated;
        row.MonthDepreciation = c.value - a.accumulated;
      }
    } else {
      made = blockRows;
      value = blockValue;
      quick = true;
      for (int j = first; j < end; ++j) {
        const char* card = cards[j];
        if (OneGroup && codec::getInt(card + groupAt) != groupNo) continue;
        const SingleCard c = cardByItself(card, j, monthInUse, false, powers);
        quick = quick && c.common;
        const double rowAccumulated = c.amounts.lifeUsedUp ? c.value - c.value * c.rate : c.amounts.accumulated;
        rows[made++] = {.Accumulated = rowAccumulated, .MonthDepreciation = c.value - rowAccumulated, .RecordNo = j,
                        .TextsNo = 0};
        value += RoundToCents(c.value);
      }
    }
    for (int r = blockRows; r < made; ++r) {
      accumulated += RoundToCents(rows[r].Accumulated);
      net += RoundToCents(rows[r].MonthDepreciation);
    }
  }
  s.AssetTable.resize(size_t(made));
  s.TotalOriginalValue = value;
  s.TotalAccumulated = accumulated;
  s.TotalMonthDepreciation = net;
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

TABLE_BUILD void buildAssetList(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month) {
  beginTable(s, std::move(gzc), cardSlots);
  buildListed<false>(s, cardSlots, year, month, 0, 0);
  s.AssetTableCount = cardSlots + 1;
}

TABLE_BUILD void buildDepreciationTable(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month,
                                        DepreciationTable table) {
  beginTable(s, std::move(gzc), cardSlots);
  const FixedRecords<AssetCardRecord> cards(s.Cards);
  const int monthInUse = 12 * year + month;
  const depreciation_detail::DecliningPowers& powers = depreciation_detail::decliningPowers();
  AssetTableRow* const rows = roomForRows(s, cardSlots);
  double value = 0, accumulated = 0, third = 0;
  int made = 1;
  auto add = [&](int k, double v, double rowAccumulated, double rowThird) {
    rows[made++] = {.Accumulated = rowAccumulated, .MonthDepreciation = rowThird, .RecordNo = k, .TextsNo = 0};
    value += RoundToCents(v);
    accumulated += RoundToCents(rowAccumulated);
    third += RoundToCents(rowThird);
  };
  if (table == DepreciationTable::FullyDepreciated) {
    for (int k = 1; k <= cardSlots; ++k) {
      const char* card = cards[k];
      if (damageOf(card, k, monthInUse) == Damage::StartDate) continue;  // no life to have used up
      const double v = codec::getDouble(card + At::OriginalValue);
      const int e = monthInUse - monthNumberOf(codec::getDouble(card + At::StartDate));
      if (e <= 12 * codec::getInt(card + At::LifeYears) || IsZeroAmount(v)) continue;
      const double usedUp = v - codec::getDouble(card + At::ResidualRate) * v;
      add(k, v, usedUp, v - usedUp);
    }
  } else {
    // The cards whose life is not used up, with their amounts unless the accumulated one is zero to the cent
    // (a card whose life is used up has none).
    std::array<NotedCard, Block> live;
    bool quick = true;
    for (int k = 1; k <= cardSlots;) {
      const int first = k, end = std::min(k + Block, cardSlots + 1);
      CommonCheck check;
      int lives = 0;
      if (!quick) k = end;
      for (; k < end; ++k) {
        fetchAhead(cards[k]);
        const CardFigures f = figuresOf(cards[k], monthInUse, check);
        live[size_t(lives)] = {f.value, f.residual, k, f.life, f.e, codec::getInt(cards[k] + At::AssetStatus), 0};
        lives += f.e <= 12 * f.life ? 1 : 0;
      }
      if (quick && check.allCommon() && !damageIn(cards, first, end)) [[likely]] {
        for (int i = 0; i < lives; ++i) {
          const NotedCard& c = live[size_t(i)];
          const DepreciationAmounts a = notedAmounts<true>(c, powers);
          if (!IsZeroAmount(a.accumulated)) add(c.at, c.value, a.accumulated, a.month);
        }
      } else {
        quick = true;
        for (int j = first; j < end; ++j) {
          const SingleCard c = cardByItself(cards[j], j, monthInUse, true, powers);
          quick = quick && c.common;
          if (!IsZeroAmount(c.amounts.accumulated) || (c.damaged && !c.amounts.lifeUsedUp))
            add(j, c.value, c.amounts.accumulated, c.amounts.month);
        }
      }
    }
  }
  s.AssetTable.resize(size_t(made));
  s.TotalOriginalValue = value;
  s.TotalAccumulated = accumulated;
  s.TotalMonthDepreciation = third;
  s.AssetTableCount = made;
}

TABLE_BUILD void buildGroupedTable(AssetWindowState& s, const RecordBytes& gzc, int cardSlots,
                                   const EntryList& groups, Grouping grouping, int year, int month) {
  Globals& g = G();
  const int m = groups.size(), n = m + 1;
  // The group rows' amounts go into the work tables, which take every row of a list however long.
  for (std::vector<double>* t : {&g.AmountTable1, &g.AmountTable2, &g.AmountTable3, &g.AmountTable4})
    if (int(t->size()) <= n) t->resize(size_t(n) + 1);
  s.clearTable();
  // Blank rows, written by a plain loop (a fill with a row to copy costs a stalled store and load a row).
  s.AssetTable.resize(size_t(n) + 1);
  for (AssetTableRow& row : s.AssetTable) row = AssetTableRow{};
  // The group row of each number: the first entry with a number holds it, "其他" any other number.
  std::array<int, 100> rowOf;
  rowOf.fill(n);
  s.setCodes(s.trimmedNames(groups.Names));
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
  // A damaged card counts its value as the depreciation table lists it.
  auto addToGroup = [&](int number, double v, const DepreciationAmounts& a, bool damaged = false) {
    RowSums& sum = sums[size_t(unsigned(number - 1) < 99u ? rowOf[size_t(number)] : n)];
    sum.accumulated += a.accumulated;
    if (!IsZeroAmount(a.accumulated) || damaged) sum.value += v;
    sum.month += a.month;
  };
  double usedUpValue = s.FullyDepreciatedValue, usedUpResidual = s.FullyDepreciatedResidual;
  std::array<NotedCard, Block> live;
  bool quick = true;
  for (int k = 1; k <= cardSlots;) {
    const int first = k, end = std::min(k + Block, cardSlots + 1);
    const double blockUsedUpValue = usedUpValue, blockUsedUpResidual = usedUpResidual;
    CommonCheck check;
    int lives = 0;
    if (!quick) k = end;
    for (; k < end; ++k) {
      fetchAhead(cards[k]);
      const CardFigures f = figuresOf(cards[k], monthInUse, check);
      // A card whose life is used up goes into the sums apart (adding 0 for the others leaves them as they
      // are: a sum that starts at 0 is never -0), the others are noted.
      const bool usedUp = f.e > 12 * f.life;
      const double times = usedUp ? 1.0 : 0.0;
      usedUpValue += f.value * times;
      usedUpResidual += f.residual * times;
      live[size_t(lives)] = {f.value,
                             f.residual,
                             k,
                             f.life,
                             f.e,
                             codec::getInt(cards[k] + At::AssetStatus),
                             codec::getInt(cards[k] + groupAt)};
      lives += usedUp ? 0 : 1;
    }
    if (quick && check.allCommon() && !damageIn(cards, first, end)) [[likely]] {
      for (int i = 0; i < lives; ++i) {
        const NotedCard& c = live[size_t(i)];
        addToGroup(c.group, c.value, notedAmounts<true>(c, powers));
      }
    } else {
      usedUpValue = blockUsedUpValue;
      usedUpResidual = blockUsedUpResidual;
      quick = true;
      for (int j = first; j < end; ++j) {
        const SingleCard c = cardByItself(cards[j], j, monthInUse, true, powers);
        quick = quick && c.common;
        if (c.amounts.lifeUsedUp) {
          usedUpValue += c.value;
          usedUpResidual += c.rate * c.value;
        } else {
          addToGroup(codec::getInt(cards[j] + groupAt), c.value, c.amounts, c.damaged);
        }
      }
    }
  }
  s.FullyDepreciatedValue = usedUpValue;
  s.FullyDepreciatedResidual = usedUpResidual;
  // The totals summed in locals (a sum kept in the state would be stored and loaded again every row), each row
  // as it is shown: to the cent.
  double value = s.TotalOriginalValue, accumulated = s.TotalAccumulated, thisMonth = s.TotalGroupMonthDepreciation,
         net = s.TotalNetValue;
  for (int i = 1; i <= n; ++i) {
    const RowSums& sum = sums[size_t(i)];
    g.AmountTable1[size_t(i)] = sum.value;
    g.AmountTable2[size_t(i)] = sum.accumulated;
    g.AmountTable3[size_t(i)] = sum.month;
    const double rowNet = sum.value - sum.accumulated;
    g.AmountTable4[size_t(i)] = rowNet;
    value += RoundToCents(sum.value);
    accumulated += RoundToCents(sum.accumulated);
    thisMonth += RoundToCents(sum.month);
    net += RoundToCents(rowNet);
  }
  s.TotalOriginalValue = value;
  s.TotalAccumulated = accumulated;
  s.TotalGroupMonthDepreciation = thisMonth;
  s.TotalNetValue = net;
  s.AssetTableCount = n;
}

TABLE_BUILD void buildRegister(AssetWindowState& s, RecordBytes gzc, int cardSlots, std::optional<int> groupNo,
                               Grouping grouping, int year, int month) {
  beginTable(s, std::move(gzc), cardSlots);
  const int groupAt = grouping == Grouping::ByDepartment ? At::AssetDepartment : At::AssetCategory;
  if (groupNo)
    buildListed<true>(s, cardSlots, year, month, groupAt, *groupNo);
  else
    buildListed<false>(s, cardSlots, year, month, 0, 0);
  s.RegisterCount = s.AssetTableCount = int(s.AssetTable.size());
}
