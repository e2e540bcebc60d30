#include "vouchers/category_window.h"

#include <QFont>
#include <QPalette>

#include "common/controls.h"
#include "common/text_box.h"
#include "common/window.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/list_box.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "platform/dialogs.h"
#include "platform/print_device.h"
#include "store/files.h"
#include "store/globals.h"
#include "vouchers/category_lists.h"
#include "vouchers/help_text.h"

using namespace category_panel;

namespace {

const QString CategoryHint =
    QStringLiteral(" 凭证类别在三个字符以内，如“收款”、“付款”、“转账Ａ”等。类别设定，开始录入凭证后即不可修改。");
const QString SummaryHint = QStringLiteral(" 常用摘要在14个字符以内");
const QString UsedCategory = QStringLiteral("已录入此类别凭证，　　不可删除。");
const QString CategoriesFull = QStringLiteral("凭证类别已有200个，不能再增加。");
const QString SummariesFull = QStringLiteral("常用摘要已有199条，不能再增加。");
const QString DuplicateCategory = QStringLiteral("已有前三个字符相同的凭证类别，不能增加。");

void fill(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

}  // namespace

CategoryWindow::CategoryWindow() : Window(QStringLiteral("vorn6")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(11895), twipsToPixels(8535));
  const QColor grey(0xC0, 0xC0, 0xC0), lightBlue(0xC0, 0xE0, 0xFF);

  pz1 = named(new QFrame(this), "pz1");
  pz1->setFrameShape(QFrame::Box);
  placeTwips(pz1, 2640, 1200, 5895, 3855);
  fill(pz1, grey);
  bk2 = named(new QLabel(pz1), "bk2");
  bk2->setWordWrap(true);
  bk2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeTwips(bk2, 120, 360, 2400, 2400);
  Label43 = named(new QLabel(QStringLiteral("(点击列表项可以删除)"), pz1), "Label43");
  QPalette purple = Label43->palette();
  purple.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
  Label43->setPalette(purple);
  placeTwips(Label43, 2760, 120, 2900, 300);
  bk1 = named(new QListWidget(pz1), "bk1");
  fill(bk1, lightBlue);
  placeTwips(bk1, 2760, 480, 2940, 2400);
  bk3 = named(new QLabel(pz1), "bk3");
  QFont bold = bk3->font();
  bold.setBold(true);
  bk3->setFont(bold);
  placeTwips(bk3, 60, 3060, 1230, 360);
  bk4 = named(new TextBox(pz1), "bk4");
  placeTwips(bk4, 1320, 3030, 2700, 360);  // a summary of 14 characters shows whole
  an3 = named(new QPushButton(QStringLiteral("退  出"), pz1), "an3");
  placeTwips(an3, 4200, 3000, 1400, 420);

  Fm1 = named(new QFrame(this), "Fm1");
  placeTwips(Fm1, 0, 0, 11895, 8535);
  fill(Fm1, lightBlue);
  Li1 = named(new QListWidget(Fm1), "Li1");
  QFont helpFont(QStringLiteral("宋体"));
  helpFont.setPointSizeF(10.5);
  Li1->setFont(helpFont);
  Li1->addItems(helpTextLines());
  placeTwips(Li1, 840, 120, 9495, 7380);
  an2 = named(new QPushButton(QStringLiteral(" 打 印"), Fm1), "an2");
  placeTwips(an2, 6840, 7680, 1335, 375);
  an1 = named(new QPushButton(QStringLiteral("退 出"), Fm1), "an1");
  placeTwips(an1, 8640, 7680, 1455, 375);
  Fm1->hide();

