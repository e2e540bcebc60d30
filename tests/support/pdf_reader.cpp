#include "support/pdf_reader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/print_device.h"

namespace {
QByteArray run(const QString& tool, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) {
    ADD_FAILURE() << tool.toStdString() << " is missing (poppler-utils)";
    return {};
  }
  QProcess proc;
  proc.start(exe, args);
  if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " failed: " << proc.readAllStandardError().toStdString();
    return {};
  }
  return proc.readAllStandardOutput();
}
}  // namespace

QString pdfText(const QString& path) { return QString::fromUtf8(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})); }

std::vector<PdfWord> pdfWords(const QString& path, int page) {
  const QString n = QString::number(page + 1);
  const QString html = QString::fromUtf8(
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, path,
                                        QStringLiteral("-")}));
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    QString text = m.captured(5);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}

const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
  for (const PdfWord& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

QImage pdfPage(const QString& path, int page, int dpi) {
  QTemporaryDir dir;
  const QString n = QString::number(page + 1);
  const QString out = dir.filePath(QStringLiteral("page"));
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n,
                                   QStringLiteral("-l"), n, QStringLiteral("-singlefile"), QStringLiteral("-png"), path,
                                   out});
  return QImage(out + QStringLiteral(".png"));
}

double twipsOnPaper(double twips) { return (QtPrintDevice::FileMargin + twips) / 20; }
