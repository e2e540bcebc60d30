// vorn11: the category (511) and department (512) lists in the frame fm2, which also holds the group list of
// the registers (551, 552): an entry typed is put in its place by number, a click on an entry deletes it after
// a question, and the list and its count are written back together.
#include <QPalette>

#include "assets/asset_window.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/list_box.h"
#include "common/placed_controls.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/globals.h"

namespace {

void setBackground(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

void setTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

}  // namespace

void FixedAssetWindow::buildListFrame() {
  fm2 = newFrame("fm2", 2280, 960, 6855, 4335);
  setBackground(fm2, QColor(0xC0, 0xC0, 0xC0));
  bq4 = label(fm2, "bq4", QString(), 240, 120, 4000, 300);
  bq5 = label(fm2, "bq5", QString(), 240, 480, 4000, 300);
  setFontOf(bq5, 10.5, true);
  Li1 = placed<QListWidget>(fm2, "Li1", 240, 840, 3000, 3240);
  bq9 = label(fm2, "bq9", QStringLiteral("(点击列表项可以删除)"), 3480, 840, 3200, 300);
  setTextColor(bq9, QColor(0x80, 0x00, 0x80));
  bq9->hide();
  bq11 = label(fm2, "bq11", QString(), 3480, 1380, 1440, 300);
  Te1 = placed<TextBox>(fm2, "Te1", 4920, 1335, 600, 330);
  limitTyping(Te1, Figures{2, 0}.from(1));  // an entry's number: 1 to 99
  bq12 = label(fm2, "bq12", QString(), 3480, 1860, 2600, 300);
  Te2 = placed<TextBox>(fm2, "Te2", 3480, 2190, 2400, 330);
  limitTyping(Te2, 8);
  bq3 = placed<MessageLabel>(fm2, "bq3", 3480, 2700, 3240, 300);
  setTextColor(bq3, Qt::red);
  am1 = button(fm2, "am1", QStringLiteral("退  出"), 4560, 3480, 1335, 450);

  ev::onKeyDown(Te1, [this](int& k, int s) { Te1_KeyDown(k, s); });
  ev::onKeyDown(Te2, [this](int& k, int s) { Te2_KeyDown(k, s); });
  ev::onLostFocus(Te1, [this] { Te1_LostFocus(); });
  ev::onLostFocus(Te2, [this] { Te2_LostFocus(); });
  ev::onClick(Li1, [this] { Li1_Click(); });
  ev::onClick(am1, [this] { am1_Click(); });
}

void FixedAssetWindow::openList(EntryListKind kind) {
  const bool categories = kind == EntryListKind::Categories;
  fm2->show();
  bq9->show();
  for (QWidget* w : {static_cast<QWidget*>(bq11), static_cast<QWidget*>(bq12), static_cast<QWidget*>(Te1),
                     static_cast<QWidget*>(Te2)})
    w->show();
  bq11->setText(categories ? QStringLiteral("类别编号:") : QStringLiteral("部门编号:"));
  bq12->setText(categories ? QStringLiteral("固定资产类别名称:") : QStringLiteral("使用部门名称:"));
  bq5->setText(categories ? QStringLiteral("固定资产分类（1--99）") : QStringLiteral("固定资产使用部门（1--99）"));
  // A new visit starts with an empty entry, so nothing typed for one list reaches the other.
  bq3->clearMessage();
  Te1->clear();
  Te2->clear();
  state.TypedEntryNumber = 0;
  state.TypedEntryName.clear();
  state.ListEntries = readEntryList(kind);
  showListItems();
  Te1->setFocus();
}

void FixedAssetWindow::showListItems() {
  QStringList rows;
  const EntryList& l = state.ListEntries;
  for (int i = 0; i < l.size(); ++i) rows << entryItemText(l.Numbers[size_t(i)], l.Names[size_t(i)], QStringLiteral("．"));
  fillList(Li1, rows);
}

void FixedAssetWindow::Te1_KeyDown(int& keyCode, int) {
  bq3->clearMessage();
  if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    Te2->setFocus();
  }
}

void FixedAssetWindow::Te2_KeyDown(int& keyCode, int) {
  bq3->clearMessage();
  if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    Te1->setFocus();
  }
}

void FixedAssetWindow::Te1_LostFocus() {
  const int code = G().CommandCode;
  if ((code != 511 && code != 512) || !fm2->isVisible()) return;
  bq3->clearMessage();
  const std::optional<int> typed = takeWhole(Te1);
  if (!typed) return;  // refused: the number typed before stays
  switch (takeEntryNumber(*typed, state.ListEntries, &state.TypedEntryNumber)) {
    case EntryNumberCheck::Accepted: break;
    case EntryNumberCheck::OutOfRange: Te1->clear(); break;
    case EntryNumberCheck::Duplicate:
      Te1->clear();
      bq3->showMessage(QStringLiteral("类别编号重复"));
      break;
  }
}

void FixedAssetWindow::Te2_LostFocus() {
  const int code = G().CommandCode;
  if ((code != 511 && code != 512) || !fm2->isVisible()) return;
  insertTypedEntry();
}

bool FixedAssetWindow::insertTypedEntry() {
  bq3->clearMessage();
  state.TypedEntryName = Trim(Te2->text());
  if (state.TypedEntryName.isEmpty() || state.TypedEntryNumber < 1 || state.TypedEntryNumber > 99) {
    bq3->showMessage(QStringLiteral("未输入编号或名称"));
    return false;
  }
  EntryList list = state.ListEntries;
  insertEntry(list, state.TypedEntryNumber, state.TypedEntryName);
  storeListShown(list);
  state.TypedEntryNumber = 0;
  state.TypedEntryName.clear();
  Te1->clear();
  Te2->clear();
  return true;
}

void FixedAssetWindow::Li1_Click() {
  const int code = G().CommandCode;
  const int p = Li1->currentRow();
  if (p < 0) return;
  if (code == 551 || code == 552) {
    pickRegisterGroup(p);
    return;
  }
  if (code == 511 || code == 512) {
    if (p < state.ListEntries.size() &&
        ask(QStringLiteral("要删除吗？"), QString(), Buttons::YesNo, Answer::No) == Answer::Yes) {
      EntryList list = state.ListEntries;
      removeEntry(list, p);
      try {
        storeListShown(list);
      } catch (const FileError&) {
        clearChoice(Li1);
        throw;
      }
    }
    clearChoice(Li1);
    Te1->setFocus();
  }
}

void FixedAssetWindow::am1_Click() {
  const int code = G().CommandCode;
  // A complete entry still in the boxes is inserted before the list is left.
  auto leaveList = [this] {
    fillList(Li1, {});
    bq9->hide();
    fm2->hide();
    leave();
  };
  if ((code == 511 || code == 512) && !Trim(Te2->text()).isEmpty() && state.TypedEntryNumber >= 1 &&
      state.TypedEntryNumber <= 99)
    storeOnLeaving([this] { insertTypedEntry(); }, leaveList);
  leaveList();
}

// Stores the list changed by an entry put in or taken out, and shows the list as stored, also when a file
// refused the change (its FileError passes on).
void FixedAssetWindow::storeListShown(const EntryList& list) {
  auto showStored = [this] {
    state.ListEntries = readEntryList(listKind());
    showListItems();
  };
  try {
    storeEntryList(listKind(), list);
  } catch (const FileError&) {
    showStored();
    throw;
  }
  showStored();
}
