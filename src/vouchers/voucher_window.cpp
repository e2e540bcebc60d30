#include "vouchers/voucher_window.h"

#include <QEvent>
#include <QHash>
#include <algorithm>

#include "common/controls.h"
#include "common/window.h"
#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "common/whole_text.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/accounting_period_record.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/unit_item_record.h"
#include "vouchers/accounting_close.h"
#include "vouchers/posting.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_totals.h"

using namespace voucher_store;

namespace {

constexpr int LineTableSize = 83;  // lines 1..82
constexpr int MaxVoucherLines = 80;
// Left edges, in twips, of a grid row's account name and of its unit's or item's name.
constexpr int NameLeft = 4700, SubNameLeft = 5790;
const QColor LightGrey(192, 192, 192);
const QColor DarkCyan(0, 128, 128);

const QString CapitalsLabel = QStringLiteral("金额大写：");
const QString WrongAccount = QStringLiteral("未输入正确账户编码");
const QString FullVoucher = QStringLiteral("每张凭证最多80行！");
const QString EnterTip = QStringLiteral("\"回车\"键确认");

QString rowName(const char* stem, int r) { return QString::fromLatin1(stem) + QString::number(r); }
QString arrayName(const char* stem, int r) { return QString::fromLatin1(stem) + QStringLiteral("(%1)").arg(r); }

// An amount in a cell: its shortest decimal form, no grouping, no trailing zeros (1234.5, 0.05).
QString plainAmount(double x) { return QString::number(x, 'g', 15); }

void setBackground(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

// Remembers which cell really holds the focus, so that a cell that Qt names as the focus only on the way to
// another one (a handler moved the focus while a cell was being left) gets no leaving handling.
class FocusTracker : public QObject {
 public:
  FocusTracker(QObject* parent, QWidget** holder) : QObject(parent), holder_(holder) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) *holder_ = static_cast<QWidget*>(o);
    return false;
  }

 private:
  QWidget** holder_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

VoucherWindow::VoucherWindow() : Window(QStringLiteral("vorn4")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  resize(twipsToPixels(12600), twipsToPixels(6300));

  auto grow = [](auto& v) { v.assign(LineTableSize, {}); };
  grow(LineSummary), grow(LineAccount), grow(LineAccountName), grow(LineLedgerName), grow(LineDetailName);
  grow(LineSubCode), grow(LineSubName), grow(LineSubKind), grow(LineDebit), grow(LineCredit), grow(LineState);
  grow(LineRecord);

  buildEntryScreen();

  fm2 = named(new QFrame(this), "fm2");
  placeTwips(fm2, 0, 0, 12600, 6300);
  yz2 = named(new QLineEdit(fm2), "yz2");
  yz2->setReadOnly(true);
  placeTwips(yz2, 1500, 2600, 9000, 420);
  fm2->hide();
  ev::onMouseMove(fm2, [this](int b, int s, int x, int y) { fm2_MouseMove(b, s, x, y); });
  ev::onMouseMove(yz2, [this](int b, int s, int x, int y) { fm2_MouseMove(b, s, x, y); });

  hm1 = named(new QFrame(this), "hm1");
  hm1->setFrameShape(QFrame::Box);
  placeTwips(hm1, 4200, 600, 3600, 4800);
  hm2 = named(new QLabel(QStringLiteral("空缺凭证号码"), hm1), "hm2");
  placeTwips(hm2, 600, 200, 2400, 300);
  hm3 = named(new QListWidget(hm1), "hm3");
  placeTwips(hm3, 600, 600, 2400, 3300);
  an4 = named(new QPushButton(QStringLiteral("退 出"), hm1), "an4");
  placeTwips(an4, 1000, 4050, 1600, 450);
  ev::onClick(an4, [this] { an4_Click(); });
  hm1->hide();
}

void VoucherWindow::buildEntryScreen() {
  Fm1 = named(new QFrame(this), "Fm1");
  placeTwips(Fm1, 0, 0, 12600, 6300);
  Fm1->hide();
  auto* tracker = new FocusTracker(this, &focusHolder_);
  auto label = [this](const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, Fm1);
    placeTwips(l, left, top, width, 300);
    return l;
  };
  auto box = [this, tracker](const QString& name, int left, int top, int width, int maxLength) {
    auto* e = named(new QLineEdit(Fm1), name);
    placeTwips(e, left, top, width, 330);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->installEventFilter(tracker);
    return e;
  };
  auto list = [this, tracker](const QString& name, int left, int top, int width, int height) {
    auto* l = named(new QListWidget(Fm1), name);
    placeTwips(l, left, top, width, height);
    l->installEventFilter(tracker);
    return l;
  };
  // Leaving a cell runs its handling only when the cell really held the focus.
  auto onLeave = [this](QWidget* w, std::function<void()> f) {
    ev::onLostFocus(w, [this, w, f] {
      if (focusHolder_ != w) return;
      focusHolder_ = nullptr;
      f();
    });
  };

  La1 = named(label(QString(), 300, 100, 5000), "La1");
  bq2 = named(label(QString(), 300, 600, 600), "bq2");
  label(QStringLiteral("年"), 900, 600, 250);
  bq3 = box("bq3", 1150, 560, 450, 0);
  label(QStringLiteral("月"), 1620, 600, 250);
  wb1 = box("wb1", 1880, 560, 420, 2);
  label(QStringLiteral("日"), 2320, 600, 250);
  bq4 = named(label(QStringLiteral("凭证类别"), 2800, 600, 840), "bq4");
  wb2 = box("wb2", 3650, 560, 700, 0);
  wb2->setReadOnly(true);
  wb2->setFocusPolicy(Qt::NoFocus);
  bq23 = named(label(QStringLiteral(" 类别"), 4400, 100, 600), "bq23");
  bk5 = list("bk5", 4400, 400, 800, 900);
  bk5->setToolTip(QStringLiteral("双击确认"));
  label(QStringLiteral("凭证编号"), 5400, 600, 900);
  wb3 = box("wb3", 6300, 560, 700, 4);
  for (QWidget* w : {static_cast<QWidget*>(bq4), static_cast<QWidget*>(bq23), static_cast<QWidget*>(wb2),
                     static_cast<QWidget*>(bk5)})
    w->hide();

  label(QStringLiteral("序号"), 240, 1400, 400);
  label(QStringLiteral("摘  要"), 1700, 1400, 900);
  label(QStringLiteral("科目编码及名称"), 3900, 1400, 1600);
  label(QStringLiteral("借方金额"), 7700, 1400, 900);
  label(QStringLiteral("贷方金额"), 9150, 1400, 900);

  const int pickTop[6] = {0, 1880, 2235, 2600, 2955, 3310};
  for (int r = 1; r <= 5; ++r) {
    const int top = pickTop[r] - 170;
    xh1[r] = named(label(QString(), 280, top + 20, 300), arrayName("xh1", r));
    // A summary of 14 characters and a code of 8 show whole, clear of the "…" in the cell's corner.
    wd4x[r] = box(rowName("wd4", r), 610, top, 2880, 14);
    wd4x[r]->setTextMargins(0, 0, twipsToPixels(200), 0);
    wd4x[r]->setToolTip(r == 1 ? EnterTip : QStringLiteral("键入\".\"复制上行摘要"));
    wb5x[r] = box(rowName("wb5", r), 3500, top, 1180, 8);
    wb5x[r]->setTextMargins(0, 0, twipsToPixels(180), 0);
    wb5x[r]->setToolTip(EnterTip);
    // The account's name, and the unit's or item's name ending before the "…" in its lower right corner.
    wb8[r] = named(label(QString(), NameLeft, top, SubNameLeft - 30 - NameLeft), arrayName("wb8", r));
    wb8[r]->setWordWrap(true);
    wb9x[r] = named(label(QString(), SubNameLeft, top, 7440 - SubNameLeft), rowName("wb9", r));
    wb9x[r]->setContentsMargins(0, 0, twipsToPixels(180), 0);
    for (QLabel* l : {wb8[r], wb9x[r]}) l->setFixedHeight(twipsToPixels(330));
    wb6[r] = box(arrayName("wb6", r), 7460, top, 1420, 0);
    wb6[r]->setToolTip(EnterTip);
    wb7[r] = box(arrayName("wb7", r), 8900, top, 1420, 0);
    wb7[r]->setToolTip(EnterTip);
    // The "…" pick buttons sit in the lower right corner of their cells.
    auto pick = [&](const char* stem, const QString& text, int left, int width, const QColor& ink) {
      auto* b = named(new QLabel(text, Fm1), rowName(stem, r));
      placeTwips(b, left, pickTop[r], width, 160);
      QFont f(QStringLiteral("宋体"));
      f.setPointSizeF(7.5);
      b->setFont(f);
      setBackground(b, LightGrey);
      QPalette p = b->palette();
      p.setColor(QPalette::WindowText, ink);
      b->setPalette(p);
      b->raise();
      // A click takes the focus, so the cell that is left has run its leaving handling before the pick
      // names its line.
      b->setFocusPolicy(Qt::ClickFocus);
      ev::onMouseDown(b, [b](int, int, int, int) { setBackground(b, DarkCyan); });
      ev::onMouseUp(b, [b](int, int, int, int) { setBackground(b, LightGrey); });
      return b;
    };
    wd3x[r] = pick("wd3", QStringLiteral("…"), 3290, 200, QColor(0, 128, 0));
    wb6x[r] = pick("wb6", QStringLiteral("…"), 4500, 180, QColor(0, 128, 0));
    wc9x[r] = pick("wc9", r == 1 ? QStringLiteral("… ") : QStringLiteral("…"), 7260, 180, QColor(0, 128, 128));
  }
  wb1->setToolTip(EnterTip);
  wb3->setToolTip(EnterTip);

