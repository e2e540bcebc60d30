#pragma once
// The help text of the menu command 使用说明: 77 fixed lines, shown in a list and printed.
#include <QStringList>

class PrintDevice;

// The 77 lines as the list shows them (index 0 is line 1), leading blanks included.
const QStringList& helpTextLines();

// Prints lines 2 to 77 after one empty line: the title (line 2) and the heading 软件特点 (line 65)
// bold 11 points, every other line regular 10 points, all at the left margin. Lines that pass the
// foot of a page go on at the top of the next one. Ends the job.
void printHelpText(PrintDevice& p);
