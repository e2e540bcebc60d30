#pragma once
// Names of the data folder, the period lists and the month files.
#include <QString>

// The data folder in the current directory.
QString dataFolder();
// A fixed-name file of the data folder: "lbfs", "gzfy", "lpfs", "gxfs".
QString dataFilePath(const QString& name);
// A month file: prefix, year, "." and month without padding, e.g. 财务数据库/ZH2008.1.
QString monthFilePath(const QString& prefix, int year, int month);

// The largest size a record file of the data folder named `name` can have: a period list, a month file, or the
// temporary twin or aside copy of one ("lbfsB", "PZB2008.5", "BHD2008.5", "PZA2008.5"), the mark of a posting due
// ("PZJ2008.5"); 0 for any other name.
long long largestRecordFileSize(const QString& name);
