#pragma once
// Lists whose deletions blank the entry at once and leave the tidying (a compaction, a re-sort) to the
// window's exit: when a kill or a refused write came between, the blank entries are still among the list's
// entries at the next opening of the window, which tidies them with the exit's own function before the list is
// shown, so that no blank row stays.
#include <QString>
#include <functional>

// Runs the exit's `tidy`, all or nothing (one write journal). A file that refuses it is noted for the window's
// guard to show, with `undone` in place of "本次操作未保存" ("文件不能写入：GZC2008.5，卡片整理未完成。"),
// and the window opens all the same with the list as the file holds it; the next opening tries again.
// False then.
bool tidyAtOpening(const std::function<void()>& tidy, const QString& undone);
