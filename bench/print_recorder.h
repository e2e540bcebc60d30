#pragma once
// Print jobs of a benchmark recorded instead of printed, and the recording device's own time for the same
// texts and lines with nothing computed: what a printout's budget is made of. The jobs kept in a file and the
// device's time as the first command of a new process are in support/print_recorder.cpp.
#include <benchmark/benchmark.h>

#include <QString>
#include <memory>
#include <vector>

#include "platform/print_device.h"

namespace bench {

using Jobs = std::vector<std::shared_ptr<const PrintRecording>>;

// Every job goes to a recording device; the recordings of the last run are kept.
struct Recorder {
  Jobs jobs;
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

// The jobs that `print` prints, recorded.
template <class Print>
Jobs recordedJobs(Print&& print) {
  Recorder recorder;
  print();
  return recorder.jobs;
}

// The device's own work: the same texts and lines, job by job and page by page, with nothing computed.
// Like the Recorder, it keeps the recordings of its last run until the next run starts, so the replay
// holds and frees the same memory as the printout it is measured against.
inline void replay(const Jobs& jobs) {
  static Jobs kept;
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

// The jobs kept whole in the file `path` (every field of their recordings), and read back as they were.
void saveJobs(const Jobs& jobs, const QString& path);
Jobs loadJobs(const QString& path);

// The recording device's own time for `jobs` as the first command of a new process, which is how a printout
// is measured there: the jobs kept beside the data folder in `dir`, each new process reading them before its
// step and replaying them as its step; the median of three processes.
double firstCommandDeviceMs(const Jobs& jobs, const QString& dir);

}  // namespace bench
