// Print-all of the ledgers at the largest sizes, to the recording print device: the detail ledgers of
// every listed account of a month of 32766 voucher lines, and the general-ledger pages of every level-1
// account over the month in use and 11 following months. Each beside its floor: reading the month files
// once and recording the same texts and lines without any ledger logic.
#include <memory>
#include <vector>

#include "ledger_bench_data.h"
#include "ledgers/ledger_chooser.h"
#include "ledgers/ledger_print.h"
#include "platform/print_device.h"

namespace {

using namespace ledger;
using namespace ledger_bench;

// Every job goes to a recording device; the recordings of the last run are kept.
struct Recorder {
  std::vector<std::shared_ptr<const PrintRecording>> jobs;
  Recorder() {
    setPrintDeviceFactory([this](const QString& name) {
      auto device = std::make_unique<RecordingPrintDevice>(name);
      jobs.push_back(device->sharedRecording());
      return device;
    });
  }
  ~Recorder() { setPrintDeviceFactory({}); }
  size_t items() const {
    size_t n = 0;
    for (const auto& job : jobs)
      for (const RecordedPage& page : job->pages) n += page.texts.size() + page.lines.size();
    return n;
  }
};

// The floor's printing: the same texts and lines, job by job and page by page, with nothing computed.
void replay(const std::vector<std::shared_ptr<const PrintRecording>>& jobs) {
  for (const auto& job : jobs) {
    RecordingPrintDevice p(job->jobName);
    for (const RecordedPage& page : job->pages) {
      for (const RecordedLine& l : page.lines) p.line(l.x1, l.y1, l.x2, l.y2, l.width, l.style);
      for (const RecordedText& t : page.texts) {
        p.setFontSize(t.fontSize);
        p.setFontBold(t.bold);
        p.setCurrentX(t.x);
        p.setCurrentY(t.y);
        p.print(t.text);
      }
      p.newPage();
    }
    p.endDoc();
    benchmark::DoNotOptimize(p.pageCount());
  }
}

// What one print-all records, for the floor to replay.
std::vector<std::shared_ptr<const PrintRecording>> recordedBy(int command) {
  LedgerState s;
  buildChooser(s, command);
  Recorder r;
  command == DetailLedger ? printAllDetailLedgers(s) : printAllGeneralLedgers(s);
  clearChooser(s);
  return r.jobs;
}

void BM_PrintAllDetailLedgers(benchmark::State& state) {
  twelveMonths();
  G().ContinuousFlag = 0;
  LedgerState s;
  buildChooser(s, DetailLedger);
  Recorder r;
  for (auto _ : state) {
    r.jobs.clear();
    printAllDetailLedgers(s);
  }
  state.counters["jobs"] = double(r.jobs.size());
  state.counters["items"] = double(r.items());
}
BENCHMARK(BM_PrintAllDetailLedgers)->Unit(benchmark::kMillisecond);

void BM_FloorPrintAllDetailLedgers(benchmark::State& state) {
  twelveMonths();
  const auto jobs = recordedBy(DetailLedger);
  for (auto _ : state) {
    readMonthsOnce(1, true, true);
    replay(jobs);
  }
  state.counters["jobs"] = double(jobs.size());
}
BENCHMARK(BM_FloorPrintAllDetailLedgers)->Unit(benchmark::kMillisecond);

void BM_PrintAllGeneralLedgers(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, GeneralLedger);
  Recorder r;
  for (auto _ : state) {
    r.jobs.clear();
    printAllGeneralLedgers(s);
  }
  state.counters["pages"] = r.jobs.empty() ? 0.0 : double(r.jobs.front()->pageCount());
  state.counters["items"] = double(r.items());
}
BENCHMARK(BM_PrintAllGeneralLedgers)->Unit(benchmark::kMillisecond);

void BM_FloorPrintAllGeneralLedgers(benchmark::State& state) {
  twelveMonths();
  const auto jobs = recordedBy(GeneralLedger);
  for (auto _ : state) {
    readMonthsOnce(12, false, true);
    replay(jobs);
  }
}
BENCHMARK(BM_FloorPrintAllGeneralLedgers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
