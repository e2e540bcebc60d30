// vorn11: the administrator password in the frame fm4: its entry (513), which unlocks the fixed-asset commands,
// and its change (514, then 1514 for the new password).
#include "assets/asset_window.h"
#include "common/events.h"
#include "common/passwords.h"
#include "common/placed_controls.h"
#include "common/text_box.h"
#include "platform/dialogs.h"
#include "store/asset_period_record.h"
#include "store/files.h"
#include "store/globals.h"

void FixedAssetWindow::buildPasswordFrame() {
  fm4 = newFrame("fm4", 4080, 3240, 3735, 1815);
  bq8 = label(fm4, "bq8", QString(), 240, 180, 3300, 330);
  setFontOf(bq8, 10.5, true);
  bq6 = label(fm4, "bq6", QString(), 240, 780, 1200, 300);
  wb29 = placed<TextBox>(fm4, "wb29", 1440, 735, 1800, 330);
  limitTyping(wb29, 6);
  wb29->setEchoMode(QLineEdit::Password);
  wb29->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // each character as "*"
  an6 = label(fm4, "an6", QStringLiteral("   确 定"), 480, 1320, 1200, 300);
  bq7 = label(fm4, "bq7", QStringLiteral("   退 出"), 1920, 1320, 1200, 300);
  for (QLabel* l : {an6, bq7}) l->setCursor(Qt::PointingHandCursor);

  ev::onClick(an6, [this] { an6_Click(); });
  ev::onClick(bq7, [this] { bq7_Click(); });
  ev::onKeyDown(wb29, [this](int& k, int s) { wb29_KeyDown(k, s); });
}

void FixedAssetWindow::wb29_KeyDown(int& keyCode, int) {
  Globals& g = G();
  if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    passwordStep();
    return;
  }
  // Any other key starts a new attempt: the fixed-asset commands stay locked until it succeeds.
  if (g.CommandCode == 513) g.FixedAssetAdminUnlocked = 0;
}

void FixedAssetWindow::an6_Click() { passwordStep(); }

void FixedAssetWindow::passwordStep() {
  Globals& g = G();
  const QString typed = wb29->text();
  wb29->clear();
  state.TypedPassword = passwordEntry(QString());
  if (g.CommandCode == 513) {
    g.FixedAssetAdminUnlocked = 0;
    if (!passwordEquals(readRecord<AssetPeriodRecord>(GZFY_FILE, 1).AdminPassword, typed)) return;
    g.FixedAssetAdminUnlocked = -1;
    fm4->hide();
    leave();
  } else if (g.CommandCode == 514) {
    if (!passwordEquals(readRecord<AssetPeriodRecord>(GZFY_FILE, 1).AdminPassword, typed)) return;
    state.NewPasswordAwaited = -1;
    g.CommandCode = 1514;
    setFontOf(bq6, bq6->font().pointSizeF(), true);
    bq6->setText(QStringLiteral("输入新密码"));
  } else if (g.CommandCode == 1514 && state.NewPasswordAwaited == -1) {
    // Only the password's six bytes of record 1 change.
    QByteArray first = files().read(GZFY_FILE, 1);
    codec::setText(first, AssetPeriodRecord::At::AdminPassword, 6, passwordEntry(typed));
    files().write(GZFY_FILE, 1, first);
    files().file(GZFY_FILE).flush();
    setFontOf(bq6, bq6->font().pointSizeF(), false);
    fm4->hide();
    state.NewPasswordAwaited = 0;
    leave();
  }
}

void FixedAssetWindow::bq7_Click() {
  setFontOf(bq6, bq6->font().pointSizeF(), false);
  fm4->hide();
  leave();
}
