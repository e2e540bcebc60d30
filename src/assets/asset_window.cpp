// vorn11: the window and its four frames, the activation that builds the screen of each command, the way
// back to the main window and the month close.
#include "assets/asset_window.h"

#include "assets/asset_month_close.h"
#include "assets/asset_table.h"
#include "assets/card_resort.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/placed_controls.h"
#include "common/tidy_at_opening.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/asset_card_record.h"
#include "store/record_bytes.h"
#include "store/globals.h"

namespace {

const QString Title = QStringLiteral("固定资产管理");

}  // namespace

QFrame* FixedAssetWindow::newFrame(const QString& name, int left, int top, int width, int height) {
  auto* f = placed<QFrame>(this, name, left, top, width, height);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  f->hide();
  return f;
}

FixedAssetWindow::FixedAssetWindow() : Window(QStringLiteral("vorn11")) {
  setWindowTitle(Title);
  setFixedSize(twipsToPixels(12120), twipsToPixels(8655));
  buildCardFrame();
  buildListFrame();
  buildPasswordFrame();
  buildTableFrame();
}

// ---- Activation and dispatch ----

void FixedAssetWindow::activateCommon() {
  Globals& g = G();
  for (QWidget* f : {static_cast<QWidget*>(Fm1), static_cast<QWidget*>(fm2), static_cast<QWidget*>(fm4),
                     static_cast<QWidget*>(Fm33)})
    f->hide();
  for (QListWidget* l : {Li2, Li3, Li4, Li5, Li6}) l->hide();
  bb19->setText(QStringLiteral(" "));
  ww20->setText(QStringLiteral(" "));
  state.RegisterGroupName = QStringLiteral(" ");
  ww21->setText(QStringLiteral(" "));
  bq1->setText(g.UnitName);
  bq4->setText(g.UnitName);
  state.CardsChanged = 0;
  ww17->setText(g.UnitName);
  ww18->setText(QString::number(g.FixedAssetYear));
  ww19->setText(QString::number(g.FixedAssetMonth));
}

void FixedAssetWindow::Form_Activate() {
  activateCommon();
  Globals& g = G();
  if (g.CommandCode < 511 || g.CommandCode > 515) tidyDeletedCards();  // the screens of cards, not the settings
  switch (g.CommandCode) {
    case 511: openList(EntryListKind::Categories); break;
    case 512: openList(EntryListKind::Departments); break;
    case 513:
    case 514:
      if (g.CommandCode == 514) state.NewPasswordAwaited = 0;
      fm4->show();
      bq8->setText(g.CommandCode == 513 ? QStringLiteral(" 固定资产管理") : QStringLiteral("设置或修改固定资产管理密码"));
      setFontOf(bq6, bq6->font().pointSizeF(), false);
      bq6->setText(g.CommandCode == 513 ? QStringLiteral("管理员密码") : QStringLiteral("输入原密码"));
      wb29->setFocus();
      break;
    case 515: closeMonth(); break;
    case 52: {
      Fm1->show();
      an4->show();
      // The codes of every slot, for the test of a code already used.
      const int cardSlots = std::max(g.AssetRecordCount - 1, 0);
      const RecordBytes gzc = readCardsAndLists(state, cardSlots);
      for (int k = 1; k <= cardSlots; ++k) state.setTexts(k).Code = Trim(gzc.text(k, AssetCardRecord::At::AssetCode, 18));
      state.AssetTableCount = cardSlots + 1;
      fillCardLists();
      Tx1->setFocus();
      break;
    }
    case 53:
      setUpTableScreen();
      buildAssetListScreen();
      break;
    case 541:
    case 544:
      setUpTableScreen();
      openDepreciationTable();
      break;
    case 542:
    case 543: openGroupedTable(); break;
    case 551:
    case 552: openRegisterCommand(); break;
    default: break;
  }
}

// A card deleted in a visit whose exit could not put the card file in order (a kill, a refused write) is still
// a blank card among the month's cards: the file is put in order now, as that exit would have, before a screen
// reads it. An earlier month's cards are only looked at.
void FixedAssetWindow::tidyDeletedCards() {
  if (G().FixedAssetPastView != -1 && holdsDeletedCard()) tidyAtOpening(resortCardFile, QStringLiteral("卡片整理未完成"));
}

void FixedAssetWindow::leave() {
  hideWindow(*this);
  returnToMainWindow();
}

EntryListKind FixedAssetWindow::listKind() const {
  const int code = G().CommandCode;
  return code == 512 || code == 551 ? EntryListKind::Departments : EntryListKind::Categories;
}

// ---- Month close (515) ----

void FixedAssetWindow::closeMonth() {
  if (ask(QStringLiteral("确实转入下月吗？"), QStringLiteral("本月固定资产管理结算已经完成。"), Buttons::YesNo,
          Answer::No) == Answer::Yes) {
    // A file that refuses the close is named on the main window.
    try {
      runAssetMonthClose();
    } catch (const FileError&) {
      leave();
      throw;
    }
  }
  leave();
}

FixedAssetWindow& vorn11() { return windowInstance<FixedAssetWindow>(); }