  gd = named(new QScrollBar(Qt::Vertical, Fm1), "gd");
  placeTwips(gd, 10340, pickTop[1] - 170, 240, pickTop[5] + 160 - (pickTop[1] - 170));
  gd->setRange(1, 5);
  gd->setValue(1);

  label(QStringLiteral("                合    计"), 1300, 3700, 3000);
  bq12 = named(label(QString(), 7460, 3700, 1420), "bq12");
  bq13 = named(label(QString(), 8900, 3700, 1420), "bq13");
  bq12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bq13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bq24 = named(label(CapitalsLabel, 1300, 4050, 9000), "bq24");

  // The name boxes hold six characters, Chinese ones too.
  label(QStringLiteral("主管:"), 900, 4480, 480);
  wb40 = box("wb40", 1380, 4440, 1250, 6);
  label(QStringLiteral("审核:"), 2700, 4480, 480);
  wb41 = box("wb41", 3180, 4440, 1000, 0);
  wb41->setReadOnly(true);
  wb41->setFocusPolicy(Qt::NoFocus);
  label(QStringLiteral("制单:"), 4260, 4480, 480);
  wb42 = box("wb42", 4740, 4440, 1250, 6);
  label(QStringLiteral("出纳:"), 6070, 4480, 480);
  wb44 = box("wb44", 6550, 4440, 1250, 6);
  label(QStringLiteral("附件"), 7880, 4480, 450);
  wb43 = box("wb43", 8330, 4440, 500, 3);
  label(QStringLiteral("张"), 8880, 4480, 300);

  auto button = [this](const QString& name, const QString& text, int left, int width) {
    auto* b = named(new QPushButton(text, Fm1), name);
    placeTwips(b, left, 4950, width, 420);
    return b;
  };
  an1 = button("an1", QStringLiteral("保 存"), 900, 1200);
  an2 = button("an2", QStringLiteral("刷 新"), 2300, 1200);
  an5 = button("an5", QStringLiteral("删 除"), 3700, 1200);
  dy1 = button("dy1", QStringLiteral("打印记账凭证"), 5100, 1800);
  an3 = button("an3", QStringLiteral("退 出"), 7100, 1200);

  bq22 = named(new MessageLabel(Fm1), "bq22");
  placeTwips(bq22, 900, 5550, 9400, 300);

  label(QStringLiteral("   更正或删除"), 10750, 200, 1700);
  label(QStringLiteral(" 点击凭证号:"), 10750, 500, 1700);
  label(QStringLiteral(" 编号 "), 10750, 800, 1700);
  Li1 = named(new LongListView(Fm1), "Li1");
  placeTwips(Li1, 10750, 1100, 1600, 4300);
  Li1->installEventFilter(tracker);

  Li2 = list("Li2", 1300, pickTop[1] - 170, 3200, 2000);
  Li3 = named(new LongListView(Fm1), "Li3");
  placeTwips(Li3, 3500, pickTop[1] - 170, 4000, 2000);
  Li3->installEventFilter(tracker);
  Li4 = named(new LongListView(Fm1), "Li4");
  placeTwips(Li4, 7460, pickTop[1] - 170, 2860, 2000);
  Li4->installEventFilter(tracker);
  Li5 = list("Li5", 7460, pickTop[1] - 170, 2860, 2000);
  Li2->setToolTip(QStringLiteral("回车、双击确认输入"));
  Li3->setToolTip(QStringLiteral("回车、双击确认输入"));
  for (QWidget* l : std::initializer_list<QWidget*>{Li2, Li3, Li4, Li5}) {
    l->hide();
    l->raise();
    onLeave(l, [l] { l->hide(); });
  }

