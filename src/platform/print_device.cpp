#include "platform/print_device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gbk.h"
#include "platform/wait_cursor.h"

// ---------------------------------------------------------------------------------------------
// Layout, shared by every backend.

int PrintDevice::columns(const QString& text) { return gbk::byteWidth(text); }

double PrintDevice::widthOf(const QString& text, double points) { return columns(text) * points * 10; }

double PrintDevice::textWidth(const QString& text) const { return widthOf(text, font_.size); }


bool PrintDevice::acceptsOutput() const {
  if (finished_) {
    qWarning("print job: output after the end of the document is ignored");
    return false;
  }
  return true;
}

void PrintDevice::ensurePage() {
  if (pageOpen_) return;
  stillWorking();
  beginPage();
  pageOpen_ = true;
  ++pageCount_;
}

void PrintDevice::print(QString text) {
  if (text.isEmpty() || !acceptsOutput()) return;
  // A text line that would pass the foot of the page goes to the top of a new one.
  if (y_ + lineHeight() > pageFoot()) {
    pageOpen_ = false;
    y_ = 0;
  }
  ensurePage();
  const double width = textWidth(text);
  drawText(x_, y_, std::move(text), font_);
  x_ += width;
}

void PrintDevice::printLine(QString text) {
  print(std::move(text));
  endLine();
}

void PrintDevice::endLine() {
  x_ = 0;
  y_ += lineHeight();
}

void PrintDevice::tab(int column) {
  const double target = std::max(column - 1, 0) * columnWidth();
  if (target + 1e-6 < x_) endLine();
  x_ = target;
}

void PrintDevice::line(double x1, double y1, double x2, double y2, int width, LineStyle style) {
  if (!acceptsOutput()) return;
  ensurePage();
  drawLine(x1, y1, x2, y2, width, style);
}

void PrintDevice::newPage() {
  if (finished_) return;
  pageOpen_ = false;
  x_ = 0;
  y_ = 0;
}

