#pragma once
// The card file's re-sort after a visit that saved or deleted cards: GZC of the month in use is written
// anew with its cards in ascending code order (stable, so equal codes keep their order) and without blank
// cards, while the category and department entries stay at their record numbers. The new file goes
// through its twin GZCB, flushed and renamed over GZC; only then is the new card count stored, in gzfy
// and in memory. A failure throws FileError and leaves the file and the count as they were.
//
// Returns the new AssetRecordCount (kept cards + 1).
int resortCardFile();