  // Tab order: header, then each row's summary, account, debit and credit, then the footer and the buttons.
  std::vector<QWidget*> order = {bq3, wb1, wb3};
  for (int r = 1; r <= 5; ++r) order.insert(order.end(), {wd4x[r], wb5x[r], wb6[r], wb7[r]});
  order.insert(order.end(), {wb40, wb42, wb44, wb43, an1, an2, an5, dy1, an3});
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // Handlers.
  ev::onKeyDown(bq3, [this](int& k, int s) { bq3_KeyDown(k, s); });
  onLeave(bq3, [this] { bq3_LostFocus(); });
  ev::onKeyDown(wb1, [this](int& k, int s) { wb1_KeyDown(k, s); });
  onLeave(wb1, [this] { wb1_LostFocus(); });
  ev::onPick(bk5, [this] { bk5_Click(); });
  ev::onKeyDown(bk5, [this](int& k, int s) { bk5_KeyDown(k, s); });
  ev::onKeyDown(wb3, [this](int& k, int s) { wb3_KeyDown(k, s); });
  onLeave(wb3, [this] { wb3_LostFocus(); });
  for (int r = 1; r <= 5; ++r) {
    ev::onKeyDown(wd4x[r], [this, r](int& k, int s) { wd4x_KeyDown(r, k, s); });
    onLeave(wd4x[r], [this, r] { wd4x_LostFocus(r); });
    ev::onKeyDown(wb5x[r], [this, r](int& k, int s) { wb5x_KeyDown(r, k, s); });
    onLeave(wb5x[r], [this, r] { wb5x_LostFocus(r); });
    ev::onKeyDown(wb6[r], [this, r](int& k, int s) { wb6_KeyDown(r, k, s); });
    onLeave(wb6[r], [this, r] { wb6_LostFocus(r); });
    ev::onKeyDown(wb7[r], [this, r](int& k, int s) { wb7_KeyDown(r, k, s); });
    onLeave(wb7[r], [this, r] { wb7_LostFocus(r); });
    ev::onClick(wd3x[r], [this, r] { wd3x_Click(r); });
    ev::onClick(wb6x[r], [this, r] { wb6x_Click(r); });
    ev::onClick(wc9x[r], [this, r] { wc9x_Click(r); });
  }
  ev::onChange(gd, [this] { gd_Change(); });
  ev::onKeyDown(wb40, [this](int& k, int s) { wb40_KeyDown(k, s); });
  ev::onKeyDown(wb42, [this](int& k, int s) { wb42_KeyDown(k, s); });
  ev::onKeyDown(wb44, [this](int& k, int s) { wb44_KeyDown(k, s); });
  ev::onKeyDown(wb43, [this](int& k, int s) { wb43_KeyDown(k, s); });
  onLeave(wb40, [this] { wb40_LostFocus(); });
  onLeave(wb42, [this] { wb42_LostFocus(); });
  onLeave(wb44, [this] { wb44_LostFocus(); });
  onLeave(wb43, [this] { wb43_LostFocus(); });
  ev::onPick(Li2, [this] { Li2_Click(); });
  ev::onPick(Li3, [this] { Li3_Click(); });
  ev::onPick(Li4, [this] { Li4_Click(); });
  ev::onPick(Li5, [this] { Li5_Click(); });
  ev::onKeyDown(Li2, [this](int& k, int s) { Li2_KeyDown(k, s); });
  ev::onKeyDown(Li3, [this](int& k, int s) { Li3_KeyDown(k, s); });
  ev::onKeyDown(Li4, [this](int& k, int s) { Li4_KeyDown(k, s); });
  ev::onKeyDown(Li5, [this](int& k, int s) { Li5_KeyDown(k, s); });
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
  ev::onClick(an5, [this] { an5_Click(); });
  ev::onClick(dy1, [this] { dy1_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
  ev::onClick(Li1, [this] { Li1_Click(); });
  ev::onKeyDown(Li1, [this](int& k, int s) { Li1_KeyDown(k, s); });
}

// ---------------------------------------------------------------------------------------------------------
// Activation

void VoucherWindow::Form_Activate() {
  // The entry screen builds the postable-account table when it first needs it (accounts()).
  if (G().CommandCode != 21) an3b();
  switch (G().CommandCode) {
    case 263:
      // Pre-processing: the next month becomes the month of voucher entry; nothing is shown.
      runPreprocessing();
      leaveToMainWindow();
      return;
    case 16:
      Fm1->hide();
      hm1->hide();
      fm2->show();
      yz2->setText(QStringLiteral("月度余额结转后，本月数据即不可更改。"));
      OpeningImbalance = 0;
      return;
    case 21:
      try {
        activateEntryScreen();
      } catch (const FileError&) {
        // A month file that cannot be read leaves nothing to enter into: back to the main window, which says so.
        Fm1->hide();
        leaveToMainWindow();
        throw;
      }
      return;
    default:
      return;
  }
}

void VoucherWindow::activateEntryScreen() {
  Globals& g = G();
  for (int no : {ZH_FILE, PZ_FILE, HG_FILE}) files().requireOpen(no);
  fm2->hide();
  hm1->hide();
  Fm1->show();
  La1->setText(g.UnitName);
  bq2->setText(QString::number(g.CurrentYear));
  bq3->setText(QString::number(g.CurrentMonth));
  EntryMonth = g.CurrentMonth;
  VouchersChanged = 0;
  LinesBlanked = 0;
  ItemPickCount = 0;
  bq24->setText(CapitalsLabel);
  clearPickLists();

  // Postable accounts: the table and the pick list's rows come with the first account typed or picked.
  postableReady_ = false;

  // Units and items of the month, read in one transfer.
  const int units = std::max(g.ManagedUnitCount, 1), items = std::max(g.ManagedItemCount, 1);
  const int hgRecords = std::max(units, items) - 1;
  UnitsAndItems = hgRecords > 0 && files().isOpen(HG_FILE) ? RecordBytes::read(HG_FILE, hgRecords) : RecordBytes();
  UnitEnd = units;
  ItemEnd = items;
  Li4->fill(std::min(units - 1, UnitsAndItems.count()), [this](int row) {
    const int k = row + 1;
    return k < UnitEnd ? unitCode(k) + QLatin1Char(' ') + unitName(k) : QString();
  });

  // Categories and their last numbers; the voucher list grouped by them.
  const int categories = std::max(g.VoucherCategoryCount, 1);
  if (int(g.CategoryNames.size()) < categories) g.CategoryNames.resize(size_t(categories));
  if (int(g.CategoryLastNumber.size()) < categories) g.CategoryLastNumber.resize(size_t(categories));
  QStringList keys;
  for (int k = 1; k < categories; ++k) {
    const auto r = readRecord<AccountingPeriodRecord>(LBFS_FILE, k);
    g.CategoryNames[size_t(k)] = r.VoucherCategoryName.left(3).leftJustified(3, QLatin1Char(' '));
    g.CategoryLastNumber[size_t(k)] = r.VoucherCategoryLastNumber;
    keys << g.CategoryNames[size_t(k)];
  }
  VoucherList = buildVoucherList(keys);
  VoucherListCount = int(VoucherList.size()) + 1;
  ChangeMode = 0;
  const bool withCategories = categories > 1;
  if (!withCategories) {
    const int last = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1).VoucherCategoryLastNumber;
    UncategorisedNextNumber = last == 0 ? 1 : last;
  } else {
    QStringList categoryRows;
    for (int k = 1; k < categories; ++k) categoryRows << g.CategoryNames[size_t(k)];
    fillLongList(bk5, categoryRows);
  }
  for (QWidget* w : {static_cast<QWidget*>(bq4), static_cast<QWidget*>(bq23), static_cast<QWidget*>(wb2),
                     static_cast<QWidget*>(bk5)})
    w->setVisible(withCategories);
  fillVoucherList();

  // Common summaries.
  const int summaries = std::max(g.CommonSummaryCount, 2);
  if (int(g.SummaryTexts.size()) < summaries) g.SummaryTexts.resize(size_t(summaries));
  QStringList summaryRows;
  for (int k = 2; k < summaries; ++k) {
    g.SummaryTexts[size_t(k)] = readRecord<AccountingPeriodRecord>(LBFS_FILE, k).NameText;
    summaryRows << g.SummaryTexts[size_t(k)];
  }
  fillLongList(Li2, summaryRows);

  NextCell = 0;
  LoadedLineCount = 0;
  CurrentRow = 0;
  CurrentLine = 0;
  focusTo(wb1);
}

QString VoucherWindow::unitCode(int k) const {
  return k >= 1 && k <= UnitsAndItems.count() ? UnitsAndItems.text(k, UnitItemRecord::At::PartyCode, 4) : QString();
}

QString VoucherWindow::unitName(int k) const {
  return k >= 1 && k <= UnitsAndItems.count() ? UnitsAndItems.text(k, UnitItemRecord::At::PartyName, 32).left(8)
                                              : QString();
}

QString VoucherWindow::itemCode(int k) const {
  return k >= 1 && k <= UnitsAndItems.count() ? UnitsAndItems.text(k, UnitItemRecord::At::ItemCode, 4) : QString();
}

QString VoucherWindow::itemName(int k) const {
  return k >= 1 && k <= UnitsAndItems.count() ? UnitsAndItems.text(k, UnitItemRecord::At::ItemName, 16).left(8)
                                              : QString();
}

QString VoucherWindow::itemAccount(int k) const {
  if (k < 1 || k > UnitsAndItems.count()) return QString();
  const std::string_view field = UnitsAndItems.field(k, UnitItemRecord::At::ItemAccountCode, 18);
  return Trim(gbk::decode(field.data(), int(field.size())).left(G().Level1CodeLength + 4));
}

void VoucherWindow::fillVoucherList() {
  Li1->fill(int(VoucherList.size()), [this](int r) {
    if (r >= int(VoucherList.size())) return QString();
    const MonthVoucher& e = VoucherList[size_t(r)];
    return voucherRowText(e.category, e.number);
  });
}

void VoucherWindow::clearPickLists() {
  for (LongListView* l : {Li1, Li3, Li4}) l->clearRows();
  for (QListWidget* l : {Li2, Li5, bk5}) fillLongList(l, {});
  for (QWidget* l : std::initializer_list<QWidget*>{Li2, Li3, Li4, Li5}) l->hide();
}

// ---------------------------------------------------------------------------------------------------------
// Lines, rows and totals

int VoucherWindow::lineOfRow(int r) const {
  const int v = gd->value();
  return v < 5 ? r : v - 5 + r;
}

void VoucherWindow::ensureLine(int i) {
  if (i < int(LineSummary.size())) return;
  const size_t n = size_t(i) + 2;
  for (auto* v : {&LineSummary, &LineAccount, &LineAccountName, &LineLedgerName, &LineDetailName, &LineSubCode,
                  &LineSubName, &LineSubKind})
    v->resize(n);
  LineDebit.resize(n);
  LineCredit.resize(n);
  LineState.resize(n);
  LineRecord.resize(n);
}

void VoucherWindow::clearLines() {
  // The names of the account parts for the printed voucher are overwritten by the next lines taken.
  for (auto* v : {&LineSummary, &LineAccount, &LineAccountName, &LineSubCode, &LineSubName, &LineSubKind}) {
    v->assign(v->size(), QString());
    v->resize(LineTableSize);
  }
  LineLedgerName.resize(LineTableSize);
  LineDetailName.resize(LineTableSize);
  LineDebit.assign(LineTableSize, 0.0);
  LineCredit.assign(LineTableSize, 0.0);
  LineState.assign(LineTableSize, 0);
  LineRecord.assign(LineTableSize, 0);
}

void VoucherWindow::clearRows() {
  for (int r = 1; r <= 5; ++r) {
    xh1[r]->clear();
    wb6[r]->clear();
    wb7[r]->clear();
    wb8[r]->clear();
    wd4x[r]->clear();
    wb5x[r]->clear();
    wb9x[r]->clear();
  }
  shownTop_ = 1;
}

void VoucherWindow::drawRows(int top) {
  clearRows();
  shownTop_ = top;
  for (int r = 1; r <= 5; ++r) {
    const int i = top + r - 1;
    ensureLine(i);
    if (i < CurrentLine) {
      xh1[r]->setText(QString::number(i));
      if (ToCents(LineDebit[size_t(i)]) != 0) wb6[r]->setText(plainAmount(LineDebit[size_t(i)]));
      if (ToCents(LineCredit[size_t(i)]) != 0) wb7[r]->setText(plainAmount(LineCredit[size_t(i)]));
    }
  }
  if (ChangeMode != -1 && CurrentLine > 0) {
    const int row = std::min(CurrentRow, 5);
    if (row >= 1 && xh1[row]->text().isEmpty()) xh1[row]->setText(QString::number(CurrentLine));
  }
  for (int r = 1; r <= 5; ++r) {
    const size_t i = size_t(top + r - 1);
    wd4x[r]->setText(LineSummary[i]);
    wb5x[r]->setText(LineAccount[i]);
    showNames(r, i < size_t(CurrentLine) ? LineAccountName[i] : QString(), LineSubName[i]);
  }
}

void VoucherWindow::showNames(int r, const QString& account, const QString& sub) {
  // Without a unit or item the account's name may use the room up to the "…" of the unit or item.
  wb9x[r]->setText(sub);
  wb8[r]->resize(twipsToPixels((sub.isEmpty() ? 7250 : SubNameLeft - 30) - NameLeft), wb8[r]->height());
  whole::show(wb8[r], account);
}

void VoucherWindow::gd_Change() {
  const int v = gd->value();
  if (v <= 4) {
    // The cells of rows 1..5 act on lines 1..5 now: after a scroll back by hand, show those lines.
    if (shownTop_ != 1) drawRows(1);
    return;
  }
  drawRows(v - 4);
}

void VoucherWindow::sumTotals() {
  DebitTotal = 0;
  CreditTotal = 0;
  for (int i = 1; i < CurrentLine && i < int(LineDebit.size()); ++i) {
    DebitTotal += LineDebit[size_t(i)];
    CreditTotal += LineCredit[size_t(i)];
  }
}

void VoucherWindow::ho1() {
  bq12->setText(AmountText(DebitTotal, 13));
  bq13->setText(AmountText(CreditTotal, 13));
  const VoucherCapitals c = voucherCapitals(DebitTotal, CreditTotal);
  AmountWords = c.words;
  bq24->setText(CapitalsLabel + (c.redInk ? QStringLiteral("(红字)") : QString()) + c.words);
}

void VoucherWindow::ho2() {
  auto inRow = [](int r) { return r >= 1 && r <= 5; };
  switch (NextCell) {
    case 1:
      if (CurrentLine >= 81) return;
      gd->setValue(CurrentLine);
      if (inRow(CurrentRow)) focusTo(wd4x[CurrentRow]);
      return;
    case 11:
      if (CurrentLine >= 81) return;
      gd->setValue(CurrentLine);
      if (inRow(CurrentRow)) focusTo(wb5x[CurrentRow]);
      return;
    case 33:
      if (CurrentLine >= 82) return;
      gd->setValue(CurrentLine - 1);
      if (inRow(CurrentRow - 1)) focusTo(wb6[CurrentRow - 1]);
      return;
    case 22:
      if (CurrentLine >= 82) return;
      gd->setValue(CurrentLine - 1);
      if (inRow(CurrentRow - 1)) focusTo(wb7[CurrentRow - 1]);
      return;
    default:
      return;
  }
}

void VoucherWindow::focusTo(QWidget* w) {
  if (w) w->setFocus(Qt::OtherFocusReason);
}

void VoucherWindow::startVoucher() {
  NextCell = 1;
  CurrentRow = 1;
  CurrentLine = 1;
  gd->setMinimum(1);
  gd->setMaximum(81);
  gd->setValue(1);
  xh1[1]->setText(QStringLiteral("1"));
  focusTo(wd4x[1]);
}

void VoucherWindow::startNextLine() {
  NextCell = 1;
  gd->setValue(gd->value() + 1);
  if (CurrentRow == 6) CurrentRow = 5;
  if (CurrentRow >= 1 && CurrentRow <= 5) xh1[CurrentRow]->setText(QString::number(CurrentLine));
}

// ---------------------------------------------------------------------------------------------------------
// Header cells

void VoucherWindow::bq3_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  bq3_LostFocus();
  focusTo(wb1);
}

