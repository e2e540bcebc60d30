#pragma once
// Print jobs of a benchmark recorded instead of printed, and the floor that records the same texts and
// lines again with nothing computed. Header only: every benchmark source is its own program.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/print_device.h"

namespace bench {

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
// Like the Recorder, it keeps the recordings of its last run until the next run starts, so the floor
// holds and frees the same memory as the step it is measured against.
inline void replay(const std::vector<std::shared_ptr<const PrintRecording>>& jobs) {
  static std::vector<std::shared_ptr<const PrintRecording>> kept;
  kept.clear();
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
    kept.push_back(p.sharedRecording());
  }
}

}  // namespace bench
