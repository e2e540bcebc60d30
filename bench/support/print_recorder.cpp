#include "print_recorder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include "budget.h"

namespace bench {

namespace {
QString jobsFile() { return QStringLiteral("recorded_jobs"); }
}  // namespace

void replay(const Jobs& jobs) {
  if (jobs.empty()) return;
  const QString path = QDir::current().filePath(QStringLiteral("engine.pdf"));
  {
    const double margin = QtPrintDevice::FileMargin / 20;  // points
    auto layout = [margin](bool landscape) {
      return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                         QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
    };
    QPdfWriter writer(path);
    writer.setResolution(1200);  // a high-resolution printer's
    writer.setPageLayout(layout(jobs.front()->landscape));
    QPainter p;
    const double k = writer.resolution() / 1440.0;
    QMap<std::tuple<QString, double, bool, bool>, std::pair<QFont, double>> fonts;  // each font and its ascent
    bool first = true;
    for (const auto& job : jobs)
      for (const RecordedPage& page : job->pages) {
        if (first) {
          p.begin(&writer);
          first = false;
        } else {
          if (writer.pageLayout().orientation() != layout(job->landscape).orientation())
            writer.setPageLayout(layout(job->landscape));
          writer.newPage();
        }
        for (const RecordedText& t : page.texts) {
          auto it = fonts.find({t.fontName, t.fontSize, t.bold, t.italic});
          if (it == fonts.end()) {
            QFont f(t.fontName);
            f.setPointSizeF(t.fontSize);
            f.setBold(t.bold);
            f.setItalic(t.italic);
            f.setHintingPreference(QFont::PreferNoHinting);
            it = fonts.insert({t.fontName, t.fontSize, t.bold, t.italic}, {f, QFontMetricsF(f, &writer).ascent()});
          }
          p.setFont(it->first);
          p.setPen(QPen(Qt::black));
          p.drawText(QPointF(t.x * k, t.y * k + it->second), t.text);
        }
        for (const RecordedLine& l : page.lines) {
          QPen pen(Qt::black, std::max(l.width, 1) * 10 * k);
          pen.setStyle(l.style == LineStyle::Dash ? Qt::DashLine : l.style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine);
          pen.setCapStyle(Qt::SquareCap);
          p.setPen(pen);
          p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
        }
      }
    if (p.isActive()) p.end();
  }
  QFile::remove(path);
}

namespace {
QStringList pdfFilesHere() { return QDir::current().entryList({QStringLiteral("*.pdf")}, QDir::Files); }
}  // namespace

ToPaper::ToPaper() : before(pdfFilesHere()) { setPrintDeviceFactory([](const QString& name) { return std::make_unique<QtPrintDevice>(name); }); }

ToPaper::~ToPaper() {
  setPrintDeviceFactory({});
  for (const QString& name : pdfFilesHere())
    if (!before.contains(name)) QFile::remove(QDir::current().filePath(name));
}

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
