#pragma once
// The card part of a GZC record (bytes 0-183) as the card and the re-sort handle it, and the texts every
// table shows of a card: its code within 12 display columns, the quantity with its unit, the method.
#include <QByteArray>
#include <QString>

#include "assets/asset_dates.h"
#include "assets/asset_state.h"
#include "assets/depreciation.h"
#include "store/asset_card_record.h"
#include "store/record_codec.h"

class RecordBytes;

// The most cards a month holds (one table row each).
inline constexpr int MaxAssetCards = 2800;
// The longest life the card accepts, in years.
inline constexpr int MaxLifeYears = 180;

// The card fields of a record, texts trimmed.
CardFields cardFieldsOf(const QByteArray& record);
// Sets the fifteen card fields of a record; the unused text after the name and the list entries in the
// record's tail stay as they are.
void putCardFields(QByteArray& record, const CardFields& card);
// True when an amount or date of the card at `card` (a record's bytes) is not a finite number: damage, which
// reads as 0 where it is used.
bool cardHasDamage(const char* card);
// Blanks the card part of a record (texts blanks, numbers and dates 0), the unused text after the name
// included; the list entries in the tail stay.
void blankCardPart(QByteArray& record);

// The code rule of the card: the first 12 - k characters of the trimmed code, trimmed again, where k is
// the number of its double-byte characters (6 when more than 5), so a code fills at most 12 display columns.
QString cutAssetCode(const QString& typed);
// The display columns a sort key is padded to with blanks.
constexpr int AssetSortKeyColumns = 12;
// The sort key of a stored code: the trimmed code padded with blanks to AssetSortKeyColumns display columns.
QString assetSortKey(const QString& trimmedCode);

// "年限平均法", "年数总和法", "双倍余额递减法" for methods 1 to 3; empty for any other.
QString methodName(int method);
// "在用、计提折旧", "未使用、计提折旧", "未使用不需用不提折旧" for statuses 1 to 3; empty for any other.
QString statusName(int status);
// The quantity's standard text followed by the first character of the unit: " 2台", " .5平".
QString quantityText(double quantity, const QString& unit);

// The depreciation basis of a card in the month in use.
DepreciationBasis basisOf(const CardFields& card, int year, int month);
