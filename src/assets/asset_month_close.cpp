#include "assets/asset_month_close.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_cards.h"
#include "common/numbers.h"
#include "platform/record_file.h"
#include "store/asset_card_record.h"
#include "store/asset_month.h"
#include "store/asset_period_record.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/twin_file.h"

std::function<void(int step)> assetCloseStepHook;

namespace {

void step(int n) {
  if (assetCloseStepHook) assetCloseStepHook(n);
}

void closeMonth() {
  Globals& g = G();
  const int nextYear = g.FixedAssetMonth >= 12 ? g.FixedAssetYear + 1 : g.FixedAssetYear;
  const int nextMonth = g.FixedAssetMonth >= 12 ? 1 : g.FixedAssetMonth + 1;

  // The records that hold a card slot or a list entry, as far as the file holds them (a last record cut short
  // as far as it is whole); a damaged amount is carried as 0, a damaged date as it is, so that the next month
  // names the card again instead of taking it as started in 1899.
  const int wanted = std::max({g.AssetRecordCount, g.AssetCategoryCount, g.AssetDepartmentCount}) - 1;
  files().requireOpen(GZC_FILE);  // a month whose cards cannot be read is not closed
  RecordFile& gzc = files().file(GZC_FILE);
  const int n = std::min(wanted, gzc.recordsBegun());
  QByteArray records = n > 0 ? gzc.readRange(1, n) : QByteArray();
  for (int k = 1; k <= n; ++k) {
    const qsizetype card = qsizetype(k - 1) * AssetCardRecord::Length;
    if (!cardHasDamage(records.constData() + card)) continue;
    noteDamagedRecord(gzc.path(), k);
    for (int at : AssetCardRecord::AmountFields)
      if (at != AssetCardRecord::At::BuildDate && at != AssetCardRecord::At::StartDate &&
          !std::isfinite(codec::getStoredDouble(records.constData() + card + at)))
        codec::setDouble(records, int(card + at), 0.0);
  }

  // The period list with the new month's record, and record 1 naming it as the latest month; no other byte
  // changes.
  const int next = g.FixedAssetPeriodIndex + 1;
  using P = AssetPeriodRecord;
  RecordBytes list = RecordBytes::read(GZFY_FILE, std::max(files().file(GZFY_FILE).recordsBegun(), next));
  list.setInteger(next, P::At::PeriodYear, ClampToInt16(nextYear));
  list.setInteger(next, P::At::PeriodMonth, ClampToInt16(nextMonth));
  list.setInteger(next, P::At::AssetCategoryCount, ClampToInt16(g.AssetCategoryCount));
  list.setInteger(next, P::At::AssetDepartmentCount, ClampToInt16(g.AssetDepartmentCount));
  list.setInteger(next, P::At::AssetRecordCount, ClampToInt16(g.AssetRecordCount));
  list.setInteger(1, P::At::FixedAssetPeriodCount, ClampToInt16(next));

  // The next month's card file and the new list beside the data; the rename of the list names the month.
  const QString listTwin = twinPathOf(files().path(GZFY_FILE));
  NewFiles written;
  written.create(monthFilePath("GZC", nextYear, nextMonth), AssetCardRecord::Length, records);
  written.createTwinOf(files().path(GZFY_FILE), P::Length, list.bytes());
  written.flushAndClose();
  step(1);
  renameTwinOver(GZFY_FILE, listTwin);
  written.keep();
  step(2);

  files().close(GZC_FILE);
  g.FixedAssetPeriodCount = next;
  openFixedAssetMonth(next);
}

}  // namespace

void runAssetMonthClose() { closeMonth(); }
