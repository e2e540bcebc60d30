#include "print_recorder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include "budget.h"

namespace bench {

namespace {
QString jobsFile() { return QStringLiteral("recorded_jobs"); }
}  // namespace

void saveJobs(const Jobs& jobs, const QString& path) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QDataStream out(&f);
  out << qint32(jobs.size());
  for (const auto& job : jobs) {
    out << job->jobName << job->ended << job->landscape << job->pageRight << job->pageFoot << qint32(job->pages.size());
    for (const RecordedPage& page : job->pages) {
      out << qint32(page.texts.size()) << qint32(page.lines.size());
      for (const RecordedText& t : page.texts) out << t.x << t.y << t.text << t.fontName << t.fontSize << t.bold << t.italic;
      for (const RecordedLine& l : page.lines) out << l.x1 << l.y1 << l.x2 << l.y2 << qint32(l.width) << qint32(l.style);
    }
  }
}

Jobs loadJobs(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QDataStream in(&f);
  Jobs jobs;
  qint32 count = 0;
  in >> count;
  for (qint32 j = 0; j < count; ++j) {
    auto job = std::make_shared<PrintRecording>();
    qint32 pages = 0;
    in >> job->jobName >> job->ended >> job->landscape >> job->pageRight >> job->pageFoot >> pages;
    job->pages.resize(size_t(std::max(pages, 0)));
    for (RecordedPage& page : job->pages) {
      qint32 texts = 0, lines = 0;
      in >> texts >> lines;
      page.texts.resize(size_t(std::max(texts, 0)));
      page.lines.resize(size_t(std::max(lines, 0)));
      for (RecordedText& t : page.texts) in >> t.x >> t.y >> t.text >> t.fontName >> t.fontSize >> t.bold >> t.italic;
      for (RecordedLine& l : page.lines) {
        qint32 width = 0, style = 0;
        in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> width >> style;
        l.width = width;
        l.style = LineStyle(style);
      }
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// A new process's step: the jobs kept in its directory read (not timed), then replayed.
BENCH_STEP(replayRecordedJobs) {
  const Jobs jobs = loadJobs(jobsFile());
  return wallMs([&] { replay(jobs); });
}

double firstCommandDeviceMs(const Jobs& jobs, const QString& dir) {
  const QString path = QDir(dir).filePath(jobsFile());
  saveJobs(jobs, path);
  std::vector<double> ms;
  for (int i = 0; i < 3; ++i) ms.push_back(freshRun(QStringLiteral("replayRecordedJobs"), dir).ms);
  QFile::remove(path);
  return median(ms);
}

}  // namespace bench
