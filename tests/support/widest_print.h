#pragma once
// Printouts filled with the widest values their fields hold, and what a reader of them must be able to
// read: every job ended, no reading fault (readingFaults), no text struck through by a rule of its row.
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>

#include "support/recorded_print.h"

// `n` double-byte characters, consecutive from `first`: a name that fills a field of 2n bytes.
QString wideName(int n, QChar first = QChar(0x5E00));

// The texts of the job struck through by a vertical rule: a rule that crosses a text's ink (the text
// without blanks before and after it, by the fixed metric) across the middle half of the text's line. One
// line each.
QStringList textsCrossedByRules(const PrintRecording& job);

// Fails the test unless at least `jobs` jobs were recorded, every one ended, and none has a reading fault
// (readingFaults) or a text crossed by a rule (textsCrossedByRules).
void expectWidestReadable(int jobs = 1);

// A printout of a module's table: how its data is laid down with the widest values and how it is printed.
template <class Fixture>
struct WidestCase {
  std::string name;  // letters and digits, a test's name
  std::function<void(Fixture&)> fill;
  std::function<void(Fixture&)> print;
  int jobs = 1;  // at least
};
template <class Fixture>
void PrintTo(const WidestCase<Fixture>& c, std::ostream* out) {
  *out << c.name;
}
template <class Fixture>
void runWidestCase(std::type_identity_t<Fixture>& fixture, const WidestCase<Fixture>& c) {
  c.fill(fixture);
  c.print(fixture);
  expectWidestReadable(c.jobs);
}

// The tests of a module's table: every case read right, on the PDF file's sheet and on a printer of wider
// margins. `Fixture` is the module's fixture, a WithParamInterface<WidestCase<Fixture>> with a static cases().
#define WIDEST_PRINTOUT_TESTS(Fixture, Prefix)                                                             \
  TEST_P(Fixture, ReadsRight) { runWidestCase(*this, GetParam()); }                                         \
  TEST_P(Fixture, ReadsRightOnAPrinterOfWiderMargins) {                                                     \
    useRecordingPrinter(shorterSheetArea());                                                                \
    runWidestCase(*this, GetParam());                                                                       \
  }                                                                                                         \
  INSTANTIATE_TEST_SUITE_P(Prefix, Fixture, ::testing::ValuesIn(Fixture::cases()),                          \
                           [](const ::testing::TestParamInfo<WidestCase<Fixture>>& info) { return info.param.name; })
