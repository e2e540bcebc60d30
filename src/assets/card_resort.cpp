#include "assets/card_resort.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_cards.h"
#include "common/numbers.h"
#include "platform/write_journal.h"
#include "store/asset_card_record.h"
#include "store/asset_period_record.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/twin_file.h"

namespace {

using At = AssetCardRecord::At;
constexpr int CodeWidth = 18;

// The sort keys of the stored codes (assetSortKey of the trimmed code), kept while the file is sorted, each
// character as two bytes, high byte first: keys then compare by their bytes as texts by their characters'
// Unicode values. A code of single-byte characters only, as nearly every code is, is its own bytes as
// characters: its key is made without a text; any other code goes through assetSortKey.
class SortKeys {
 public:
  explicit SortKeys(int cards) { plain_.reserve(size_t(cards) * 2 * CodeWidth); }

  std::string_view of(const RecordBytes& file, int k) {
    const char* p = file.record(k) + At::AssetCode;
    bool plain = true;
    for (int i = 0; i < CodeWidth; ++i) plain &= static_cast<unsigned char>(p[i]) < 0x80;
    if (!plain) {
      const QString key = assetSortKey(Trim(file.text(k, At::AssetCode, CodeWidth)));
      std::string& bytes = others_.emplace_back();
      for (QChar c : key) {
        bytes.push_back(char(c.unicode() >> 8));
        bytes.push_back(char(c.unicode() & 0xFF));
      }
      return bytes;
    }
    int first = 0, end = CodeWidth;
    while (first < end && p[first] == ' ') ++first;
    while (end > first && p[end - 1] == ' ') --end;
    const int size = std::max(end - first, AssetSortKeyColumns);  // padded, one column a character
    const size_t at = plain_.size();
    plain_.resize(at + 2 * size_t(size));
    char* key = plain_.data() + at;
    for (int i = 0; i < size; ++i) {
      key[2 * i] = 0;
      key[2 * i + 1] = first + i < end ? p[first + i] : ' ';
    }
    return {key, 2 * size_t(size)};
  }

 private:
  std::vector<char> plain_;  // reserved for every card, so that no key moves
  std::deque<std::string> others_;
};

}  // namespace

int resortCardFile() {
  Globals& g = G();
  constexpr int Length = AssetCardRecord::Length;
  const int cardSlots = std::max(g.AssetRecordCount - 1, 0);
  const int listRecords = std::max({g.AssetCategoryCount - 1, g.AssetDepartmentCount - 1, 0});
  RecordBytes old = RecordBytes::read(GZC_FILE, std::max(cardSlots, listRecords));

  struct Slot {
    std::string_view key;
    int record;
  };
  std::vector<Slot> cards;
  cards.reserve(size_t(cardSlots));
  SortKeys keys(cardSlots);
  for (int k = 1; k <= cardSlots; ++k) {
    if (old.isBlank(k, At::AssetCode, CodeWidth)) continue;  // a deleted card is dropped
    cards.push_back({keys.of(old, k), k});
  }
  std::stable_sort(cards.begin(), cards.end(), [](const Slot& a, const Slot& b) { return a.key < b.key; });

  // Record j takes the card part of its card and keeps the tail (the list entries) of record j, moved in place
  // along the cycles of the order: source[j] is the record whose card part goes to record j. The slots after
  // the kept cards take the deleted cards, blanked next.
  const int kept = int(cards.size());
  const int records = std::max(kept, listRecords);
  std::vector<int> source(size_t(cardSlots) + 1);
  {
    std::vector<char> taken(size_t(cardSlots) + 1);
    for (int j = 1; j <= kept; ++j) taken[size_t(source[size_t(j)] = cards[size_t(j - 1)].record)] = 1;
    int j = kept;
    for (int k = 1; k <= cardSlots; ++k)
      if (!taken[size_t(k)]) source[size_t(++j)] = k;
  }
  QByteArray out = std::move(old.bytes());
  char* const base = out.data();
  const auto cardOf = [base](int k) { return base + qsizetype(k - 1) * Length; };
  char held[At::CardEnd];
  for (int start = 1; start <= cardSlots; ++start) {
    if (source[size_t(start)] == start) continue;
    std::memcpy(held, cardOf(start), sizeof held);
    int j = start;
    while (source[size_t(j)] != start) {
      const int from = source[size_t(j)];
      std::memcpy(cardOf(j), cardOf(from), sizeof held);
      source[size_t(j)] = j;
      j = from;
    }
    std::memcpy(cardOf(j), held, sizeof held);
    source[size_t(j)] = j;
  }
  for (int j = kept + 1; j <= records; ++j) {
    QByteArray blank(cardOf(j), Length);
    blankCardPart(blank);
    std::memcpy(cardOf(j), blank.constData(), size_t(Length));
  }
  out.truncate(qsizetype(records) * Length);
  // The file, then its count; a count that cannot be stored puts the file back.
  WriteJournal journal;
  replaceOpenFile(GZC_FILE, out, monthFilePath(QStringLiteral("GZCB"), g.FixedAssetYear, g.FixedAssetMonth));
  const int count = kept + 1;
  QByteArray period = files().read(GZFY_FILE, g.FixedAssetPeriodIndex);
  codec::setInt(period, AssetPeriodRecord::At::AssetRecordCount, ClampToInt16(count));
  files().write(GZFY_FILE, g.FixedAssetPeriodIndex, period);
  journal.keep();
  g.AssetRecordCount = count;
  return count;
}
