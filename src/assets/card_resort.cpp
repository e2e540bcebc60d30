#include "assets/card_resort.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets/asset_cards.h"
#include "common/numbers.h"
#include "store/asset_card_record.h"
#include "store/asset_period_record.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/twin_file.h"

int resortCardFile() {
  Globals& g = G();
  using At = AssetCardRecord::At;
  constexpr int Length = AssetCardRecord::Length;
  const int cardSlots = std::max(g.AssetRecordCount - 1, 0);
  const int listRecords = std::max({g.AssetCategoryCount - 1, g.AssetDepartmentCount - 1, 0});
  const RecordBytes old = RecordBytes::read(GZC_FILE, std::max(cardSlots, listRecords));

  struct Slot {
    QString key;
    int record;
  };
  std::vector<Slot> cards;
  cards.reserve(size_t(cardSlots));
  for (int k = 1; k <= cardSlots; ++k) {
    if (old.isBlank(k, At::AssetCode, 18)) continue;  // a deleted card is dropped
    cards.push_back({assetSortKey(Trim(old.text(k, At::AssetCode, 18))), k});
  }
  std::stable_sort(cards.begin(), cards.end(), [](const Slot& a, const Slot& b) { return a.key < b.key; });

  // Record j takes the card part of its card and keeps the tail (the list entries) of old record j.
  const int kept = int(cards.size());
  const int records = std::max(kept, listRecords);
  QByteArray out;
  out.reserve(qsizetype(records) * Length);
  for (int j = 1; j <= records; ++j) {
    QByteArray record = old.recordBytes(j);
    if (j <= kept) {
      std::memcpy(record.data(), old.record(cards[size_t(j - 1)].record), size_t(At::CardEnd));
    } else {
      blankCardPart(record);
    }
    out += record;
  }
  replaceOpenFile(GZC_FILE, out, monthFilePath(QStringLiteral("GZCB"), g.FixedAssetYear, g.FixedAssetMonth));

  const int count = kept + 1;
  QByteArray period = files().read(GZFY_FILE, g.FixedAssetPeriodIndex);
  codec::setInt(period, AssetPeriodRecord::At::AssetRecordCount, ClampToInt16(count));
  files().write(GZFY_FILE, g.FixedAssetPeriodIndex, period);
  g.AssetRecordCount = count;
  return count;
}
