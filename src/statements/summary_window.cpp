#include "statements/summary_window.h"

#include <QFont>

#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/placed_controls.h"

using namespace summary;

Window& vorn9() { return windowInstance<SummaryWindow>(); }

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top) {
  return button(parent, QString::fromLatin1(name), text, left, top, 1215, 420);
}

// The account or unit table: code, name and six amount columns. The name takes from the code the room of a name of
// 16 characters at the narrowest type.
constexpr int CodeLeft = 240, CodeWidth = 750, NameLeft = 990, NameWidth = 2250;
constexpr int AmountLeft = 3240, AmountWidth = 1470;
constexpr int HeadTop = 1260, SubHeadTop = 1560, RowTop = 1860, RowStep = 255, TotalsTop = 6780;
// The managed-item table: item, debit, credit, net, accumulated net.
constexpr std::array<int, 5> ItemLefts = {3600, 5500, 7000, 8500, 10200};
constexpr std::array<int, 5> ItemWidths = {1900, 1500, 1500, 1700, 1700};
constexpr int ItemHeadTop = 1260, ItemRowTop = 1620, ItemRowStep = 300, ItemTotalsTop = 5040;

int amountLeft(int k) { return AmountLeft + AmountWidth * k; }

}  // namespace

SummaryWindow::SummaryWindow() : Window(QStringLiteral("vorn9")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(12600), twipsToPixels(8200));
  setFont(songti(9));
  buildTable();
  buildFrame();
  Fm1->hide();
}

