#pragma once
// The controls both statement windows end with: the four signature boxes, the buttons " 预 览",
// "打 印" and "退 出" one under the other, each wired to the window's handler, and the message label
// that tells file failures (the statements themselves show no messages).
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/message_label.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/whole_text.h"

namespace statements {

// The signature boxes wb11 .. wb14 at `lefts` on the line at `top`: Enter moves on to the next box,
// from the last to " 预 览"; leaving a box keeps its trimmed text as the signature name.
template <class StatementWindow>
void addSignatureBoxes(StatementWindow& w, QWidget* parent, const int (&lefts)[4], int top) {
  for (int k = 1; k <= 4; ++k) {
    auto* e = named(new TextBox(parent), QStringLiteral("wb%1").arg(10 + k));
    placeTwips(e, lefts[k - 1], top, 855, 270);
    // A signature keeps the 15 Chinese characters of its note, no more than its box shows.
    limitTyping(e, std::min(15, whole::charactersShown(e, QChar(0x56FD))));
    w.signature[size_t(k)] = e;
    ev::onKeyDown(e, [&w, k](int& key, int) {
      if (key != ev::KeyReturn) return;
      if (k < 4)
        w.signature[size_t(k) + 1]->setFocus();
      else
        w.an3->setFocus();
    });
    ev::onLostFocus(e, [&w, k] { w.state.SignatureName[size_t(k)] = Trim(w.signature[size_t(k)]->text()); });
  }
}

// The buttons from (left, top) in twips, on `parent`; the message label at the given place.
template <class StatementWindow>
void addStatementButtons(StatementWindow& w, QWidget* parent, int left, int top, int messageLeft, int messageTop,
                         int messageWidth) {
  w.an3 = named(new QPushButton(QStringLiteral(" 预 览"), parent), QStringLiteral("an3"));
  w.an2 = named(new QPushButton(QStringLiteral("打 印"), parent), QStringLiteral("an2"));
  w.an1 = named(new QPushButton(QStringLiteral("退 出"), parent), QStringLiteral("an1"));
  placeTwips(w.an3, left, top, 975, 375);
  placeTwips(w.an2, left, top + 360, 975, 375);
  placeTwips(w.an1, left, top + 720, 975, 375);
  ev::onClick(w.an3, [&w] { w.an3_Click(); });
  ev::onClick(w.an2, [&w] { w.an2_Click(); });
  ev::onClick(w.an1, [&w] { w.an1_Click(); });
  w.message = named(new MessageLabel(parent), QStringLiteral("message"));
  placeTwips(w.message, messageLeft, messageTop, messageWidth, 255);
}

}  // namespace statements