void VoucherWindow::bq3_LostFocus() {
  const int current = G().CurrentMonth;
  bq22->clearMessage();
  const int m = RoundHalfEven(Val(bq3->text()));
  if (m < current - 1 || m > current) {
    bq3->setText(QString::number(current));
    EntryMonth = current;
  } else {
    EntryMonth = m;
  }
}

namespace {
bool validDay(int d) { return d >= 1 && d <= 31; }
}  // namespace

void VoucherWindow::readDay() {
  bq22->clearMessage();
  const int d = RoundHalfEven(Val(wb1->text()));
  if (!validDay(d)) {
    wb1->clear();
    EntryDay = 0;
  } else {
    EntryDay = d;
  }
}

void VoucherWindow::wb1_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  readDay();
  if (ChangeMode != -1 && NextCell == 0 && validDay(EntryDay))
    focusTo(G().VoucherCategoryCount < 2 ? static_cast<QWidget*>(wb3) : bk5);
}

void VoucherWindow::wb1_LostFocus() {
  readDay();
  if (ChangeMode != -1 && NextCell == 0 && validDay(EntryDay) && G().VoucherCategoryCount < 2) {
    EntryNumber = UncategorisedNextNumber;
    wb3->setText(QString::number(EntryNumber));
  }
}

void VoucherWindow::bk5_Click() {
  bq22->clearMessage();
  if (ChangeMode == -1 || CurrentLine >= 2) return;
  const int i = bk5->currentRow();
  Globals& g = G();
  if (i < 0 || i + 1 >= int(g.CategoryNames.size())) return;
  EntryCategory = g.CategoryNames[size_t(i + 1)];
  wb2->setText(EntryCategory);
  EntryNumber = g.CategoryLastNumber[size_t(i + 1)] + 1;
  wb3->setText(QString::number(EntryNumber));
  focusTo(wb3);
}

void VoucherWindow::bk5_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  bk5_Click();
}

void VoucherWindow::wb3_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(ChangeMode == -1 ? static_cast<QWidget*>(an1) : wd4x[1]);
}

void VoucherWindow::wb3_LostFocus() {
  Globals& g = G();
  bq22->clearMessage();
  EntryNumber = RoundHalfEven(Val(wb3->text()));
  if (EntryDay == 0) {
    focusTo(wb1);
    bq22->showMessage(QStringLiteral("未输入凭证日期！"));
    return;
  }
  if (EntryNumber < 1 || EntryNumber > 9999) return;
  const QString key = categoryKey(EntryCategory);
  auto taken = [&](size_t except) {
    for (size_t k = 0; k < VoucherList.size(); ++k)
      if (k != except && VoucherList[k].number == EntryNumber && categoryKey(VoucherList[k].category) == key) return true;
    return false;
  };
  if (ChangeMode == -1) {
    if (taken(size_t(LoadedListIndex))) {
      EntryNumber = LoadedNumber;
      wb3->setText(QString::number(EntryNumber));
      bq22->showMessage(QStringLiteral("已有相同凭证编号！"));
    }
    return;
  }
  if (taken(size_t(-1))) {
    EntryNumber = 0;
    wb3->clear();
    bq22->showMessage(QStringLiteral("已有相同凭证编号！"));
    focusTo(wb3);
    return;
  }
  if (CurrentLine >= 2) return;
  if (g.VoucherCategoryCount < 2) {
    EntryCategory = QStringLiteral("   ");
  } else if (Trim(EntryCategory).isEmpty()) {
    focusTo(bk5);
    bq22->showMessage(QStringLiteral("未确定凭证类别！"));
    return;
  } else {
    wb2->setText(EntryCategory);
  }
  startVoucher();
}

