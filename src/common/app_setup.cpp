#include "common/app_setup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

#include "common/window.h"
#include "platform/print_device.h"

namespace {
// Password boxes show "*" for each typed character, at once.
class PasswordStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};
}  // namespace

QString songFace() { return QStringLiteral("AR PL UMing CN"); }
QString songFallbackFace() { return QStringLiteral("Noto Serif CJK SC"); }

void setupApplication(QApplication& app) {
  // The Ming face has 宋体's metrics: half-width characters 0.5 em, full-width 1 em, so columns padded
  // with blanks line up; its radicals have glyphs of their own, so printed text copies as it was typed.
  const QStringList faces{songFace(), songFallbackFace()};
  for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体")})
    QFont::insertSubstitutions(name, faces);
  if (!dynamic_cast<PasswordStyle*>(app.style())) app.setStyle(new PasswordStyle);
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(translator);
  app.setFont(QFont(QStringLiteral("宋体"), 9));
  // Without a printer a job becomes a PDF file: the window in use says where it went.
  setPrintedToFileNotice([](const QString& path) {
    if (Window* w = visibleWindow())
      w->showNote(QStringLiteral("未安装打印机，已打印到文件：%1").arg(QFileInfo(path).fileName()));
  });
}
