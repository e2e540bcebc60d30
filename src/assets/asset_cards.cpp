#include "assets/asset_cards.h"

#include <cmath>

#include "assets/asset_dates.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "platform/print_device.h"
#include "store/asset_card_record.h"
#include "store/record_bytes.h"

namespace {

using At = AssetCardRecord::At;

int doubleByteCount(const QString& text) {
  int k = 0;
  for (QChar c : text)
    if (c.unicode() >= 0x80) ++k;
  return k > 5 ? 6 : k;
}

}  // namespace

CardFields cardFieldsOf(const QByteArray& record) {
  const AssetCardRecord r = AssetCardRecord::decode(record);
  CardFields c;
  c.AssetCode = Trim(r.AssetCode);
  c.AssetName = Trim(r.AssetName);
  c.AssetModel = Trim(r.AssetModel);
  c.AssetUnit = Trim(r.AssetUnit);
  c.AssetNotes = Trim(r.AssetNotes);
  c.AssetCategory = r.AssetCategory;
  c.DepreciationMethod = r.DepreciationMethod;
  c.LifeYears = r.LifeYears;
  c.AssetDepartment = r.AssetDepartment;
  c.AssetStatus = r.AssetStatus;
  c.AssetQuantity = r.AssetQuantity;
  c.OriginalValue = r.OriginalValue;
  c.ResidualRate = r.ResidualRate;
  c.BuildDate = r.BuildDate;
  c.StartDate = r.StartDate;
  return c;
}

void putCardFields(QByteArray& record, const CardFields& c) {
  AssetCardRecord r = AssetCardRecord::decode(record);
  r.AssetCode = c.AssetCode;
  r.AssetName = c.AssetName;
  r.AssetModel = c.AssetModel;
  r.AssetCategory = c.AssetCategory;
  r.AssetUnit = c.AssetUnit;
  r.AssetQuantity = c.AssetQuantity;
  r.BuildDate = c.BuildDate;
  r.StartDate = c.StartDate;
  r.OriginalValue = c.OriginalValue;
  r.DepreciationMethod = c.DepreciationMethod;
  r.LifeYears = c.LifeYears;
  r.ResidualRate = c.ResidualRate;
  r.AssetDepartment = c.AssetDepartment;
  r.AssetStatus = c.AssetStatus;
  r.AssetNotes = c.AssetNotes;
  record = r.encode();
}

bool cardHasDamage(const char* card) {
  for (int at : AssetCardRecord::AmountFields)
    if (!std::isfinite(codec::getStoredDouble(card + at))) return true;
  return false;
}

void blankCardPart(QByteArray& record) {
  putCardFields(record, CardFields{});
  codec::setText(record, 38, 20, QString());
}

QString cutAssetCode(const QString& typed) {
  const QString code = Trim(typed);
  return Trim(code.left(12 - doubleByteCount(code)));
}

QString assetSortKey(const QString& code) {
  const qsizetype width = code.size() + doubleByteCount(code);
  return width < AssetSortKeyColumns ? code + QString(AssetSortKeyColumns - width, QLatin1Char(' ')) : code;
}

QString methodName(int method) {
  switch (method) {
    case 1: return QStringLiteral("年限平均法");
    case 2: return QStringLiteral("年数总和法");
    case 3: return QStringLiteral("双倍余额递减法");
    default: return QString();
  }
}

QString statusName(int status) {
  switch (status) {
    case 1: return QStringLiteral("在用、计提折旧");
    case 2: return QStringLiteral("未使用、计提折旧");
    case 3: return QStringLiteral("未使用不需用不提折旧");
    default: return QString();
  }
}

QString quantityText(double quantity, const QString& unit) {
  QString text = strNumber(quantity);
  if (!unit.isEmpty() && !unit.at(0).isNull()) text += unit.at(0);
  return text;
}

DepreciationBasis basisOf(const CardFields& c, int year, int month) {
  DepreciationBasis b;
  b.value = c.OriginalValue;
  b.residualRate = c.ResidualRate;
  b.life = c.LifeYears;
  b.method = c.DepreciationMethod;
  b.status = c.AssetStatus;
  yearMonthOf(c.StartDate, &b.startYear, &b.startMonth);
  b.year = year;
  b.month = month;
  return b;
}
