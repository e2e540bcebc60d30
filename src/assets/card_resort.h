#pragma once
// The card file's re-sort after a visit that saved or deleted cards, and the writes of a card in place that
// leave it to the re-sort.
#include <QByteArray>

// The re-sort: GZC of the month in use is written anew with its cards in ascending code order (stable, so equal
// codes keep their order) and without blank cards, while the category and department entries stay at their
// record numbers. The new file goes through its twin GZCB, flushed and renamed over GZC; only then is the new
// card count stored, in gzfy and in memory. A failure throws FileError and leaves the file and the count as
// they were.
//
// Returns the new AssetRecordCount (kept cards + 1).
int resortCardFile();

// Whether a card slot of the month in use is blank: a card deleted whose re-sort is still to be made.
bool holdsDeletedCard();

// Writes a card's record of the month in use in place, whole or not at all: a write that fails leaves the card
// as it was.
void writeCard(int recordNo, const QByteArray& record);
// Deletes the card in `recordNo`: its card part blanked in place (writeCard), for the re-sort to drop.
void deleteCard(int recordNo);
