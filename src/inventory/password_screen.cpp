// The administrator password frame fm4: giving the password (614) unlocks the inventory until the program
// ends; changing it (615) asks the old one and then stores the next entry (1615).
#include "common/passwords.h"
#include "common/events.h"
#include "common/geometry.h"
#include "inventory/inventory_period.h"
#include "inventory/inventory_window.h"
#include "inventory/window_parts.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/stock_period_record.h"

using namespace window_parts;

namespace {
const QString Blank6 = QStringLiteral("      ");
}

void InventoryWindow::buildPasswordScreen() {
  fm4 = frame(this, "fm4", 3000, 1800, 4200, 2100);
  bq2 = named(captionLabel(fm4, QString(), 360, 240, 3600), "bq2");
  bq6 = named(captionLabel(fm4, QString(), 480, 750, 1080), "bq6");
  wb29 = box(fm4, "wb29", 1560, 720, 1215, 6);
  wb29->setEchoMode(QLineEdit::Password);
  wb29->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // each character shows as "*"
  an5 = labelButton(fm4, "an5", QStringLiteral("  确 定"), 405, 1380, 1215);
  bq7 = labelButton(fm4, "bq7", QStringLiteral("  退 出"), 2310, 1380, 1215);

  ev::onKeyDown(wb29, [this](int& k, int s) { wb29_KeyDown(k, s); });
  ev::onClick(an5, [this] { an5_Click(); });
  ev::onClick(bq7, [this] { bq7_Click(); });
}

void InventoryWindow::showPasswordFrame() {
  fm4->show();
  if (G().CommandCode == 614) {
    bq2->setText(QStringLiteral("进销存管理"));
    bq6->setText(QStringLiteral("管理员密码"));
  } else {
    NewPasswordAwaited = 0;
    bq2->setText(QStringLiteral("设置或修改进销存管理密码"));
    bq6->setText(QStringLiteral("输入原密码"));
  }
  wb29->clear();
  wb29->setFocus();
}

void InventoryWindow::wb29_KeyDown(int& keyCode, int) {
  const bool confirm = keyCode == ev::KeyReturn;
  if (confirm) keyCode = 0;
  passwordStep(confirm);
}

void InventoryWindow::an5_Click() { passwordStep(true); }

// The three steps of a key or a click, each on the CommandCode it meets, so that one event performs at most
// one of them; only Enter and the click check or store.
void InventoryWindow::passwordStep(bool confirm) {
  Globals& g = G();
  if (g.CommandCode == 614) {
    g.InventoryAdminUnlocked = 0;
    const auto r = readRecord<StockPeriodRecord>(LPFS_FILE, 1);
    TypedPassword = passwordEntry(wb29->text());
    if (confirm) {
      wb29->clear();
      if (passwordEquals(r.AdminPassword, TypedPassword)) {
        g.InventoryAdminUnlocked = -1;
        TypedPassword = Blank6;
        fm4->hide();
        leave();
      }
    }
  }
  if (g.CommandCode == 1615 && NewPasswordAwaited == -1 && confirm) {
    TypedPassword = passwordEntry(wb29->text());
    auto r = readRecord<StockPeriodRecord>(LPFS_FILE, 1);
    r.AdminPassword = TypedPassword;
    try {
      writeRecord(LPFS_FILE, 1, r);
    } catch (const FileError&) {
      wb29->clear();  // the frame stays, the typed password gone
      throw;
    }
    setBold(bq6, false);
    fm4->hide();
    leave();
    NewPasswordAwaited = 0;
    wb29->clear();
    TypedPassword = Blank6;
  }
  if (g.CommandCode == 615) {
    const auto r = readRecord<StockPeriodRecord>(LPFS_FILE, 1);
    TypedPassword = passwordEntry(wb29->text());
    if (confirm) {
      const bool right = passwordEquals(r.AdminPassword, TypedPassword);
      TypedPassword = Blank6;
      wb29->clear();
      if (right) {
        NewPasswordAwaited = -1;
        g.CommandCode = 1615;
        setBold(bq6, true);
        bq6->setText(QStringLiteral("输入新密码"));
      }
    }
  }
}

void InventoryWindow::bq7_Click() {
  fm4->hide();
  leave();
}
