#pragma once
// The inventory's own bookkeeping of its period list and files: the costing run's pending mark and the
// one-line message of a write that failed.
#include <QString>
#include <functional>

namespace stock {

// Marks the month's documents or categories as changed since the last costing run: lpfs record 2 keeps
// every field but its flag, which becomes -1, and so does InventoryProcessingPending. Throws FileError when the
// period list could not be written (the flag in memory is then left as it was).
void MarkProcessingPending();

// Runs the writes of a command that changes what the costing run works from (documents, categories) as one:
// the run is marked pending first, before the work it announces, and a FileError puts every file and the flag
// in memory back before it is passed on.
void changeMarkedPending(const std::function<void()>& writes);

// The costing run is done: record 2's flag and InventoryProcessingPending become 0.
void ClearProcessingPending();

// Stores a count of the month in use in its lpfs record (read first, only that field changed).
void storeItemCount(int count);
void storeDocLineCount(int count);

}  // namespace stock
