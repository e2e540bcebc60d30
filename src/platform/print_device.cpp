#include "platform/print_device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/gbk.h"

// ---------------------------------------------------------------------------------------------
// Layout, shared by every backend.

int PrintDevice::columns(const QString& text) { return gbk::byteWidth(text); }

double PrintDevice::widthOf(const QString& text, double points) { return columns(text) * points * 10; }

double PrintDevice::textWidth(const QString& text) const { return widthOf(text, font_.size); }

double PrintDevice::textHeight(const QString&) const { return lineHeight(); }

bool PrintDevice::acceptsOutput() const {
  if (finished_) {
    qWarning("print job: output after the end of the document is ignored");
    return false;
  }
  return true;
}

void PrintDevice::ensurePage() {
  if (pageOpen_) return;
  beginPage();
  pageOpen_ = true;
  ++pageCount_;
}

void PrintDevice::print(QString text) {
  if (text.isEmpty() || !acceptsOutput()) return;
  // A text line that would pass the foot of the page goes to the top of a new one.
  if (y_ + lineHeight() > (landscape_ ? PageWidth : PageHeight)) {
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

void PrintDevice::nextZone() {
  const double zone = ZoneColumns * columnWidth();
  x_ = (std::floor(x_ / zone + 1e-9) + 1) * zone;
}

void PrintDevice::printNumber(double value) { print(printedNumber(value)); }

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

int strNumberChars(double value, char16_t* out) {
  auto put = [out](qsizetype at, QStringView chars) {
    std::copy(chars.utf16(), chars.utf16() + chars.size(), out + at);
    return int(at + chars.size());
  };
  if (std::isnan(value) || std::isinf(value)) return put(0, QString::number(value));
  if (value == 0) return put(0, u" 0");  // also -0
  out[0] = value < 0 ? u'-' : u' ';
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15 && magnitude == std::floor(magnitude))
    return int(writeDecimal(out + 1, static_cast<long long>(magnitude)) - out);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", magnitude);
  const char* digits = buf[0] == '0' && buf[1] == '.' ? buf + 1 : buf;  // ".5", as the system writes it
  int n = 1;
  for (; *digits; ++digits) out[n++] = char16_t(*digits);
  return n;
}

QString strNumber(double value) {
  char16_t chars[StrNumberRoom];
  return QString(reinterpret_cast<const QChar*>(chars), strNumberChars(value, chars));
}

QString printedNumber(double value) { return strNumber(value) + QLatin1Char(' '); }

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
  recording_->pages.emplace_back();
}

void RecordingPrintDevice::drawText(double x, double y, QString text, const PrintFont& font) {
  recording_->pages.back().texts.push_back({x, y, std::move(text), font.name, font.size, font.bold, font.italic});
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

struct QtPrintDevice::Impl {
  QString jobName;
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  QString file;
  bool started = false;
  double scale = 1;  // device pixels per twip

  // Reserves a new file "<job>-<n>.pdf" in the current directory; the first free n wins.
  QString reserveFile() const {
    QString base = jobName.isEmpty() ? QStringLiteral("打印") : jobName;
    for (const QChar bad : {QLatin1Char('/'), QLatin1Char('\\')}) base.replace(bad, QLatin1Char('_'));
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
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
      printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      // The printer's own printable area: the smallest margins it allows.
      printer->setPageSize(QPageSize(QPageSize::A4));
      printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
      const QPageLayout layout = printer->pageLayout();
      printer->setPageMargins(layout.minimumMargins(), layout.units());
    } else {
      file = reserveFile();
      if (file.isEmpty()) return;
      printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(file);
      const double margin = FileMargin / 20;  // points
      printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
    }
    printer->setDocName(jobName);
    printer->setCreator(QCoreApplication::applicationName());
    printer->setFullPage(false);  // positions count from the corner of the printable area
    if (!painter.begin(printer.get())) {
      qWarning() << "print job: the printer does not start" << jobName;
      if (!file.isEmpty()) QFile::remove(file);
      file.clear();
      return;
    }
    scale = printer->resolution() / 1440.0;
  }

  QFont qfont(const PrintFont& f) const {
    QFont font(f.name);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
  }
};

QtPrintDevice::QtPrintDevice(const QString& jobName) : d_(std::make_unique<Impl>()) { d_->jobName = jobName; }

QtPrintDevice::~QtPrintDevice() {
  if (d_->painter.isActive()) d_->painter.end();
}

QString QtPrintDevice::outputFile() const { return d_->file; }

void QtPrintDevice::beginPage() {
  if (!d_->started)
    d_->start(landscape());
  else if (d_->painter.isActive())
    d_->printer->newPage();
}

void QtPrintDevice::drawText(double x, double y, QString text, const PrintFont& font) {
  QPainter& p = d_->painter;
  if (!p.isActive()) return;
  const QFont qf = d_->qfont(font);
  p.setFont(qf);
  p.setPen(QPen(Qt::black));
  const QFontMetricsF fm(qf, d_->printer.get());
  const double k = d_->scale;
  // One run, so that a reader of the file finds the words as printed; the top of the character cell
  // lies at y.
  const QPointF origin(x * k, y * k + fm.ascent());
  // With the Ming face the run is exactly as wide as the columns it is counted for; a run that is not
  // (a character from the fallback face, synthesised bold) is fitted to them, so columns stay true.
  const double width = PrintDevice::widthOf(text, font.size) * k;
  const double natural = fm.horizontalAdvance(text);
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
  QPainter& p = d_->painter;
  if (!p.isActive()) return;
  const double k = d_->scale;
  // One printer dot is drawn half a point wide.
  QPen pen(Qt::black, std::max(width, 1) * 10 * k);
  pen.setStyle(style == LineStyle::Dash ? Qt::DashLine : style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

void QtPrintDevice::finish() {
  if (!d_->painter.isActive()) return;
  d_->painter.end();
  if (!d_->file.isEmpty() && printedToFileNotice()) printedToFileNotice()(d_->file);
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

QString printJobName() { return jobs().name; }