void SummaryWindow::buildTable() {
  bq29 = label(this, QStringLiteral("bq29"), QString(), 0, 120, 12600, 450);
  bq29->setFont(songti(16, true));
  bq29->setAlignment(Qt::AlignCenter);
  bq30 = label(this, QStringLiteral("bq30"), QString(), 7800, 600, 4200, 300);
  bq27 = label(this, QStringLiteral("bq27"), QString(), 360, 900, 4200, 300);
  bq26 = label(this, QStringLiteral("bq26"), QString(), 5100, 900, 600, 300);
  bq26->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(this, QStringLiteral("Label1"), QStringLiteral("年"), 5730, 900, 270, 300);
  bq28 = label(this, QStringLiteral("bq28"), QString(), 6000, 900, 330, 300);
  bq28->setAlignment(Qt::AlignCenter);
  label(this, QStringLiteral("Label2"), QStringLiteral("月"), 6330, 900, 270, 300);
  label(this, QStringLiteral("Label3"), QStringLiteral("单位：元"), 10800, 900, 1200, 300);

  auto box = [this](const QString& name, int left, int top, int width, int height, const QString& text = QString()) {
    QLabel* l = label(this, name, text, left, top, width, height);
    l->setFrameShape(QFrame::Box);
    return l;
  };
  bq9 = box(QStringLiteral("bq9"), CodeLeft, HeadTop, CodeWidth + NameWidth, 600);
  bq9->setAlignment(Qt::AlignCenter);
  bq10 = box(QStringLiteral("bq10"), amountLeft(0), HeadTop, 2 * AmountWidth, 300, QStringLiteral("            期初余额"));
  bq19 = box(QStringLiteral("bq19"), amountLeft(2), HeadTop, 2 * AmountWidth, 300, QStringLiteral("            本期发生额"));
  bq23 = box(QStringLiteral("bq23"), amountLeft(4), HeadTop, 2 * AmountWidth, 300, QStringLiteral("            期末余额"));
  const std::array<std::pair<const char*, const char*>, 6> subHeads = {{{"bq17", "    借方"}, {"bq18", "     贷方"},
                                                                        {"bq21", "     借方"}, {"bq22", "     贷方"},
                                                                        {"bq24", "    借方"}, {"bq25", "     贷方"}}};
  for (int k = 0; k < 6; ++k)
    box(QString::fromLatin1(subHeads[size_t(k)].first), amountLeft(k), SubHeadTop, AmountWidth, 300,
        QString::fromUtf8(subHeads[size_t(k)].second));

  for (int r = 1; r <= GridRows; ++r) {
    const int top = RowTop + RowStep * (r - 1);
    bq1[size_t(r)] = box(indexedName("bq1", r), CodeLeft, top, CodeWidth, RowStep);
    bq2[size_t(r)] = box(indexedName("bq2", r), NameLeft, top, NameWidth, RowStep);
    const std::array cells = {&bq3, &bq4, &bq5, &bq6, &bq7, &bq8};
    for (size_t k = 0; k < 6; ++k) {
      const QByteArray name = QByteArray("bq") + QByteArray::number(k + 3);
      (*cells[k])[size_t(r)] = box(indexedName(name.constData(), r), amountLeft(int(k)), top, AmountWidth, RowStep);
      (*cells[k])[size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  bq20 = box(QStringLiteral("bq20"), CodeLeft, TotalsTop, CodeWidth + NameWidth, 300, QStringLiteral("      合    计"));
  QLabel** totals[6] = {&bq11, &bq12, &bq13, &bq14, &bq15, &bq16};
  for (int k = 0; k < 6; ++k)
  {
    *totals[k] = box(QStringLiteral("bq%1").arg(11 + k), amountLeft(k), TotalsTop, AmountWidth, 300);
    (*totals[k])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  gd = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("gd"));
  placeTwips(gd, amountLeft(6), RowTop, 255, RowStep * GridRows);
  grid_ = std::make_unique<ScrollGrid>(gd, GridRows, [this](int first) { gd_Change(first); });
  dy1 = button(this, "dy1", QStringLiteral("打 印"), 8400, 7440);
  an1 = button(this, "an1", QStringLiteral("退 出"), 10200, 7440);
  ev::onClick(dy1, [this] { dy1_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
}

void SummaryWindow::buildFrame() {
  Fm1 = named(new QFrame(this), QStringLiteral("Fm1"));
  placeTwips(Fm1, 0, 0, 12600, 8200);
  Fm1->setAutoFillBackground(true);
  label(Fm1, QStringLiteral("Label4"), QStringLiteral("点击查阅管理账户:"), 360, 360, 3000, 300);
  Li1 = named(new QListWidget(Fm1), QStringLiteral("Li1"));
  placeTwips(Li1, 360, 660, 3000, 6600);
  Li1->setUniformItemSizes(true);
  ev::onClick(Li1, [this] { Li1_Click(); });
  QLabel* title = label(Fm1, QStringLiteral("Label5"), QStringLiteral("管理项目汇总表"), 3600, 240, 8400, 450);
  title->setFont(songti(16, true));
  title->setAlignment(Qt::AlignCenter);
  label(Fm1, QStringLiteral("Label6"), QStringLiteral(" 账户："), 3600, 900, 700, 300);
  wq5 = label(Fm1, QStringLiteral("wq5"), QString(), 4300, 900, 2400, 300);
  wq9 = label(Fm1, QStringLiteral("wq9"), QString(), 7000, 900, 600, 300);
  wq9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(Fm1, QStringLiteral("Label7"), QStringLiteral("年"), 7630, 900, 270, 300);
  wq10 = label(Fm1, QStringLiteral("wq10"), QString(), 7900, 900, 330, 300);
  wq10->setAlignment(Qt::AlignCenter);
  label(Fm1, QStringLiteral("Label8"), QStringLiteral("月"), 8230, 900, 270, 300);
  label(Fm1, QStringLiteral("Label9"), QStringLiteral("单位：元"), 10800, 900, 1200, 300);

  auto box = [this](const QString& name, int k, int top, const QString& text = QString()) {
    QLabel* l = label(Fm1, name, text, ItemLefts[size_t(k)], top, ItemWidths[size_t(k)], ItemRowStep);
    l->setFrameShape(QFrame::Box);
    return l;
  };
  const std::array<const char*, 5> heads = {"项 目", "借方数", "贷方数 ", "本期净发生额", "累计净发生额"};
  for (int k = 0; k < 5; ++k) box(QStringLiteral("Label%1").arg(10 + k), k, ItemHeadTop, QString::fromUtf8(heads[size_t(k)]))
                                  ->setAlignment(Qt::AlignCenter);
  for (int r = 1; r <= ItemGridRows; ++r) {
    const int top = ItemRowTop + ItemRowStep * (r - 1);
    wq1[size_t(r)] = box(indexedName("wq1", r), 0, top);
    wq2[size_t(r)] = box(indexedName("wq2", r), 1, top);
    wq3[size_t(r)] = box(indexedName("wq3", r), 2, top);
    wq4[size_t(r)] = box(indexedName("wq4", r), 3, top);
    lq4[size_t(r)] = box(indexedName("lq4", r), 4, top);
  }
  box(QStringLiteral("Label15"), 0, ItemTotalsTop, QStringLiteral("合 计"))->setAlignment(Qt::AlignCenter);
  wq6 = box(QStringLiteral("wq6"), 1, ItemTotalsTop);
  wq7 = box(QStringLiteral("wq7"), 2, ItemTotalsTop);
  wq8 = box(QStringLiteral("wq8"), 3, ItemTotalsTop);
  lq5 = box(QStringLiteral("lq5"), 4, ItemTotalsTop);
  gd1 = named(new QScrollBar(Qt::Vertical, Fm1), QStringLiteral("gd1"));
  placeTwips(gd1, ItemLefts[4] + ItemWidths[4], ItemRowTop, 255, ItemRowStep * ItemGridRows);
  itemGrid_ = std::make_unique<ScrollGrid>(gd1, ItemGridRows, [this](int first) { gd1_Change(first); });
  dy2 = button(Fm1, "dy2", QStringLiteral("打  印"), 8400, 7440);
  an2 = button(Fm1, "an2", QStringLiteral("退  出"), 10200, 7440);
  ev::onClick(dy2, [this] { dy2_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
}
