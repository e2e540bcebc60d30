#include "vouchers/voucher_window.h"

#include <QEvent>
#include <algorithm>

#include "common/controls.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "common/window.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/gbk.h"
#include "store/accounting_period_record.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/unit_item_record.h"
#include "vouchers/accounting_close.h"
#include "vouchers/posting.h"
#include "vouchers/posting_due.h"

using namespace voucher_store;

namespace {

const QColor LightGrey(192, 192, 192);
const QColor DarkCyan(0, 128, 128);

const QString EnterTip = QStringLiteral("\"回车\"键确认");

QString rowName(const char* stem, int r) { return QString::fromLatin1(stem) + QString::number(r); }
QString arrayName(const char* stem, int r) { return QString::fromLatin1(stem) + QStringLiteral("(%1)").arg(r); }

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
  yz2 = named(new TextBox(fm2), "yz2");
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
  auto box = [this, tracker](const QString& name, int left, int top, int width, int characters) {
    auto* e = named(new TextBox(Fm1), name);
    placeTwips(e, left, top, width, 330);
    if (characters > 0) limitTyping(e, characters);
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
  bq3 = box("bq3", 1150, 560, 450, 2);
  label(QStringLiteral("月"), 1620, 600, 250);
  wb1 = box("wb1", 1880, 560, 420, 2);
  limitTyping(wb1, Figures{2, 0}.from(1).upTo(31));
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
  limitTyping(wb3, Figures{4, 0}.from(1));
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
    wb9x[r] = named(label(QString(), SubNameLeft, top, 7440 - SubNameLeft), rowName("wb9", r));
    wb9x[r]->setContentsMargins(0, 0, twipsToPixels(180), 0);
    // Two lines of the readable type each, as the voucher view shows a title.
    for (QLabel* l : {wb8[r], wb9x[r]}) {
      l->setWordWrap(true);
      l->setFixedHeight(twipsToPixels(360));
    }
    wb6[r] = box(arrayName("wb6", r), 7460, top, 1420, 0);
    wb6[r]->setToolTip(EnterTip);
    wb7[r] = box(arrayName("wb7", r), 8900, top, 1420, 0);
    wb7[r]->setToolTip(EnterTip);
    for (QLineEdit* amount : {wb6[r], wb7[r]}) limitTyping(amount, BookAmount);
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
  whole::keepFigureApart(bq13);  // clear of the debit total, which ends where it begins
  bq24 = named(label(capitalsLabel(), 1300, 4050, 9000), "bq24");

  // The name boxes take the four Chinese characters that a name's eight bytes keep.
  label(QStringLiteral("主管:"), 900, 4480, 480);
  wb40 = box("wb40", 1380, 4440, 1250, 0);
  label(QStringLiteral("审核:"), 2700, 4480, 480);
  wb41 = box("wb41", 3180, 4440, 1000, 0);
  wb41->setReadOnly(true);
  wb41->setFocusPolicy(Qt::NoFocus);
  label(QStringLiteral("制单:"), 4260, 4480, 480);
  wb42 = box("wb42", 4740, 4440, 1250, 0);
  label(QStringLiteral("出纳:"), 6070, 4480, 480);
  wb44 = box("wb44", 6550, 4440, 1250, 0);
  for (QLineEdit* name : {wb40, wb42, wb44}) limitTyping(name, 4);
  label(QStringLiteral("附件"), 7880, 4480, 450);
  wb43 = box("wb43", 8330, 4440, 500, 3);
  limitTyping(wb43, Figures{3, 0}.from(0));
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
  Li3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // its rows are shortened to its width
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
  limitTyping(bq3, entryMonths(g.CurrentMonth));
  EntryMonth = g.CurrentMonth;
  VouchersChanged = 0;
  LinesBlanked = 0;
  VouchersSaved = VouchersDeleted = false;
  // A posting an earlier exit could not make is made now; when it still cannot be, this visit's exit tries
  // again, and the window says which file refused.
  if (posting_due::isDue()) {
    try {
      posting_due::catchUp();
    } catch (const FileError& e) {
      VouchersChanged = -1;
      noteFileLine(e.saying(QStringLiteral("记账未完成")).message());
    }
  }
  ItemPickCount = 0;
  bq24->setText(capitalsLabel());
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
  bool deletedLines = false;
  VoucherList = buildVoucherList(keys, &deletedLines);
  // Records a deletion blanked whose compaction an exit could not make: this exit makes it, and posts.
  if (deletedLines) LinesBlanked = VouchersChanged = -1;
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

// Empties the panels, pick lists and work tables as the window is left.
void VoucherWindow::tidyForLeaving() {
  Fm1->hide();
  clearPickLists();
  ItemPickCount = 0;
  for (QWidget* w : {static_cast<QWidget*>(bq4), static_cast<QWidget*>(bq23), static_cast<QWidget*>(wb2),
                     static_cast<QWidget*>(bk5)})
    w->hide();
  emptyWorkTables();
}

// The next showing reads the units and items again and lists the month again.
void VoucherWindow::releaseReadRecords() {
  UnitsAndItems = RecordBytes();
  VoucherList = std::vector<MonthVoucher>();
}

void VoucherWindow::leaveToMainWindow() {
  hideWindow(*this);
  returnToMainWindow();
}

void VoucherWindow::an3_Click() {
  Globals& g = G();
  // The files first, all or nothing; the vouchers saved so far stay. A file that refuses them is named on the
  // main window, and the compaction and posting stay due for the next opening or the next start.
  // The lines as the compaction wrote them serve the missing numbers below (the posting changes no
  // voucher's category or number).
  RecordBytes lines;
  bool linesHeld = false;
  // The vouchers saved or deleted in this visit stay in PZ when the exit cannot post them; the posting is then
  // made at the next opening or the next start. A posting owed from before is said as such.
  const QString kept = VouchersChanged != -1                ? QString()
                       : VouchersSaved && VouchersDeleted ? QStringLiteral("凭证已保存和删除，记账未完成")
                       : VouchersSaved                    ? QStringLiteral("凭证已保存，记账未完成")
                       : VouchersDeleted                  ? QStringLiteral("凭证已删除，记账未完成")
                                                          : QStringLiteral("记账未完成");
  storeOnLeaving(
      [&] {
        linesHeld = storeVoucherExit(LinesBlanked == -1, VouchersChanged == -1, UncategorisedNextNumber, &lines);
      },
      [this] {
        tidyForLeaving();
        clearVoucher();
        leaveToMainWindow();
      },
      kept);
  LinesBlanked = 0;
  VouchersChanged = 0;
  tidyForLeaving();

  // The numbers missing from the month's sequence.
  QStringList keys;
  for (int k = 1; k < g.VoucherCategoryCount && k < int(g.CategoryNames.size()); ++k) keys << g.CategoryNames[size_t(k)];
  const QStringList missing = missingVoucherNumbers(keys, linesHeld ? &lines : nullptr);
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

QString VoucherWindow::capitalsLabel() { return QStringLiteral("金额大写："); }

bool VoucherWindow::validDay(int day) { return day >= 1 && day <= 31; }

VoucherWindow& vorn4() { return windowInstance<VoucherWindow>(); }
