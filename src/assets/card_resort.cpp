#include "assets/card_resort.h"

#include <algorithm>
#include <cstring>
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

// A deleted card: its code blank.
bool deletedCard(const RecordBytes& gzc, int k) { return gzc.isBlank(k, At::AssetCode, 18); }

}  // namespace

int resortCardFile() {
  Globals& g = G();
  constexpr int Length = AssetCardRecord::Length, CodeWidth = 18;
  const int cardSlots = std::max(g.AssetRecordCount - 1, 0);
  const int listRecords = std::max({g.AssetCategoryCount - 1, g.AssetDepartmentCount - 1, 0});
  const RecordBytes old = RecordBytes::read(GZC_FILE, std::max(cardSlots, listRecords));

  // The kept cards by their sort keys (stable: equal codes keep their order); a deleted card is dropped.
  struct Slot {
    QString key;
    int record;
  };
  std::vector<Slot> cards;
  cards.reserve(size_t(cardSlots));
  for (int k = 1; k <= cardSlots; ++k)
    if (!deletedCard(old, k))
      cards.push_back({assetSortKey(Trim(old.text(k, At::AssetCode, CodeWidth))), k});
  std::stable_sort(cards.begin(), cards.end(), [](const Slot& a, const Slot& b) { return a.key < b.key; });

  // Record j takes the card part of the j-th kept card and keeps its own tail (the list entries); the records
  // after the kept cards keep their tails under blank card parts.
  const int kept = int(cards.size());
  const int records = std::max(kept, listRecords);
  QByteArray out = old.bytes().left(qsizetype(records) * Length);
  for (int j = 1; j <= kept; ++j)
    std::memcpy(out.data() + qsizetype(j - 1) * Length, old.record(cards[size_t(j - 1)].record), At::CardEnd);
  for (int j = kept + 1; j <= records; ++j) {
    QByteArray record = out.mid(qsizetype(j - 1) * Length, Length);
    blankCardPart(record);
    out.replace(qsizetype(j - 1) * Length, Length, record);
  }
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

bool holdsDeletedCard() {
  const RecordBytes gzc = RecordBytes::read(GZC_FILE, std::max(G().AssetRecordCount - 1, 0));
  for (int k = 1; k <= gzc.count(); ++k)
    if (deletedCard(gzc, k)) return true;
  return false;
}

void writeCard(int recordNo, const QByteArray& record) {
  WriteJournal journal;
  files().write(GZC_FILE, recordNo, record);
  journal.keep();
}

void deleteCard(int recordNo) {
  QByteArray record = files().read(GZC_FILE, recordNo);
  blankCardPart(record);
  writeCard(recordNo, record);
}