// ---------------------------------------------------------------------------------------------------------
// Summary, account, debit and credit cells

void VoucherWindow::copySummaryAbove(int r, int line) {
  // "." copies the summary of the line above, whichever row shows the line.
  if (Trim(wd4x[r]->text()) != QStringLiteral(".") || line <= 1) return;
  LineSummary[size_t(line)] = LineSummary[size_t(line - 1)];
  wd4x[r]->setText(LineSummary[size_t(line)]);
}

void VoucherWindow::wd4x_KeyDown(int r, int& keyCode, int) {
  if (keyCode != ev::KeyReturn || CurrentLine <= 0) return;
  keyCode = 0;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  copySummaryAbove(r, PickLine);
  if (ChangeMode == -1)
    focusTo(an1);
  else if (CurrentLine > MaxVoucherLines)
    focusTo(wb40);
  else if (PickLine == CurrentLine && NextCell == 1)
    focusTo(wb5x[r]);
}

void VoucherWindow::wd4x_LostFocus(int r) {
  if (CurrentLine < 1) return;
  const int line = lineOfRow(r);
  ensureLine(line);
  LineSummary[size_t(line)] = Trim(wd4x[r]->text());
  PickLine = line;
  copySummaryAbove(r, line);
  if (ChangeMode != -1 && CurrentLine < 81 && CurrentLine == line && NextCell == 1) {
    bq22->setText(QStringLiteral("  "));
    NextCell = 11;
  }
}

const PostableTable& VoucherWindow::accounts() const {
  if (!postableReady_) {
    an3b();
    postableReady_ = true;
    Li3->fill(postable().PostableCount - 1, [](int row) {
      const PostableTable& t = postable();
      const size_t k = size_t(row) + 1;
      return k < size_t(t.PostableCount) ? t.CodeTable[k].leftJustified(7, QLatin1Char(' ')) + t.NameTable[k] : QString();
    });
  }
  return postable();
}

int VoucherWindow::findPostable(const QString& code) const { return accounts().find(code); }

void VoucherWindow::takeAccount(int line, int row, int k) {
  const PostableTable& t = accounts();
  ensureLine(line);
  const size_t i = size_t(line), kk = size_t(k);
  LineAccount[i] = t.CodeTable[kk];
  LineAccountName[i] = t.NameTable[kk];
  LineLedgerName[i] = t.PostableLedgerName[kk];
  LineDetailName[i] = QStringLiteral("-") + t.PostableDetailName[kk];
  LineSubCode[i].clear();
  LineSubName[i].clear();
  LineSubKind[i].clear();
  LineState[i] = 99;
  if (row >= 1 && row <= 5) {
    wb5x[row]->setText(LineAccount[i]);
    showNames(row, LineAccountName[i], {});
  }
}

bool VoucherWindow::offerUnitOrItem(int k, int line, int row) {
  const Globals& g = G();
  const QString kind = Trim(accounts().PostableKind[size_t(k)]);
  if (kind == QStringLiteral("x") && g.ManagedUnitCount > 1) {
    PickRow = row;
    openPickList(Li4);
    return true;
  }
  if (kind == QStringLiteral("z") && g.ManagedItemCount > 1) {
    // The items of this account only; the list grows with them.
    ItemPickCodes.assign(1, QString());
    ItemPickNames.assign(1, QString());
    ItemPickCount = 1;
    const QString account = LineAccount[size_t(line)];
    for (int i = 1; i < ItemEnd; ++i) {
      if (itemAccount(i) != account) continue;
      ItemPickCodes.push_back(itemCode(i));
      ItemPickNames.push_back(itemName(i));
      ++ItemPickCount;
    }
    if (ItemPickCount <= 1) {
      fillLongList(Li5, {});
      Li5->hide();
      return false;
    }
    PickRow = row;
    QStringList itemRows;
    for (int j = 1; j < ItemPickCount; ++j) itemRows << ItemPickCodes[size_t(j)] + QLatin1Char(' ') + ItemPickNames[size_t(j)];
    fillLongList(Li5, itemRows);
    openPickList(Li5);
    return true;
  }
  return false;
}

void VoucherWindow::wb5x_KeyDown(int r, int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn || CurrentLine <= 0) return;
  keyCode = 0;
  TypedAccountCode = Trim(wb5x[r]->text());
  const int p = lineOfRow(r);
  ensureLine(p);
  if (ChangeMode != -1 && p > MaxVoucherLines) {
    // A voucher holds 80 lines: the 81st takes no account.
    wb5x[r]->setText(LineAccount[size_t(p)]);
    bq22->showMessage(FullVoucher);
    focusTo(wb40);
    return;
  }
  PickLine = p;
  PickRow = r;
  bool listOpened = false;
  int found = 0;
  // The line of this row.
  if (!TypedAccountCode.isEmpty()) {
    found = findPostable(TypedAccountCode);
    if (found) {
      takeAccount(p, r, found);
      listOpened = offerUnitOrItem(found, p, r);
    } else {
      wb5x[r]->setText(LineAccount[size_t(p)]);
      bq22->showMessage(WrongAccount);
    }
  } else {
    const size_t i = size_t(p);
    LineAccount[i].clear();
    LineAccountName[i].clear();
    LineSubCode[i].clear();
    LineSubName[i].clear();
    LineSubKind[i].clear();
    LineState[i] = 0;
    LineDebit[i] = 0;
    LineCredit[i] = 0;
    showNames(r, {}, {});
    wb6[r]->clear();
    wb7[r]->clear();
  }
  // The current line of a new voucher.
  if (ChangeMode != -1) {
    if (CurrentLine > MaxVoucherLines) {
      focusTo(wb40);
    } else if (CurrentLine == p) {
      if (NextCell == 11) {
        const size_t c = size_t(CurrentLine);
        LineAccount[c] = Trim(wb5x[r]->text());
        const int k = findPostable(LineAccount[c]);
        if (k) takeAccount(CurrentLine, r, k);
        if (LineState[c] != 99) {
          LineAccount[c].clear();
          wb5x[r]->clear();
          showNames(r, {}, {});
          bq22->showMessage(WrongAccount);
        } else if (CurrentRow < 6) {
          CurrentRow += 1;
          CurrentLine += 1;
          NextCell = 33;
          gd->setMaximum(CurrentLine);
          if (!listOpened) listOpened = offerUnitOrItem(k, p, r);
        }
      }
      if (!listOpened) ho2();
    }
  }
  sumTotals();
  ho1();
}

void VoucherWindow::wb5x_LostFocus(int r) {
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  wb5x[r]->setText(LineAccount[size_t(PickLine)]);
}

// Takes the typed amounts of one column (debit or credit) of the lines on screen, rounded to the cent: a line
// not yet entered keeps none, and a line with an amount in this column has none in the other.
void VoucherWindow::readAmounts(std::vector<double>& amounts, const std::array<QLineEdit*, 6>& cells,
                                std::vector<double>& others, const std::array<QLineEdit*, 6>& otherCells) {
  for (int u = 1; u <= 5; ++u) {
    const int i = lineOfRow(u);
    if (i >= CurrentLine) continue;
    ensureLine(i);
    const size_t ii = size_t(i);
    amounts[ii] = RoundToCents(Val(cells[u]->text()));
    if (LineState[ii] != 99) {
      amounts[ii] = 0;
      cells[u]->clear();
    }
    if (ToCents(amounts[ii]) != 0) {
      others[ii] = 0;
      otherCells[u]->clear();
      cells[u]->setText(plainAmount(amounts[ii]));
    }
  }
}

