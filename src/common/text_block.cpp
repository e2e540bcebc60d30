#include "common/text_block.h"

#include <algorithm>

namespace {

// Characters of a block (8 KB): a page or two of printed cells.
constexpr qsizetype BlockCharacters = 4096;

}  // namespace

TextBlock::~TextBlock() { release(); }

void TextBlock::release() {
  // The references held for texts not made go back at once; the block goes if no text holds it.
  if (block_ && block_->ref_.fetchAndSubOrdered(held_) == held_) QTypedArrayData<char16_t>::deallocate(block_);
  block_ = nullptr;
  held_ = 0;
}

void TextBlock::startBlock(qsizetype size) {
  // A text longer than a block gets a block of its own.
  release();
  const auto [header, data] = QTypedArrayData<char16_t>::allocate(std::max(BlockCharacters, size + 1));
  Q_CHECK_PTR(data);
  block_ = header;
  next_ = data;
  room_ = header->allocatedCapacity();
  // The block's own reference and one for each text it can hold (each takes at least two characters),
  // taken in one step rather than one a text.
  held_ = int(std::min<qsizetype>(room_ / 2, 1 << 30)) + 1;
  block_->ref_.fetchAndAddRelaxed(held_ - 1);
}

QString makeText(TextBlock* block, qsizetype size, char16_t*& chars) {
  if (block) return block->make(size, chars);
  QString text(size, Qt::Uninitialized);
  chars = reinterpret_cast<char16_t*>(text.data());
  return text;
}
