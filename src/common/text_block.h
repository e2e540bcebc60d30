#pragma once
// Many small texts made one after another in shared blocks of storage. Each is an ordinary QString
// (copied, compared and kept like any other; changing one that is still shared copies it first), but
// one block holds hundreds of them, so a printout of thousands of cells takes a few allocations
// instead of one a text. A text keeps its block alive: the block goes with the last text made in it.
#include <QString>
#include <algorithm>

class TextBlock {
 public:
  TextBlock() = default;
  ~TextBlock();
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // A new text of `size` characters and where they go: write all of them before the text is used.
  QString make(qsizetype size, char16_t*& chars) {
    if (size <= 0) {
      chars = nullptr;
      return QString();
    }
    if (size + 1 > room_) startBlock(size);
    chars = next_;
    next_[size] = u'\0';  // every QString's characters end in a null
    next_ += size + 1;
    room_ -= size + 1;
    --held_;  // the text's reference
    return QString(QStringPrivate(block_, chars, size));
  }
  // The characters as a text of the block.
  QString copy(QStringView chars) {
    char16_t* out = nullptr;
    QString text = make(chars.size(), out);
    std::copy(chars.utf16(), chars.utf16() + chars.size(), out);
    return text;
  }

 private:
  // A new block with room for a text of `size` characters at least; the one before goes to its texts.
  void startBlock(qsizetype size);
  void release();

  QTypedArrayData<char16_t>* block_ = nullptr;
  char16_t* next_ = nullptr;
  qsizetype room_ = 0;  // characters left in the block, the end mark of each text included
  int held_ = 0;        // references to the block held here: its own and those taken ahead for texts
};

// A new text of `size` characters and where they go: in `block` when one is given, a text of its own otherwise
// (for the forms that make a text either way).
QString makeText(TextBlock* block, qsizetype size, char16_t*& chars);
