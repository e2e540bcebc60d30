#include "store/file_notes.h"

#include <utility>

#include "store/globals.h"

void noteFileLine(const QString& line) {
  QStringList& notes = G().FileNotes;
  if (!notes.contains(line)) notes.append(line);
}

QString takeFileLines() { return std::exchange(G().FileNotes, QStringList()).join(QLatin1Char(' ')); }
