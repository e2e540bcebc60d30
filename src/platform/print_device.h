#pragma once
// The printer as reports see it: positions in twips from the top-left corner of the printable area of an
// A4 sheet (a printer's own; in a PDF file a quarter inch in from every edge), the current print position,
// text printed line by line or at tab columns, straight lines, new page and end of document. The foot of the
// page is the foot of that printable area: a text line that would pass it goes to the top of a new sheet.
//
// Layout follows one fixed metric, not the installed font's, so that what a test records is what the
// paper shows: a half-width character is size x 10 twips wide (9 pt -> 90), a full-width (double-byte)
// character twice that, and a text line is size x 20 twips high.
//
// Pages are begun only when something is drawn on them: a new page followed by the end of the
// document adds no empty sheet, and a job that prints nothing leaves no output.
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

enum class LineStyle { Solid, Dash, Dot };

struct PrintFont {
  QString name = QStringLiteral("宋体");
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
};

class PrintDevice {
 public:
  PrintDevice() = default;
  virtual ~PrintDevice() = default;
  PrintDevice(const PrintDevice&) = delete;
  PrintDevice& operator=(const PrintDevice&) = delete;

  // Font of the text printed from now on.
  void setFontName(const QString& name) { font_.name = name; }
  void setFontSize(double points) { font_.size = points; }
  void setFontBold(bool bold) { font_.bold = bold; }
  void setFontItalic(bool italic) { font_.italic = italic; }
  const QString& fontName() const { return font_.name; }
  double fontSize() const { return font_.size; }
  bool fontBold() const { return font_.bold; }
  bool fontItalic() const { return font_.italic; }
  const PrintFont& font() const { return font_; }

  // The print position: where the next text's top-left corner goes.
  double currentX() const { return x_; }
  double currentY() const { return y_; }
  void setCurrentX(double x) { x_ = x; }
  void setCurrentY(double y) { y_ = y; }

  // Prints the text at the print position and leaves the line open ("Print x;"). A text made for the
  // call is handed on without a copy.
  void print(QString text);
  // Prints the text and ends the line ("Print x"); without text it only ends the line ("Print").
  void printLine(QString text = QString());
  // Ends the line: back to the left edge, one text line of the current font further down.
  void endLine();
  // Moves to tab column `column` (1-based, in half-width characters of the current font): column n
  // starts at x = (n - 1) x half-width. A column left of the print position is taken on the next line.
  void tab(int column);

  // Draws a straight line with the given width (in printer dots) and style. The print position stays.
  void line(double x1, double y1, double x2, double y2, int width, LineStyle style);
  // Draws a straight line with the current line width and style.
  void line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, drawWidth_, drawStyle_); }
  void setDrawWidth(int width) { drawWidth_ = width; }
  void setDrawStyle(LineStyle style) { drawStyle_ = style; }
  int drawWidth() const { return drawWidth_; }
  LineStyle drawStyle() const { return drawStyle_; }

  // A4 turned across, for a report wider than an upright sheet; set before the first item of the job.
  void setLandscape(bool landscape) { landscape_ = landscape; }
  bool landscape() const { return landscape_; }

  // The printable area of a sheet as the job lies (across when landscape), in twips: nothing may be placed
  // right of pageRight() or below pageFoot().
  double pageRight() const { return printableSize(landscape_).width(); }
  double pageFoot() const { return printableSize(landscape_).height(); }

  // Ends the page; the next text or line begins a new one at the top-left corner.
  void newPage();
  // Ends the document and hands it to the printer (or the file). The job takes no more output.
  void endDoc();
  bool finished() const { return finished_; }
  // Pages begun so far.
  int pageCount() const { return pageCount_; }

  // Size of a text in the current font, by the fixed metric.
  double textWidth(const QString& text) const;
  // Width of one half-width column and height of one text line of the current font.
  double columnWidth() const { return font_.size * 10; }
  double lineHeight() const { return font_.size * 20; }

  // Width of a text in half-width columns (a double-byte character counts two).
  static int columns(const QString& text);
  // Width of a text in twips in a font of `points` points, by the fixed metric.
  static double widthOf(const QString& text, double points);

 protected:
  // The printable area of the backend's sheet, upright or across, in twips.
  virtual QSizeF printableSize(bool landscape) const = 0;
  // Primitives of a backend. beginPage() is called before the first item of every page;
  // positions are the top-left corner of the text, in twips.
  virtual void beginPage() = 0;
  virtual void drawText(double x, double y, QString text, const PrintFont& font) = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2, int width, LineStyle style) = 0;
  // The end of the document; called once, also when no page was begun.
  virtual void finish() = 0;

 private:
  bool acceptsOutput() const;
  void ensurePage();

  PrintFont font_;
  double x_ = 0;
  double y_ = 0;
  int drawWidth_ = 1;
  LineStyle drawStyle_ = LineStyle::Solid;
  bool landscape_ = false;
  bool pageOpen_ = false;
  bool finished_ = false;
  int pageCount_ = 0;
};

