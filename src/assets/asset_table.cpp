#include "assets/asset_table.h"

#include "assets/asset_cards.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/asset_card_record.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

#include <QHash>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace {

using At = AssetCardRecord::At;

// The code field of the card without its outer blanks (a blank is never part of a double-byte character, so
// the code is decoded already cut).
std::string_view cardCodeBytes(const char* card) {
  const char* p = card + At::AssetCode;
  int first = 0, end = 18;
  while (first < end && p[first] == ' ') ++first;
  while (end > first && p[end - 1] == ' ') --end;
  return {p + first, size_t(end - first)};
}

}  // namespace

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

// The half-width places of a text without its padding: a character past ASCII is a double-byte one in the
// card file.
int places(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
  int n = 0;
  for (qsizetype i = 0; i < end; ++i) n += text[i].unicode() < 0x80 ? 1 : 2;
  return n;
}

// The half-width places of a stored text without its padding, and of its first `characters` characters.
int storedPlaces(const char* field, int width, int characters = 1 << 30) {
  const auto unpadded = [field](int end) {
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
    return end;
  };
  const int whole = unpadded(width);
  if (whole <= characters) return whole;  // no more characters than bytes
  int at = 0;
  for (int n = 0; n < characters && at < width; ++n) at += uchar(field[at]) >= 0x81 && at + 1 < width ? 2 : 1;
  return unpadded(at);
}

}  // namespace

AssetRowTexts widestTexts(const AssetWindowState& s, int rows) {
  // Code, name, model, category, quantity, method, department: the widest's places and its row.
  constexpr int Texts = 7;
  std::array<int, Texts> widest{}, rowOf{};
  widest.fill(-1);
  auto fieldsOf = [](AssetRowTexts& t) {
    return std::array<QString*, Texts>{&t.Code, &t.Name, &t.Model, &t.Category, &t.Quantity, &t.Method, &t.Department};
  };
  // The places of each list's names, each method's and each quantity counted once, not once a card.
  std::array<int, 100> categoryPlaces{}, departmentPlaces{}, methodPlaces{};
  for (int n = 1; n <= 99; ++n) {
    categoryPlaces[size_t(n)] = places(s.CategoryNames.of(n));
    departmentPlaces[size_t(n)] = places(s.DepartmentNames.of(n));
    methodPlaces[size_t(n)] = places(methodName(n));
  }
  const auto listed = [](const std::array<int, 100>& placesOf, int n) {
    return n >= 1 && n <= 99 ? placesOf[size_t(n)] : 0;
  };
  QHash<quint64, int> quantityPlaces;  // by the quantity's bits
  const auto quantityOf = [&](double quantity) {
    auto known = quantityPlaces.constFind(std::bit_cast<quint64>(quantity));
    if (known == quantityPlaces.cend())
      known = quantityPlaces.insert(std::bit_cast<quint64>(quantity), int(strNumber(quantity).size()));
    return *known;
  };
  for (int r = 1; r <= rows && r < int(s.AssetTable.size()); ++r) {
    const AssetTableRow& row = s.AssetTable[size_t(r)];
    std::array<int, Texts> width{};
    if (row.TextsNo != 0 || row.RecordNo < 1 || row.RecordNo > s.Cards.count()) {
      AssetRowTexts t = s.textsOf(r);
      const auto fields = fieldsOf(t);
      for (int f = 0; f < Texts; ++f) width[size_t(f)] = places(*fields[size_t(f)]);
    } else {
      const int k = row.RecordNo;
      const char* card = s.Cards.record(k);
      const std::string_view code = cardCodeBytes(card);
      const char unit = card[At::AssetUnit];  // the quantity's text ends with the unit's first character
      const int unitPlaces = unit == 0 ? 0 : uchar(unit) >= 0x81 ? 2 : 1;
      width = {int(code.size()),
               storedPlaces(card + At::AssetName, 20),
               storedPlaces(card + At::AssetModel, 20, 10),
               listed(categoryPlaces, s.Cards.integer(k, At::AssetCategory)),
               quantityOf(s.Cards.amount(k, At::AssetQuantity)) + unitPlaces,
               listed(methodPlaces, s.Cards.integer(k, At::DepreciationMethod)),
               listed(departmentPlaces, s.Cards.integer(k, At::AssetDepartment))};
    }
    for (int f = 0; f < Texts; ++f)
      if (width[size_t(f)] > widest[size_t(f)]) {
        widest[size_t(f)] = width[size_t(f)];
        rowOf[size_t(f)] = r;
      }
  }
  AssetRowTexts out;
  const auto outFields = fieldsOf(out);
  for (int f = 0; f < Texts; ++f) {
    const int r = rowOf[size_t(f)];
    if (r == 0) continue;
    AssetRowTexts t = s.textsOf(r);
    const AssetTableRow& row = s.AssetTable[size_t(r)];
    if (row.TextsNo == 0 && row.RecordNo >= 1 && row.RecordNo <= s.Cards.count())
      describeCard(t, s.Cards, row.RecordNo, s.CategoryNames, s.DepartmentNames);
    *outFields[size_t(f)] = *fieldsOf(t)[size_t(f)];
  }
  return out;
}

