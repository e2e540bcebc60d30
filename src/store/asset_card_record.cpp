#include "store/asset_card_record.h"

#include "store/counts.h"


AssetCardRecord AssetCardRecord::decode(const QByteArray& bytes) {
  AssetCardRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.AssetCode = codec::getText(b, 0, 18);
  r.AssetName = codec::getText(b, 18, 20);
  r.AssetModel = codec::getText(b, 58, 20);
  r.AssetCategory = codec::getInt(b, 78);
  r.AssetUnit = codec::getText(b, 80, 6);
  r.AssetQuantity = codec::getDouble(b, 86);
  r.BuildDate = codec::getDouble(b, 94);
  r.StartDate = codec::getDouble(b, 102);
  r.OriginalValue = codec::getDouble(b, 110);
  r.DepreciationMethod = codec::getInt(b, 118);
  r.LifeYears = codec::getInt(b, 120);
  r.ResidualRate = codec::getDouble(b, 122);
  r.AssetDepartment = codec::getInt(b, 130);
  r.AssetStatus = codec::getInt(b, 132);
  r.AssetNotes = codec::getText(b, 134, 50);
  r.CategoryListNo = codec::getInt(b, 194);
  r.CategoryListName = codec::getText(b, 196, 20);
  r.DepartmentListNo = codec::getInt(b, 218);
  r.DepartmentListName = codec::getText(b, 220, 20);
  return r;
}

QByteArray AssetCardRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::keepOrSetText(b, 0, 18, AssetCode);
  codec::keepOrSetText(b, 18, 20, AssetName);
  codec::keepOrSetText(b, 58, 20, AssetModel);
  codec::setInt(b, 78, clamp16(AssetCategory));
  codec::keepOrSetText(b, 80, 6, AssetUnit);
  codec::keepOrSetDouble(b, 86, AssetQuantity);
  codec::keepDamagedOrSetDouble(b, 94, BuildDate);
  codec::keepDamagedOrSetDouble(b, 102, StartDate);
  codec::keepOrSetDouble(b, 110, OriginalValue);
  codec::setInt(b, 118, clamp16(DepreciationMethod));
  codec::setInt(b, 120, clamp16(LifeYears));
  codec::keepOrSetDouble(b, 122, ResidualRate);
  codec::setInt(b, 130, clamp16(AssetDepartment));
  codec::setInt(b, 132, clamp16(AssetStatus));
  codec::keepOrSetText(b, 134, 50, AssetNotes);
  codec::setInt(b, 194, clamp16(CategoryListNo));
  codec::keepOrSetText(b, 196, 20, CategoryListName);
  codec::setInt(b, 218, clamp16(DepartmentListNo));
  codec::keepOrSetText(b, 220, 20, DepartmentListName);
  return b;
}
