#include "common/text_box.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* box, int characters) : QValidator(box), box_(box), limit_(characters) {}
  State validate(QString& input, int&) const override {
    return input.size() > limit_ && input.size() > box_->text().size() ? Invalid : Acceptable;
  }

 private:
  QLineEdit* box_;
  int limit_;
};

}  // namespace

void limitTyping(QLineEdit* box, int characters) { box->setValidator(new TypingLimit(box, characters)); }

void showText(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}
