#pragma once
// Reads back what a printout wrote into a PDF file, as a reader of the file sees it (pdftotext, pdftoppm).
#include <QImage>
#include <QString>
#include <vector>

struct PdfWord {
  QString text;
  // The word's box on the page, in points from the paper's top-left corner.
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The text of the file, pages separated by form feeds; empty when pdftotext is missing.
QString pdfText(const QString& path);
// The words of page `page` (0-based) with their boxes.
std::vector<PdfWord> pdfWords(const QString& path, int page = 0);
// The first word equal to `text` on page `page`, or nullptr.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text);
// Page `page` (0-based) rendered at `dpi`; a null image when pdftoppm is missing.
QImage pdfPage(const QString& path, int page = 0, int dpi = 72);
// Twips of the printout as points on the paper of a PDF file (its printable area starts a quarter inch in).
double twipsOnPaper(double twips);