namespace {

// A new table over the card file's bytes, kept with it for the texts of the rows shown.
void beginTable(AssetWindowState& s, RecordBytes gzc, int rows) {
  s.clearTable();
  s.Cards = std::move(gzc);
  s.CategoryNames = EntryNames(s.ListEntries);
  s.DepartmentNames = EntryNames(s.GroupEntries);
  s.AssetTable.reserve(size_t(std::max(rows, 0)) + 1);
}

// How the card in record k is damaged: an amount or date that is not a finite number reads as 0 where it is
// used; a start date that is no finite number or lies in a month after the month in use (which the card
// refuses) gives no depreciation at all. Either is noted with its record for the window's message.
enum class Damage { None, Amount, StartDate };
Damage damageOf(const char* card, int k, int monthInUse) {
  const double start = codec::getStoredDouble(card + At::StartDate);
  const Damage damage = !std::isfinite(start) || monthNumberOf(start) > monthInUse ? Damage::StartDate
                        : cardHasDamage(card)                                   ? Damage::Amount
                                                                                   : Damage::None;
  if (damage != Damage::None) noteDamagedRecord(files().path(GZC_FILE), k);
  return damage;
}

// A card as the tables take it: V, r, its amounts in the month in use by the depreciation operations
// (monthDepreciation, accumulatedDepreciation), and whether it is damaged (damageOf). A card with a damaged start date keeps its value and rate and
// depreciates nothing. A damaged card stays listed where its amounts would list it, also when they are zero to
// the cent, and its damage reaches no total.
struct TableCard {
  double value, rate;
  DepreciationAmounts amounts;
  bool damaged;
};
TableCard tableCard(const char* card, int k, int year, int month) {
  const Damage damage = damageOf(card, k, 12 * year + month);
  DepreciationBasis b;
  b.value = codec::getDouble(card + At::OriginalValue);
  b.residualRate = codec::getDouble(card + At::ResidualRate);
  if (damage == Damage::StartDate) return {b.value, b.residualRate, {}, true};
  b.life = codec::getInt(card + At::LifeYears);
  b.method = codec::getInt(card + At::DepreciationMethod);
  b.status = codec::getInt(card + At::AssetStatus);
  yearMonthOf(codec::getDouble(card + At::StartDate), &b.startYear, &b.startMonth);
  b.year = year;
  b.month = month;
  return {b.value, b.residualRate, depreciationAmounts(b), damage != Damage::None};
}

// The list and the registers (of the cards whose field at `groupAt` is `groupNo`, or of all when there is no
// group), with the accumulated amount and the net value of each card, V - r·V once its life is used up, and
// the three totals of the rows as shown.
void buildListed(AssetWindowState& s, int cardSlots, int year, int month, int groupAt, std::optional<int> groupNo) {
  for (int k = 1; k <= cardSlots; ++k) {
    const char* card = s.Cards.record(k);
    if (groupNo && codec::getInt(card + groupAt) != *groupNo) continue;
    const TableCard c = tableCard(card, k, year, month);
    const double accumulated = c.amounts.lifeUsedUp ? c.value - c.value * c.rate : c.amounts.accumulated;
    s.AssetTable.push_back(
        {.Accumulated = accumulated, .NetValueOrMonthDepreciation = c.value - accumulated, .RecordNo = k});
    s.TotalOriginalValue += RoundToCents(c.value);
    s.TotalAccumulated += RoundToCents(accumulated);
    s.TotalMonthDepreciation += RoundToCents(c.value - accumulated);
  }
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
  buildListed(s, cardSlots, year, month, 0, std::nullopt);
  s.AssetTableCount = cardSlots + 1;
}

void buildDepreciationTable(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month,
                            DepreciationTable table) {
  beginTable(s, std::move(gzc), cardSlots);
  const int monthInUse = 12 * year + month;
  auto add = [&](int k, double v, double rowAccumulated, double rowThird) {
    s.AssetTable.push_back({.Accumulated = rowAccumulated, .NetValueOrMonthDepreciation = rowThird, .RecordNo = k});
    s.TotalOriginalValue += RoundToCents(v);
    s.TotalAccumulated += RoundToCents(rowAccumulated);
    s.TotalMonthDepreciation += RoundToCents(rowThird);
  };
  for (int k = 1; k <= cardSlots; ++k) {
    const char* card = s.Cards.record(k);
    if (table == DepreciationTable::FullyDepreciated) {
      if (damageOf(card, k, monthInUse) == Damage::StartDate) continue;  // no life to have used up
      const double v = codec::getDouble(card + At::OriginalValue);
      const int e = monthInUse - monthNumberOf(codec::getDouble(card + At::StartDate));
      if (e <= 12 * codec::getInt(card + At::LifeYears) || IsZeroAmount(v)) continue;
      const double usedUp = v - codec::getDouble(card + At::ResidualRate) * v;
      add(k, v, usedUp, v - usedUp);
    } else {
      // The cards whose accumulated amount is not zero to the cent, with this month's (a card whose life is
      // used up has none).
      const TableCard c = tableCard(card, k, year, month);
      if (!IsZeroAmount(c.amounts.accumulated) || (c.damaged && !c.amounts.lifeUsedUp))
        add(k, c.value, c.amounts.accumulated, c.amounts.month);
    }
  }
  s.AssetTableCount = int(s.AssetTable.size());
}

void buildGroupedTable(AssetWindowState& s, const RecordBytes& gzc, int cardSlots, const EntryList& groups,
                       Grouping grouping, int year, int month) {
  Globals& g = G();
  const int m = groups.size(), n = m + 1;
  // The group rows' amounts go into the work tables, which take every row of a list however long.
  for (std::vector<double>* t : {&g.AmountTable1, &g.AmountTable2, &g.AmountTable3, &g.AmountTable4})
    if (int(t->size()) <= n) t->resize(size_t(n) + 1);
  s.clearTable();
  s.AssetTable.resize(size_t(n) + 1);
  // The rows are named by the groups without their padding, then "其他" ("全部" when there is no group); a
  // card whose number no group has goes into that last row.
  for (int i = 1; i <= m; ++i) s.setTexts(i).Code = Trim(groups.Names[i - 1]);
  s.setTexts(n).Code = m == 0 ? QStringLiteral("全部") : QStringLiteral("其他");
  // The group row of each number 1 .. 99: the first entry with a number holds it.
  std::array<int, 100> rowOf;
  rowOf.fill(n);
  for (int i = m; i >= 1; --i) {
    const int number = groups.Numbers[i - 1];
    if (number >= 1 && number <= 99) rowOf[size_t(number)] = i;
  }

  const int groupAt = grouping == Grouping::ByDepartment ? At::AssetDepartment : At::AssetCategory;
  // The sums of the group rows. A card whose life is used up has no amounts and adds to no row: its value and
  // residual are summed apart for the paper.
  struct RowSums {
    double value = 0, accumulated = 0, month = 0;
  };
  std::vector<RowSums> sums(size_t(n) + 1);
  for (int k = 1; k <= cardSlots; ++k) {
    const char* card = gzc.record(k);
    const TableCard c = tableCard(card, k, year, month);
    if (c.amounts.lifeUsedUp) {
      s.FullyDepreciatedValue += c.value;
      s.FullyDepreciatedResidual += c.rate * c.value;
      continue;
    }
    const int number = codec::getInt(card + groupAt);
    RowSums& sum = sums[size_t(number >= 1 && number <= 99 ? rowOf[size_t(number)] : n)];
    sum.accumulated += c.amounts.accumulated;
    // A damaged card counts its value as the depreciation table lists it.
    if (!IsZeroAmount(c.amounts.accumulated) || c.damaged) sum.value += c.value;
    sum.month += c.amounts.month;
  }
  // The totals of the rows as they are shown: to the cent.
  for (int i = 1; i <= n; ++i) {
    const RowSums& sum = sums[size_t(i)];
    g.AmountTable1[size_t(i)] = sum.value;
    g.AmountTable2[size_t(i)] = sum.accumulated;
    g.AmountTable3[size_t(i)] = sum.month;
    const double rowNet = sum.value - sum.accumulated;
    g.AmountTable4[size_t(i)] = rowNet;
    s.TotalOriginalValue += RoundToCents(sum.value);
    s.TotalAccumulated += RoundToCents(sum.accumulated);
    s.TotalGroupMonthDepreciation += RoundToCents(sum.month);
    s.TotalNetValue += RoundToCents(rowNet);
  }
  s.AssetTableCount = n;
}

void buildRegister(AssetWindowState& s, RecordBytes gzc, int cardSlots, std::optional<int> groupNo, Grouping grouping,
                   int year, int month) {
  beginTable(s, std::move(gzc), cardSlots);
  const int groupAt = grouping == Grouping::ByDepartment ? At::AssetDepartment : At::AssetCategory;
  buildListed(s, cardSlots, year, month, groupAt, groupNo);
  s.RegisterCount = s.AssetTableCount = int(s.AssetTable.size());
}
