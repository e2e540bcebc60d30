#include "store/asset_period_record.h"

#include "store/counts.h"

AssetPeriodRecord AssetPeriodRecord::decode(const QByteArray& bytes) {
  AssetPeriodRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.PeriodYear = codec::getInt(b, 0);
  r.PeriodMonth = codec::getInt(b, 2);
  r.FixedAssetPeriodCount = codec::getInt(b, 6);
  r.AdminPassword = codec::getText(b, 10, 6);
  r.AssetCategoryCount = codec::getInt(b, 92);
  r.AssetDepartmentCount = codec::getInt(b, 94);
  r.AssetRecordCount = codec::getInt(b, 96);
  return r;
}

QByteArray AssetPeriodRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, 0, clamp16(PeriodYear));
  codec::setInt(b, 2, clamp16(PeriodMonth));
  codec::setInt(b, 6, clamp16(FixedAssetPeriodCount));
  codec::keepOrSetText(b, 10, 6, AdminPassword);
  codec::setInt(b, 92, clamp16(AssetCategoryCount));
  codec::setInt(b, 94, clamp16(AssetDepartmentCount));
  codec::setInt(b, 96, clamp16(AssetRecordCount));
  return b;
}
