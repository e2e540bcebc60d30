#pragma once
// The question before every print job: only Yes prints.
#include <QString>

#include "platform/dialogs.h"

// Asks "确实要打印吗？" ("确实要全部打印吗？" when all pages or all units are to be printed) with Yes and No,
// the report's name as the title and the given default button. On Yes the next print job is named after
// the report and true is returned.
bool PrintConfirmation(const QString& reportName, bool allPages = false, Answer defaultAnswer = Answer::No);
