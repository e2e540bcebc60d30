#include "common/app_setup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>
#include <malloc.h>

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

// A text box that the focus reaches by Enter, Tab or the program shows its text selected, so that typing
// replaces a text kept from the last entry and Enter keeps it. A click places the caret where it falls.
class SelectOnArrival : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      auto* box = qobject_cast<QLineEdit*>(watched);
      if (box && !box->isReadOnly() && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
          reason != Qt::ActiveWindowFocusReason)
        box->selectAll();
    }
    return false;
  }
};
}  // namespace

QString songFace() { return QStringLiteral("AR PL UMing CN"); }
QString songFallbackFace() { return QStringLiteral("Noto Serif CJK SC"); }

void setupApplication(QApplication& app) {
  // Freed memory stays with the process: a printout's page buffers and a repeated command's month files are
  // taken from what the last page or run gave back instead of being mapped, and first touched, anew (a fault a
  // page). bench_catalogue_bench's BM_PrintCatalogue_NewProcess shows it: 556 pages in 2.4 s instead of 2.7 s as
  // the first command (warm, the same 2.3-2.4 s), with the same peak memory of the day.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // The Ming face has 宋体's metrics: half-width characters 0.5 em, full-width 1 em, so columns padded
  // with blanks line up; its radicals have glyphs of their own, so printed text copies as it was typed.
  const QStringList faces{songFace(), songFallbackFace()};
  for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体")})
    QFont::insertSubstitutions(name, faces);
  if (!dynamic_cast<PasswordStyle*>(app.style())) app.setStyle(new PasswordStyle);
  // Installed once, found again by its name (the filter has no meta-object of its own to be found by type).
  const QString filterName = QStringLiteral("selectOnArrival");
  if (!app.findChild<QObject*>(filterName, Qt::FindDirectChildrenOnly)) {
    auto* filter = new SelectOnArrival(&app);
    filter->setObjectName(filterName);
    app.installEventFilter(filter);
  }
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