void VoucherWindow::readDebits() { readAmounts(LineDebit, wb6, LineCredit, wb7); }
void VoucherWindow::readCredits() { readAmounts(LineCredit, wb7, LineDebit, wb6); }

// Enter in a debit or credit cell: back to the buttons when no line is being entered; true in the cell of an
// entered line, where Enter acts as leaving it.
bool VoucherWindow::enterLeavesAmountCell(int index, int& keyCode) {
  if (keyCode != ev::KeyReturn) return false;
  keyCode = 0;
  if (ChangeMode == -1 || CurrentRow < 2) {
    focusTo(an1);
    return false;
  }
  return index < CurrentRow;
}

void VoucherWindow::wb6_KeyDown(int index, int& keyCode, int) {
  if (enterLeavesAmountCell(index, keyCode)) wb6_LostFocus(index);
}

void VoucherWindow::wb6_LostFocus(int) {
  if (CurrentLine < 1) return;
  readDebits();
  if (ChangeMode == -1) {
    focusTo(an1);
  } else {
    if (CurrentLine == gd->value() + 1 && NextCell == 33 && CurrentRow >= 2 && CurrentRow <= 6) {
      const size_t done = size_t(CurrentLine - 1);
      LineDebit[done] = RoundToCents(Val(wb6[CurrentRow - 1]->text()));
      if (ToCents(LineDebit[done]) != 0) {
        startNextLine();
      } else {
        NextCell = 22;
        focusTo(wb7[CurrentRow - 1]);
      }
    }
    ho2();
  }
  sumTotals();
  ho1();
}

void VoucherWindow::wb7_KeyDown(int index, int& keyCode, int) {
  if (enterLeavesAmountCell(index, keyCode)) wb7_LostFocus(index);
}

void VoucherWindow::wb7_LostFocus(int) {
  if (CurrentLine < 1) return;
  readCredits();
  if (ChangeMode == -1) {
    focusTo(an1);
  } else {
    if (CurrentLine <= 81 && CurrentLine == gd->value() + 1 && NextCell == 22 && CurrentRow >= 2 && CurrentRow <= 6) {
      LineCredit[size_t(CurrentLine - 1)] = RoundToCents(Val(wb7[CurrentRow - 1]->text()));
      startNextLine();
    }
    ho2();
  }
  sumTotals();
  ho1();
}

// ---------------------------------------------------------------------------------------------------------
// Pick buttons and pick lists

void VoucherWindow::openPickList(QListWidget* list) {
  const bool blocked = list->blockSignals(true);
  list->setCurrentRow(-1);
  list->blockSignals(blocked);
  showPickList(list);
}

void VoucherWindow::openPickList(LongListView* list) {
  list->forgetCurrentRow();
  showPickList(list);
}

void VoucherWindow::showPickList(QWidget* list) {
  list->show();
  list->raise();
  focusTo(list);
}

void VoucherWindow::finishPick(QWidget* list) {
  // The focus moves on before the list goes, so that hiding it sends the focus nowhere else.
  if (list->hasFocus()) focusTo(Fm1);
  list->hide();
}

void VoucherWindow::wd3x_Click(int r) {
  if (CurrentLine < 1) return;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  PickRow = r;
  openPickList(Li2);
}

void VoucherWindow::wb6x_Click(int r) {
  bq22->clearMessage();
  if (CurrentLine < 1) return;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  PickRow = r;
  accounts();  // the list's rows
  openPickList(Li3);
}

void VoucherWindow::wc9x_Click(int r) {
  if (CurrentLine < 1) return;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  TypedAccountCode = Trim(wb5x[r]->text());
  if (const int k = findPostable(TypedAccountCode)) offerUnitOrItem(k, PickLine, r);
}

void VoucherWindow::Li2_Click() {
  const int j = Li2->currentRow();
  const Globals& g = G();
  if (j < 0 || j + 2 >= int(g.SummaryTexts.size()) || PickRow < 1 || PickRow > 5) return;
  bq22->setText(QStringLiteral("  "));
  const size_t p = size_t(PickLine);
  LineSummary[p] = Trim(wd4x[PickRow]->text()) + g.SummaryTexts[size_t(j + 2)];
  wd4x[PickRow]->setText(LineSummary[p]);
  if (CurrentLine > MaxVoucherLines) {
    focusTo(wb40);
  } else if (ChangeMode == -1) {
    focusTo(an1);
  } else {
    if (PickLine == CurrentLine && NextCell == 1 && !Trim(LineSummary[size_t(CurrentLine)]).isEmpty()) NextCell = 11;
    ho2();
  }
  finishPick(Li2);
}

void VoucherWindow::Li3_Click() {
  const int j = Li3->currentRow();
  if (j < 0 || j + 1 >= accounts().PostableCount) return;
  const int k = j + 1;
  bq22->clearMessage();
  const int p = PickLine;
  takeAccount(p, PickRow, k);
  if (CurrentLine > MaxVoucherLines) {
    focusTo(wb40);
  } else if (ChangeMode != -1 && NextCell == 11 && CurrentRow < 6 && PickLine == CurrentLine) {
    CurrentRow += 1;
    CurrentLine += 1;
    NextCell = 33;
    gd->setMaximum(CurrentLine);
  }
  if (!offerUnitOrItem(k, p, PickRow)) {
    if (ChangeMode == -1)
      focusTo(an1);
    else
      ho2();
  }
  finishPick(Li3);
}

void VoucherWindow::takeSubLedger(const QString& code, const QString& name, const QString& kind, QWidget* list) {
  const size_t p = size_t(PickLine);
  LineSubCode[p] = code;
  LineSubName[p] = name;
  LineSubKind[p] = kind;
  if (PickRow >= 1 && PickRow <= 5) showNames(PickRow, LineAccountName[p], LineSubName[p]);
  if (ChangeMode == -1)
    focusTo(an1);
  else
    ho2();
  finishPick(list);
}

void VoucherWindow::Li4_Click() {
  const int j = Li4->currentRow();
  if (j < 0 || j + 1 >= UnitEnd) return;
  takeSubLedger(unitCode(j + 1), unitName(j + 1), QStringLiteral("x"), Li4);
}

void VoucherWindow::Li5_Click() {
  const int j = Li5->currentRow();
  if (j < 0 || j + 1 >= ItemPickCount) return;
  takeSubLedger(ItemPickCodes[size_t(j + 1)], ItemPickNames[size_t(j + 1)], QStringLiteral("z"), Li5);
}

namespace {
// Enter in a pick list picks the selected entry as a click does.
template <class List>
void pickOnEnter(int& keyCode, List* list, const std::function<void()>& pick) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  if (list->currentRow() >= 0) pick();
}
}  // namespace

void VoucherWindow::Li2_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li2, [this] { Li2_Click(); }); }
void VoucherWindow::Li3_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li3, [this] { Li3_Click(); }); }
void VoucherWindow::Li4_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li4, [this] { Li4_Click(); }); }
void VoucherWindow::Li5_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li5, [this] { Li5_Click(); }); }

// ---------------------------------------------------------------------------------------------------------
// Footer

void VoucherWindow::wb40_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(wb42);
}
void VoucherWindow::wb42_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(wb44);
}
void VoucherWindow::wb44_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(wb43);
}
void VoucherWindow::wb43_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(an1);
}
void VoucherWindow::wb40_LostFocus() { EntrySupervisor = Trim(wb40->text()); }
void VoucherWindow::wb42_LostFocus() { EntryPreparer = Trim(wb42->text()); }
void VoucherWindow::wb44_LostFocus() { EntryCashier = Trim(wb44->text()); }
// The number of attachments goes into an Integer field: a typed "9e9" is held at its largest value.
void VoucherWindow::wb43_LostFocus() { EntryAttachments = WholeNumber16(Val(wb43->text())); }

// ---------------------------------------------------------------------------------------------------------
// Saving, refreshing, deleting, loading

VoucherHeader VoucherWindow::header() const {
  VoucherHeader h;
  h.day = EntryDay;
  h.month = EntryMonth;
  h.category = EntryCategory;
  h.number = EntryNumber;
  h.supervisor = EntrySupervisor;
  h.preparer = EntryPreparer;
  h.cashier = EntryCashier;
  h.attachments = EntryAttachments;
  return h;
}

