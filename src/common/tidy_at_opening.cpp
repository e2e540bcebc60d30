#include "common/tidy_at_opening.h"

#include "platform/file_error.h"
#include "platform/write_journal.h"
#include "store/file_notes.h"

bool tidyAtOpening(const std::function<void()>& tidy, const QString& undone) {
  try {
    WriteJournal journal;
    tidy();
    journal.keep();
  } catch (const FileError& e) {
    noteFileLine(e.saying(undone).message());
    return false;
  }
  return true;
}