// What a recording device keeps of a job, page by page.
struct RecordedText {
  double x = 0;
  double y = 0;
  QString text;
  QString fontName;
  double fontSize = 0;
  bool bold = false;
  bool italic = false;
};

struct RecordedLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  LineStyle style = LineStyle::Solid;
};

struct RecordedPage {
  std::vector<RecordedText> texts;  // in the order printed
  std::vector<RecordedLine> lines;  // in the order drawn

  // The first text equal to `text`, or nullptr.
  const RecordedText* findText(const QString& text) const;
  // The first text that contains `part`, or nullptr.
  const RecordedText* findContaining(const QString& part) const;
  // The texts whose top lies at y, from left to right.
  std::vector<RecordedText> row(double y) const;
  // The texts whose top lies at y joined into one line, each at its column by the fixed metric
  // (blanks fill the gaps), as the line reads on paper.
  QString rowText(double y) const;
  // The distinct tops of the texts, from top to bottom.
  std::vector<double> rowTops() const;
};

struct PrintRecording {
  QString jobName;
  std::vector<RecordedPage> pages;
  bool ended = false;  // endDoc was called
  bool landscape = false;  // the sheets lie across
  double pageRight = 0, pageFoot = 0;  // the printable area of the sheets, in twips

  int pageCount() const { return int(pages.size()); }
  const RecordedPage& page(int index) const { return pages.at(size_t(index)); }  // 0-based
  // All texts of a page, in the order printed (empty for a page that does not exist).
  std::vector<RecordedText> texts(int index) const;
  // The first text equal to `text` on any page, or nullptr; `pageIndex` receives its page.
  const RecordedText* findText(const QString& text, int* pageIndex = nullptr) const;
};

// The printable area of an A4 sheet in a PDF file written in place of a printer (a quarter inch in from every
// edge), upright or across, in twips.
QSizeF fileSheetArea(bool landscape);

// Keeps every page's texts and lines for tests. Like a printer, it lets the caller's text go once printed: what
// it keeps is a copy of its own. Its sheets have the printable area of the PDF file.
class RecordingPrintDevice : public PrintDevice {
 public:
  explicit RecordingPrintDevice(const QString& jobName = QString());

  const PrintRecording& recording() const { return *recording_; }
  // Shared with whoever keeps the recording beyond the job's life.
  std::shared_ptr<const PrintRecording> sharedRecording() const { return recording_; }
  const std::vector<RecordedPage>& pages() const { return recording_->pages; }

 protected:
  QSizeF printableSize(bool landscape) const override { return fileSheetArea(landscape); }
  void beginPage() override;
  void drawText(double x, double y, QString text, const PrintFont& font) override;
  void drawLine(double x1, double y1, double x2, double y2, int width, LineStyle style) override;
  void finish() override;

 private:
  std::shared_ptr<PrintRecording> recording_;
};

// Prints on paper: to the system's default printer when there is one, otherwise into a new PDF file in the
// current directory named after the job and a running number ("凭证-1.pdf"), never over an existing file;
// the jobs of one print command (PrintCommand) then share one file, named after the command. Each text is
// drawn as one run with the top of its character cell at the print position.
class QtPrintDevice : public PrintDevice {
 public:
  // Margin of a PDF file's printable area on every side: a quarter inch.
  static constexpr double FileMargin = 360;

  explicit QtPrintDevice(const QString& jobName);
  ~QtPrintDevice() override;

  // The PDF file written, or empty (sent to a printer, or nothing printed yet).
  QString outputFile() const;

 protected:
  QSizeF printableSize(bool landscape) const override;
  void beginPage() override;
  void drawText(double x, double y, QString text, const PrintFont& font) override;
  void drawLine(double x1, double y1, double x2, double y2, int width, LineStyle style) override;
  void finish() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The print job of the reports. The first call creates the job through the factory; after endDoc the
// next call starts a new job. Take it afresh for each job: a job that has ended takes no more output.
PrintDevice& Printer();

using PrintDeviceFactory = std::function<std::unique_ptr<PrintDevice>(const QString& jobName)>;
// Replaces the way jobs are created (tests record them); an empty factory restores the printer.
// A job that is still open is dropped, so the next Printer() call uses the new factory.
void setPrintDeviceFactory(PrintDeviceFactory factory);
// Told the path of every PDF file a finished job wrote in place of a printer (the program says where it went).
void setPrintedToFileNotice(std::function<void(const QString& path)> notice);
// The print jobs of one command, while this lives: on a printer each job stays a job of its own; without a
// printer they all go into one PDF file named after the command, written when the command ends.
class PrintCommand {
 public:
  explicit PrintCommand(const QString& name);
  ~PrintCommand();
  PrintCommand(const PrintCommand&) = delete;
  PrintCommand& operator=(const PrintCommand&) = delete;
};

// Name of the next job (the report's name, given by the print confirmation).
void setPrintJobName(const QString& name);
QString printJobName();
// The start of the PDF file's name for a job: the job's name whole, with the characters a file name cannot
// hold (path separators, ":*?\"<>|", control characters) made "_" and blanks and dots at either end left
// out; "打印" for a job without a name.
QString fileBaseName(const QString& jobName);
