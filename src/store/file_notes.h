#pragma once
// What a command met in the files and mended on its way, without stopping (a count taken from its file, a
// period list whose month could not be opened), is noted here; the window that ran the command shows the
// lines once the command ends (common/file_guard.h).
#include <QString>

// Notes a line; a line noted already is not noted twice.
void noteFileLine(const QString& line);

// The lines noted since the last call, in one line; an empty text when there are none.
QString takeFileLines();