std::vector<VoucherLine> VoucherWindow::completeLines(int end) const {
  std::vector<VoucherLine> lines;
  for (int i = 1; i < end && i < int(LineState.size()); ++i) {
    const size_t ii = size_t(i);
    if (LineState[ii] != 99) continue;
    lines.push_back({LineSummary[ii], LineAccount[ii], LineSubCode[ii], LineSubName[ii], LineSubKind[ii], LineDebit[ii],
                     LineCredit[ii]});
  }
  return lines;
}

void VoucherWindow::an1_Click() {
  // The footer as it stands, also when a box was typed into and not left.
  wb40_LostFocus();
  wb42_LostFocus();
  wb44_LostFocus();
  wb43_LostFocus();
  if (ChangeMode == -1) {
    saveChangedVoucher();
    return;
  }
  if (CurrentLine <= 1) return;
  // CurrentRow is left as it stands: a refused save must not move the row whose debit or credit the last
  // line still waits for (a stored voucher resets it below).
  Globals& g = G();
  sumTotals();
  if (g.VoucherCategoryCount > 1 && Trim(EntryCategory).isEmpty()) {
    focusTo(bk5);
    bq22->showMessage(QStringLiteral("未确定凭证类别！"));
    return;
  }
  if (!validDay(EntryDay)) {
    focusTo(wb1);
    bq22->showMessage(QStringLiteral("凭证日期录入错！"));
    return;
  }
  if (!voucherBalances(DebitTotal, CreditTotal)) {
    bq22->showMessage(QStringLiteral("借方与贷方金额不相等！"));
    return;
  }
  if (EntryNumber < 1 || EntryNumber > 9999) {
    wb3->clear();
    EntryNumber = 0;
    focusTo(wb3);
    bq22->showMessage(QStringLiteral("凭证编号错误！"));
    return;
  }
  const std::vector<VoucherLine> lines = completeLines(CurrentLine);
  const int first = appendVoucher(header(), lines);
  if (first < 0) {
    bq22->showMessage(QStringLiteral("本月凭证行数已满，不能保存！"));
    return;
  }
  if (first > 0) {
    VouchersChanged = -1;
    VoucherList.push_back({EntryCategory, EntryNumber, first, int(lines.size())});
    Li1->appendRow();
    VoucherListCount += 1;
    for (int j = 1; j < g.VoucherCategoryCount && j < int(g.CategoryNames.size()); ++j)
      if (g.CategoryNames[size_t(j)] == EntryCategory) g.CategoryLastNumber[size_t(j)] = EntryNumber;
    if (g.VoucherCategoryCount < 2) UncategorisedNextNumber += 1;
  }
  // The next voucher keeps the month, day, category and names.
  clearLines();
  clearRows();
  wb3->clear();
  wb41->clear();
  wb43->clear();
  bq12->clear();
  bq13->clear();
  bq22->clearMessage();
  bq24->setText(CapitalsLabel);
  DebitTotal = 0;
  CreditTotal = 0;
  EntryAttachments = 0;
  NextCell = 0;
  CurrentRow = 0;
  CurrentLine = 0;
  focusTo(wb1);
}

void VoucherWindow::saveChangedVoucher() {
  if (ask(QStringLiteral("是否保存修改？"), QStringLiteral("记账凭证"), Buttons::YesNo, Answer::Yes) != Answer::Yes) return;
  if (!Trim(EntryAuditor).isEmpty()) {
    bq22->showMessage(QStringLiteral("凭证已经审核,不能修改."));
    return;
  }
  if (!validDay(EntryDay)) {
    focusTo(wb1);
    bq22->showMessage(QStringLiteral("凭证日期错！"));
    return;
  }
  sumTotals();
  if (!voucherBalances(DebitTotal, CreditTotal)) {
    bq22->showMessage(QStringLiteral("借方与贷方金额不相等！"));
    return;
  }
  if (EntryNumber < 1 || EntryNumber > 9999) {
    wb3->clear();
    EntryNumber = 0;
    focusTo(wb3);
    bq22->showMessage(QStringLiteral("凭证编号错误！"));
    return;
  }
  std::vector<int> records;
  for (int j = 1; j < LoadedLineCount && j < int(LineRecord.size()); ++j) records.push_back(LineRecord[size_t(j)]);
  if (rewriteVoucher(header(), completeLines(LoadedLineCount), records) > 0) LinesBlanked = -1;
  VouchersChanged = -1;
  if (LoadedListIndex >= 0 && LoadedListIndex < int(VoucherList.size()))
    VoucherList[size_t(LoadedListIndex)].number = EntryNumber;
  Li1->hide();
  fillVoucherList();
  Li1->show();
  const int keptNextCell = NextCell;
  resetVoucher();
  NextCell = keptNextCell;
  EntrySupervisor = EntryPreparer = EntryCashier = EntryAuditor = QStringLiteral("    ");
}

// The entry screen and the voucher fields emptied.
void VoucherWindow::clearVoucher() {
  clearLines();
  clearRows();
  EntryCategory = QStringLiteral("   ");
  EntryNumber = 0;
  EntryDay = 0;
  EntrySupervisor.clear();
  EntryPreparer.clear();
  EntryCashier.clear();
  EntryAuditor.clear();
  DebitTotal = 0;
  CreditTotal = 0;
  EntryAttachments = 0;
  NextCell = 0;
  CurrentRow = 0;
  CurrentLine = 0;
  ChangeMode = 0;
  for (QLineEdit* e : {wb1, wb2, wb3, wb40, wb41, wb42, wb43, wb44}) e->clear();
  bq12->clear();
  bq13->clear();
  bq22->clearMessage();
  bq24->setText(CapitalsLabel);
}

void VoucherWindow::resetVoucher() {
  clearVoucher();
  LoadedLineCount = 0;
  LoadedListIndex = 0;
  // The voucher just shown can be picked from the list again.
  Li1->forgetCurrentRow();
  focusTo(wb1);
}

void VoucherWindow::an2_Click() { resetVoucher(); }

void VoucherWindow::an5_Click() {
  if (ChangeMode == -1) {
    if (!Trim(EntryAuditor).isEmpty()) {
      bq22->showMessage(QStringLiteral("凭证已经审核,不能删除."));
    } else if (ask(QStringLiteral("确实要删除吗？"), QStringLiteral("凭证类别"), Buttons::YesNo, Answer::Yes) ==
               Answer::Yes) {
      std::vector<int> records;
      for (int j = 1; j < LoadedLineCount && j < int(LineRecord.size()); ++j) records.push_back(LineRecord[size_t(j)]);
      blankVoucherRecords(records);
      VouchersChanged = -1;
      LinesBlanked = -1;
      if (LoadedListIndex >= 0 && LoadedListIndex < int(VoucherList.size())) {
        VoucherList.erase(VoucherList.begin() + LoadedListIndex);
        Li1->removeRow(LoadedListIndex);
        VoucherListCount -= 1;
      }
      const int keptNextCell = NextCell;
      const QString keptMessage = bq22->text();
      resetVoucher();
      NextCell = keptNextCell;
      bq22->setText(keptMessage);
    }
  }
  focusTo(wb1);
}

