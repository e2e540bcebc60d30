#pragma once
// Month files that hold nothing are deleted when a month is left, but only when the file itself shows that it
// holds nothing: a stored count never decides alone. A file that cannot be read is kept.
#include <QString>

#include "store/counts.h"

// True when the file is missing, 0 bytes long, or no record of it holds an entry (by default: every byte of
// every record blank or NUL).
bool holdsNothing(const QString& path, int recordLength, const HoldsEntry& holdsEntry = {});

// Deletes the file when it holds nothing, through the command's write journal (fs::deleteBookFile); true when it
// was deleted.
bool deleteIfEmpty(const QString& path, int recordLength, const HoldsEntry& holdsEntry = {});
