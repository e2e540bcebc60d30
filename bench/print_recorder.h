#pragma once
// Print jobs of a benchmark recorded instead of printed, and Qt's own PDF engine drawing the same texts and lines
// with nothing computed: what a printout's budget is made of. The jobs kept in a file and the
// device's time as the first command of a new process are in support/print_recorder.cpp.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/print_device.h"

namespace bench {

using Jobs = std::vector<std::shared_ptr<const PrintRecording>>;

// Every job goes to a recording device; the recordings of the last run are kept. A printout is timed without
// it, into the PDF file that the user gets (ToPaper).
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
  size_t items() const { return itemsOf(jobs); }
  static size_t itemsOf(const Jobs& jobs) {
    size_t n = 0;
    for (const auto& job : jobs)
      for (const RecordedPage& page : job->pages) n += page.texts.size() + page.lines.size();
    return n;
  }
};

// While this lives, print jobs go to the PDF file the user gets (no printer is installed where benchmarks run),
// whatever recorder stands around; the files written in the current directory go when it ends.
struct ToPaper {
  QStringList before;
  ToPaper();
  ~ToPaper();
};

// The jobs that `print` prints, recorded.
template <class Print>
Jobs recordedJobs(Print&& print) {
  Recorder recorder;
  print();
  return recorder.jobs;
}

// The yardstick of a printout: Qt's own PDF engine (QPdfWriter and QPainter) drawing the same pages into a file
// with the same fonts, page size and margins, each text one run at its place and each line one line, with nothing
// computed. The jobs go into one file, as the jobs of one print command do; the file is removed afterwards.
void replay(const Jobs& jobs);

// The jobs kept whole in the file `path` (every field of their recordings), and read back as they were.
void saveJobs(const Jobs& jobs, const QString& path);
Jobs loadJobs(const QString& path);

// The PDF engine's time for `jobs` as the first command of a new process, which is how a printout is measured
// there: the jobs kept beside the data folder in `dir`, each new process reading them before its step and
// replaying them as its step; the median of three processes.
double firstCommandDeviceMs(const Jobs& jobs, const QString& dir);

}  // namespace bench