void VoucherWindow::Li1_Click() {
  Globals& g = G();
  ChangeMode = 0;
  const int r = Li1->currentRow();
  if (r < 0 || r >= int(VoucherList.size())) return;
  ChangeMode = -1;
  LoadedListIndex = r;
  const MonthVoucher e = VoucherList[size_t(r)];
  EntryCategory = g.VoucherCategoryCount < 2 ? QStringLiteral("   ") : e.category;
  EntryNumber = LoadedNumber = e.number;
  DebitTotal = 0;
  CreditTotal = 0;

  clearLines();
  clearRows();
  for (QLineEdit* w : {wb2, wb3, wb40, wb41, wb42, wb43, wb44}) w->clear();
  bq12->clear();
  bq13->clear();
  bq22->clearMessage();
  bq24->setText(CapitalsLabel);
  NextCell = 0;

  // The lines are read under the identity the list found them by.
  const auto loaded = loadVoucherLines(e.firstRecord, e.lines, e.category, e.number);
  const PostableTable& t = accounts();
  int i = 1;
  for (const LoadedVoucherLine& l : loaded) {
    ensureLine(i);
    const size_t ii = size_t(i);
    const VoucherLineRecord& rec = l.line;
    LineSummary[ii] = Trim(rec.Summary);
    LineAccount[ii] = Trim(rec.AccountCode);
    if (const int k = findPostable(LineAccount[ii])) {
      const QString kind = Trim(t.PostableKind[size_t(k)]);
      if ((kind == QStringLiteral("x") && g.ManagedUnitCount > 1) ||
          (kind == QStringLiteral("z") && g.ManagedItemCount > 1)) {
        LineSubCode[ii] = rec.SubLedgerCode;
        LineSubName[ii] = rec.SubLedgerName;
        LineSubKind[ii] = rec.SubLedgerKind;
      }
      LineAccountName[ii] = t.NameTable[size_t(k)];
      LineLedgerName[ii] = t.PostableLedgerName[size_t(k)];
      LineDetailName[ii] = QStringLiteral("-") + t.PostableDetailName[size_t(k)];
    }
    LineDebit[ii] = rec.Debit;
    LineCredit[ii] = rec.Credit;
    LineState[ii] = 99;
    LineRecord[ii] = l.record;
    EntryDay = rec.VoucherDay;
    EntryMonth = rec.VoucherMonth == 0 ? g.CurrentMonth : rec.VoucherMonth;
    EntrySupervisor = Trim(rec.Supervisor);
    EntryPreparer = Trim(rec.Preparer);
    EntryCashier = Trim(rec.Cashier);
    EntryAuditor = Trim(rec.Auditor);
    EntryAttachments = rec.Attachments;
    DebitTotal += rec.Debit;
    CreditTotal += rec.Credit;
    ++i;
  }
  LoadedLineCount = i;
  CurrentLine = i;
  CurrentRow = 0;
  {
    const bool blocked = gd->blockSignals(true);
    gd->setRange(5, std::max(5, LoadedLineCount - 1));
    gd->setValue(5);
    gd->blockSignals(blocked);
  }

  bq2->setText(QString::number(g.CurrentYear));
  bq3->setText(QString::number(EntryMonth));
  wb1->setText(QString::number(EntryDay));
  wb2->setText(EntryCategory);
  wb3->setText(QString::number(EntryNumber));
  wb40->setText(EntrySupervisor);
  wb41->setText(EntryAuditor);
  wb42->setText(EntryPreparer);
  wb44->setText(EntryCashier);
  wb43->setText(QString::number(EntryAttachments));
  drawRows(1);
  ho1();
}

void VoucherWindow::Li1_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Li1_Click();
}

// ---------------------------------------------------------------------------------------------------------
// Printing

void VoucherWindow::dy1_Click() {
  if (ChangeMode == -1 && PrintConfirmation(QStringLiteral("凭证"))) {
    const Globals& g = G();
    setPrintJobName(QStringLiteral("凭证-%1%2号").arg(Trim(EntryCategory)).arg(EntryNumber));
    PrintedVoucher v;
    v.unitName = g.UnitName;
    v.category = EntryCategory;
    v.year = g.CurrentYear;
    v.month = EntryMonth;
    v.day = EntryDay;
    v.number = EntryNumber;
    for (int i = 1; i < LoadedLineCount && i < int(LineSummary.size()); ++i) {
      const size_t ii = size_t(i);
      v.lines.push_back({LineSummary[ii], LineAccount[ii], LineLedgerName[ii], LineDetailName[ii], LineSubName[ii],
                         LineDebit[ii], LineCredit[ii]});
    }
    v.debitTotal = DebitTotal;
    v.creditTotal = CreditTotal;
    v.supervisor = EntrySupervisor;
    v.auditor = EntryAuditor;
    v.preparer = EntryPreparer;
    v.cashier = EntryCashier;
    v.attachments = EntryAttachments;
    printVoucher(Printer(), v);
  }
  focusTo(Li1);
}

// ---------------------------------------------------------------------------------------------------------
// Leaving

void VoucherWindow::emptyWorkTables() {
  Globals& g = G();
  for (auto* v : {&g.CodeTable, &g.NameTable, &g.ListCodes, &g.ListNames})
    for (size_t k = 1; k < v->size() && int(k) < g.AccountCount; ++k) (*v)[k].clear();
  for (auto* v : {&g.AmountTable1, &g.AmountTable2, &g.AmountTable3, &g.AmountTable4})
    for (size_t k = 1; k < v->size() && int(k) < g.AccountCount; ++k) (*v)[k] = 0;
  postable().clear();
  postableReady_ = false;
}

void VoucherWindow::leaveToMainWindow() {
  hideWindow(*this);
  returnToMainWindow();
}

void VoucherWindow::an3_Click() {
  Globals& g = G();
  // The files first: a failure leaves the entry screen as it is, with the vouchers saved so far.
  // The categories' numbering goes back into the period list on every exit.
  if (g.VoucherCategoryCount > 1) {
    for (int k = 1; k < g.VoucherCategoryCount && k < int(g.CategoryNames.size()); ++k)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&g, k](AccountingPeriodRecord& r) {
        r.VoucherCategoryName = g.CategoryNames[size_t(k)];
        r.VoucherCategoryLastNumber = g.CategoryLastNumber[size_t(k)];
      });
  }
  // The lines as the compaction wrote them serve the missing numbers below (the posting changes no
  // voucher's category or number).
  RecordBytes lines;
  bool linesHeld = false;
  if (LinesBlanked == -1) {
    compactVoucherFile(&lines);
    linesHeld = true;
    LinesBlanked = 0;
  }
  if (VouchersChanged == -1) {
    if (g.VoucherCategoryCount < 2)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [this](AccountingPeriodRecord& r) {
        r.VoucherCategoryLastNumber = UncategorisedNextNumber;
      });
    if (linesHeld)
      an3a(lines);
    else
      an3a();
    VouchersChanged = 0;
  }

  Fm1->hide();
  clearPickLists();
  ItemPickCount = 0;
  for (QWidget* w : {static_cast<QWidget*>(bq4), static_cast<QWidget*>(bq23), static_cast<QWidget*>(wb2),
                     static_cast<QWidget*>(bk5)})
    w->hide();
  emptyWorkTables();

  // The numbers missing from the month's sequence.
  QStringList keys;
  for (int k = 1; k < g.VoucherCategoryCount && k < int(g.CategoryNames.size()); ++k) keys << g.CategoryNames[size_t(k)];
  const QStringList missing = missingVoucherNumbers(keys, linesHeld ? &lines : nullptr);
  VoucherList.clear();  // the next showing lists the month again
  fillLongList(hm3, missing);
  g.ScratchInt2 = int(missing.size());

  // The entry screen is empty for the next visit.
  clearVoucher();

  if (g.ScratchInt2 == 0) {
    hm1->hide();
    leaveToMainWindow();
    return;
  }
  hm1->show();
  hm1->raise();
  focusTo(an4);
}

void VoucherWindow::an4_Click() {
  hm1->hide();
  fillLongList(hm3, {});
  G().ScratchInt2 = 0;
  leaveToMainWindow();
}

// ---------------------------------------------------------------------------------------------------------
// The close panel

void VoucherWindow::fm2_MouseMove(int, int, int, int) {
  if (askingClose_ || !fm2->isVisible()) return;
  askingClose_ = true;
  const Answer a =
      ask(QStringLiteral("确实要结转吗？"), QStringLiteral("本月账户余额结转到下月"), Buttons::YesNo, Answer::No);
  if (a != Answer::Yes) {
    emptyWorkTables();
    fm2->hide();
    leaveToMainWindow();
  } else if (!closeMonth()) {
    yz2->setText(QStringLiteral("月初借方金额与月初贷方金额不平衡！  请更正后结转。"));
  } else {
    fm2->hide();
    leaveToMainWindow();
  }
  askingClose_ = false;
}

bool VoucherWindow::closeMonth() {
  try {
    return runMonthClose(OpeningImbalance) != CloseOutcome::OpeningImbalance;
  } catch (const FileError&) {
    // The month stays as it was; the main window says which file failed.
    fm2->hide();
    leaveToMainWindow();
    askingClose_ = false;
    throw;
  }
}

VoucherWindow& vorn4() { return windowInstance<VoucherWindow>(); }