void PrintDevice::endDoc() {
  if (finished_) return;
  finish();
  finished_ = true;
  pageOpen_ = false;
  x_ = 0;
  y_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Recording backend.

const RecordedText* RecordedPage::findText(const QString& text) const {
  for (const RecordedText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

const RecordedText* RecordedPage::findContaining(const QString& part) const {
  for (const RecordedText& t : texts)
    if (t.text.contains(part)) return &t;
  return nullptr;
}

std::vector<RecordedText> RecordedPage::row(double y) const {
  std::vector<RecordedText> out;
  for (const RecordedText& t : texts)
    if (std::fabs(t.y - y) < 0.5) out.push_back(t);
  std::stable_sort(out.begin(), out.end(), [](const RecordedText& a, const RecordedText& b) { return a.x < b.x; });
  return out;
}

QString RecordedPage::rowText(double y) const {
  QString line;
  for (const RecordedText& t : row(y)) {
    const int column = t.fontSize > 0 ? int(std::lround(t.x / (t.fontSize * 10))) : 0;
    const int width = PrintDevice::columns(line);
    if (column > width) line += QString(column - width, QLatin1Char(' '));
    line += t.text;
  }
  return line;
}

std::vector<double> RecordedPage::rowTops() const {
  std::vector<double> tops;
  for (const RecordedText& t : texts) tops.push_back(t.y);
  std::sort(tops.begin(), tops.end());
  tops.erase(std::unique(tops.begin(), tops.end(), [](double a, double b) { return std::fabs(a - b) < 0.5; }),
             tops.end());
  return tops;
}

std::vector<RecordedText> PrintRecording::texts(int index) const {
  if (index < 0 || index >= pageCount()) return {};
  return pages[size_t(index)].texts;
}

const RecordedText* PrintRecording::findText(const QString& text, int* pageIndex) const {
  for (int i = 0; i < pageCount(); ++i)
    if (const RecordedText* t = pages[size_t(i)].findText(text)) {
      if (pageIndex) *pageIndex = i;
      return t;
    }
  return nullptr;
}

RecordingPrintDevice::RecordingPrintDevice(const QString& jobName) : recording_(std::make_shared<PrintRecording>()) {
  recording_->jobName = jobName;
}

void RecordingPrintDevice::beginPage() {
  recording_->landscape = landscape();
  recording_->pageRight = pageRight();
  recording_->pageFoot = pageFoot();
  recording_->pages.emplace_back();
}

void RecordingPrintDevice::drawText(double x, double y, QString text, const PrintFont& font) {
  recording_->pages.back().texts.push_back(
      {x, y, QString(text.constData(), text.size()), font.name, font.size, font.bold, font.italic});
}

void RecordingPrintDevice::drawLine(double x1, double y1, double x2, double y2, int width, LineStyle style) {
  recording_->pages.back().lines.push_back({x1, y1, x2, y2, width, style});
}

void RecordingPrintDevice::finish() { recording_->ended = true; }

// ---------------------------------------------------------------------------------------------
// Paper backend.

namespace {
std::function<void(const QString&)>& printedToFileNotice() {
  static std::function<void(const QString&)> notice;
  return notice;
}
}  // namespace

void setPrintedToFileNotice(std::function<void(const QString& path)> notice) {
  printedToFileNotice() = std::move(notice);
}

namespace {
// A sheet of A4 paper upright or across, in twips.
QPageLayout::Orientation orientation(bool landscape) {
  return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Dots per inch of a PDF file: those of a printer at its high resolution.
constexpr int PdfResolution = 1200;

QPageLayout fileLayout(bool landscape) {
  const double margin = QtPrintDevice::FileMargin / 20;  // points
  return QPageLayout(QPageSize(QPageSize::A4), orientation(landscape), QMarginsF(margin, margin, margin, margin),
                     QPageLayout::Point);
}

QSizeF twipsOf(const QPageLayout& layout) { return layout.paintRect(QPageLayout::Point).size() * 20; }

QFont qfont(const PrintFont& f) {
  QFont font(f.name);
  font.setPointSizeF(f.size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// A font of a document as the device measures it, taken once: a report prints thousands of texts in two or
// three fonts, and each text's width is the sum of its characters' advances (the faces have no kerning). A
// text shaped once instead of twice: about a fifth of bench_chart_window_bench's BM_PrintChart.
struct MeasuredFont {
  MeasuredFont(const PrintFont& f, const QPaintDevice* device)
      : font(f), qf(qfont(f)), metrics(qf, device), ascent(metrics.ascent()) {}
  bool is(const PrintFont& f) const {
    return f.size == font.size && f.bold == font.bold && f.italic == font.italic && f.name == font.name;
  }
  // The natural width of `text`; a text that is not plain characters (surrogates, marks) is measured whole.
  double width(const QString& text) {
    double sum = 0;
    for (const QChar c : text) {
      if (c.isSurrogate() || c.isMark()) return metrics.horizontalAdvance(text);
      auto it = advances.constFind(c.unicode());
      if (it == advances.cend()) it = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
      sum += it.value();
    }
    return sum;
  }
  PrintFont font;
  QFont qf;
  QFontMetricsF metrics;
  double ascent;
  QHash<char16_t, double> advances;
};

// Whether the machine runs a printing system at all: its server's socket, or a server named for this session.
// Where there is none, no printer can be installed, and the printing support with its libraries is never
// loaded: every printout is a PDF file from Qt's own engine.
bool printingSystemPresent() {
  static const bool present = qEnvironmentVariableIsSet("CUPS_SERVER") ||
                              QFileInfo::exists(QStringLiteral("/run/cups/cups.sock")) ||
                              QFileInfo::exists(QStringLiteral("/var/run/cups/cups.sock"));
  return present;
}

// What a job draws on: a printer, or a PDF file in its place. The jobs of one print command share the file.
struct PaperTarget {
  QString name;  // the document's name, and the file's
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPdfWriter> pdf;
  QPainter painter;
  QString file;
  bool started = false;
  bool toFile = false;
  double scale = 1;  // device pixels per twip

  // The system's default printer, or none (a PDF file then takes the output). The printing support is loaded
  // here, by the first printout that needs it.
  explicit PaperTarget(const QString& docName) : name(docName) {
    const QPrinterInfo info = printingSystemPresent() ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    toFile = info.isNull();
    if (!toFile) printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  QPagedPaintDevice* device() const {
    if (pdf) return pdf.get();
    return printer.get();
  }
  PaperTarget(const PaperTarget&) = delete;
  PaperTarget& operator=(const PaperTarget&) = delete;
  ~PaperTarget() { end(); }

  // The printer's own printable area: A4 with the smallest margins it allows.
  void layPrinter(bool landscape) {
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation(landscape));
    printer->setPageMargins(printer->pageLayout().minimumMargins(), printer->pageLayout().units());
  }

  // Taken once for each way the sheet lies, before the first page of that way is begun.
  QSizeF area(bool landscape) {
    QSizeF& a = areas[landscape ? 1 : 0];
    if (a.isEmpty()) {
      if (toFile) {
        a = fileSheetArea(landscape);
      } else {
        QPageLayout layout = printer->pageLayout();
        layout.setPageSize(QPageSize(QPageSize::A4));
        layout.setOrientation(orientation(landscape));
        layout.setMargins(layout.minimumMargins());
        a = twipsOf(layout);
      }
    }
    return a;
  }
  QSizeF areas[2];

  // The measures of `f` on this device.
  MeasuredFont& measured(const PrintFont& f) {
    for (const auto& m : fonts)
      if (m->is(f)) return *m;
    fonts.push_back(std::make_unique<MeasuredFont>(f, device()));
    return *fonts.back();
  }
  std::vector<std::unique_ptr<MeasuredFont>> fonts;

  // Reserves a new file "<name>-<n>.pdf" in the current directory; the first free n wins.
  QString reserveFile() const {
    const QString base = fileBaseName(name);
    const QDir dir = QDir::current();
    for (int n = 1; n < 1000000; ++n) {
      const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
      if (QFile::exists(path)) continue;
      QFile f(path);
      if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
      if (!QFile::exists(path)) {
        qWarning() << "print job: cannot create" << path << f.errorString();
        return QString();
      }
    }
    return QString();
  }

  void start(bool landscape) {
    started = true;
    if (toFile) {
      file = reserveFile();
      if (file.isEmpty()) return;
      pdf = std::make_unique<QPdfWriter>(file);
      pdf->setResolution(PdfResolution);
      pdf->setPageLayout(fileLayout(landscape));
      pdf->setTitle(name);
      pdf->setCreator(QCoreApplication::applicationName());
    } else {
      layPrinter(landscape);
      printer->setDocName(name);
      printer->setCreator(QCoreApplication::applicationName());
      printer->setFullPage(false);  // positions count from the corner of the printable area
    }
    if (!painter.begin(device())) {
      qWarning() << "print job: the printer does not start" << name;
      if (!file.isEmpty()) QFile::remove(file);
      file.clear();
      return;
    }
    scale = (pdf ? pdf->resolution() : printer->resolution()) / 1440.0;
  }

  // A new sheet, upright or across; the first one starts the document.
  void beginPage(bool landscape) {
    if (!started) {
      start(landscape);
      return;
    }
    if (!painter.isActive()) return;
    QPagedPaintDevice* d = device();
    if (d->pageLayout().orientation() != orientation(landscape))
      d->setPageLayout(toFile ? fileLayout(landscape)
                              : QPageLayout(d->pageLayout().pageSize(), orientation(landscape), d->pageLayout().margins()));
    d->newPage();
  }

  // Ends the document; a file written in place of a printer is announced.
  void end() {
    if (!painter.isActive()) return;
    painter.end();
    if (!file.isEmpty() && printedToFileNotice()) printedToFileNotice()(file);
  }
};

// The PDF file that the jobs of the print command in progress share, when there is no printer.
std::shared_ptr<PaperTarget>& commandFile() {
  static std::shared_ptr<PaperTarget> target;
  return target;
}
QString& commandName() {
  static QString name;
  return name;
}
int& commandDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace

QSizeF fileSheetArea(bool landscape) {
  // The same A4 sheet for every job: worked out once.
  static const QSizeF upright = twipsOf(fileLayout(false)), across = twipsOf(fileLayout(true));
  return landscape ? across : upright;
}

PrintCommand::PrintCommand(const QString& name) {
  if (commandDepth()++ == 0) commandName() = name;
}

PrintCommand::~PrintCommand() {
  if (--commandDepth() == 0) {
    // The file is ended and announced now, also while the last job is still kept by Printer().
    if (commandFile()) commandFile()->end();
    commandFile().reset();
    commandName().clear();
  }
}

struct QtPrintDevice::Impl {
  std::shared_ptr<PaperTarget> target;
  bool shared = false;  // the command's file, ended when the command ends
};

QtPrintDevice::QtPrintDevice(const QString& jobName) : d_(std::make_unique<Impl>()) {
  if (commandDepth() > 0) {
    if (!commandFile()) commandFile() = std::make_shared<PaperTarget>(commandName());
    if (commandFile()->toFile) {
      d_->target = commandFile();
      d_->shared = true;
      return;
    }
  }
  d_->target = std::make_shared<PaperTarget>(jobName);
}

QtPrintDevice::~QtPrintDevice() {
  if (!d_->shared) d_->target->end();
}

QString QtPrintDevice::outputFile() const { return d_->target->file; }

QSizeF QtPrintDevice::printableSize(bool landscape) const { return d_->target->area(landscape); }

void QtPrintDevice::beginPage() { d_->target->beginPage(landscape()); }


void QtPrintDevice::drawText(double x, double y, QString text, const PrintFont& font) {
  QPainter& p = d_->target->painter;
  if (!p.isActive()) return;
  MeasuredFont& m = d_->target->measured(font);
  p.setFont(m.qf);
  p.setPen(QPen(Qt::black));
  const double k = d_->target->scale;
  // One run, so that a reader of the file finds the words as printed; the top of the character cell
  // lies at y.
  const QPointF origin(x * k, y * k + m.ascent);
  // With the Ming face the run is exactly as wide as the columns it is counted for; a run that is not
  // (a character from the fallback face, synthesised bold) is fitted to them, so columns stay true.
  const double width = PrintDevice::widthOf(text, font.size) * k;
  const double natural = m.width(text);
  if (natural > 0 && width > 0 && std::fabs(natural - width) > width * 0.005) {
    p.save();
    p.translate(origin);
    p.scale(width / natural, 1);
    p.drawText(QPointF(0, 0), text);
    p.restore();
  } else {
    p.drawText(origin, text);
  }
}

void QtPrintDevice::drawLine(double x1, double y1, double x2, double y2, int width, LineStyle style) {
  QPainter& p = d_->target->painter;
  if (!p.isActive()) return;
  const double k = d_->target->scale;
  // One printer dot is drawn half a point wide.
  QPen pen(Qt::black, std::max(width, 1) * 10 * k);
  pen.setStyle(style == LineStyle::Dash ? Qt::DashLine : style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

// A job of its own ends its document; a job of a print command leaves the command's file open for the next.
void QtPrintDevice::finish() {
  if (!d_->shared) d_->target->end();
}

// ---------------------------------------------------------------------------------------------
// The job of the reports.

namespace {
struct Jobs {
  std::unique_ptr<PrintDevice> job;
  PrintDeviceFactory factory;
  QString name;
  bool cleanupRegistered = false;
};

Jobs& jobs() {
  static Jobs j;
  return j;
}

// A job still open when the application ends is finished before the application goes.
void dropJobAtExit() { jobs().job.reset(); }
}  // namespace

PrintDevice& Printer() {
  Jobs& j = jobs();
  if (!j.job || j.job->finished()) {
    j.job.reset();
    if (j.factory) j.job = j.factory(j.name);
    if (!j.job) j.job = std::make_unique<QtPrintDevice>(j.name);
    if (!j.cleanupRegistered && QCoreApplication::instance()) {
      qAddPostRoutine(dropJobAtExit);
      j.cleanupRegistered = true;
    }
  }
  return *j.job;
}

void setPrintDeviceFactory(PrintDeviceFactory factory) {
  Jobs& j = jobs();
  j.job.reset();
  j.factory = std::move(factory);
}

void setPrintJobName(const QString& name) { jobs().name = name; }

QString fileBaseName(const QString& jobName) {
  QString base = jobName;
  for (QChar& c : base)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  // Blanks and dots at either end vanish from a file name on some systems; a blank name would hide the file.
  qsizetype first = 0, last = base.size();
  auto trimmed = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QChar(0x3000); };
  while (first < last && trimmed(base[first])) ++first;
  while (last > first && trimmed(base[last - 1])) --last;
  base = base.mid(first, last - first);
  return base.isEmpty() ? QStringLiteral("打印") : base;
}

QString printJobName() { return jobs().name; }