  ev::onKeyDown(bk4, [this](int& k, int s) { bk4_KeyDown(k, s); });
  ev::onClick(bk1, [this] { bk1_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
}

QString CategoryWindow::hint() const { return G().CommandCode == 262 ? SummaryHint : CategoryHint; }

void CategoryWindow::Form_Activate() {
  Globals& g = G();
  if (g.CommandCode == 155) {
    pz1->hide();
    Fm1->show();
    return;
  }
  Fm1->hide();
  if (g.CommandCode != 261 && g.CommandCode != 262) return;
  pz1->show();
  bk1->clear();
  // A category keeps the first characters typed, a summary more.
  limitTyping(bk4, g.CommandCode == 261 ? CategoryNameLength : SummaryLength);
  if (g.CommandCode == 261) {
    files().requireOpen(PZ_FILE);  // a voucher file that could not be opened is no month without lines
    bk2->setText(CategoryHint);
    bk3->setText(QStringLiteral("    凭证类别"));
    loadCategories();
    for (int i = 1; i < g.VoucherCategoryCount; ++i) bk1->addItem(g.CategoryNames[i]);
  } else {
    bk2->setText(SummaryHint);
    bk3->setText(QStringLiteral("    常用摘要"));
    loadSummaries();
    for (int i = 2; i < g.CommonSummaryCount; ++i) bk1->addItem(g.SummaryTexts[i]);
  }
  clearChoice(bk1);
  bk4->setFocus();
}

void CategoryWindow::bk4_KeyDown(int& keyCode, int) {
  Globals& g = G();
  if (g.CommandCode != 261 && g.CommandCode != 262) return;
  // Any key takes a refusal message away again.
  bk2->setText(hint());
  if (keyCode != ev::KeyReturn) return;
  g.ScratchText = Trim(bk4->text());
  if (g.ScratchText.isEmpty()) return;
  const bool categories = g.CommandCode == 261;
  switch (categories ? addCategory(g.ScratchText) : addSummary(g.ScratchText)) {
    case AddOutcome::Added:
      bk1->addItem(categories ? g.CategoryNames[g.VoucherCategoryCount - 1] : g.SummaryTexts[g.CommonSummaryCount - 1]);
      clearChoice(bk1);
      bk4->clear();
      break;
    case AddOutcome::Full:
      bk2->setText(categories ? CategoriesFull : SummariesFull);
      break;
    case AddOutcome::Duplicate:
      bk2->setText(DuplicateCategory);
      break;
    case AddOutcome::Empty:
      break;
  }
  g.ScratchText.clear();
  bk4->setFocus();
}

void CategoryWindow::bk1_Click() {
  Globals& g = G();
  const int d = bk1->currentRow();
  if (d < 0) return;
  if (g.CommandCode == 261) {
    const int k = d + 1;
    if (k >= g.VoucherCategoryCount) {
      clearChoice(bk1);
      return;
    }
    const std::vector<bool> used = categoriesInUse();
    if (ask(QStringLiteral("要删除吗？"), QStringLiteral("凭证类别"), Buttons::OkCancel, Answer::Ok) == Answer::Ok) {
      if (used[size_t(k)]) {
        bk2->setText(UsedCategory);
      } else {
        removeCategory(k);
        removeRowQuietly(bk1, d);
      }
    }
  } else if (g.CommandCode == 262) {
    const int k = d + 2;
    if (k >= g.CommonSummaryCount) {
      clearChoice(bk1);
      return;
    }
    if (ask(QStringLiteral("要删除吗？"), QStringLiteral("常用摘要"), Buttons::OkCancel, Answer::Ok) == Answer::Ok) {
      removeSummary(k);
      removeRowQuietly(bk1, d);
    }
  }
  // The same entry can be clicked again.
  clearChoice(bk1);
}

void CategoryWindow::an3_Click() {
  auto leave = [this] {
    bk1->clear();
    hideWindow(*this);
    returnToMainWindow();
  };
  storeOnLeaving(
      [] {
        const int code = G().CommandCode;
        if (code == 261)
          storeCategories();
        else if (code == 262)
          storeSummaries();
      },
      leave);
  leave();
}

void CategoryWindow::an2_Click() {
  if (!PrintConfirmation(QStringLiteral("使用说明"))) return;
  printHelpText(Printer());
}

void CategoryWindow::an1_Click() {
  Fm1->hide();
  hideWindow(*this);
  returnToMainWindow();
}

CategoryWindow& vorn6() { return windowInstance<CategoryWindow>(); }
