#pragma once
class QApplication;
// Fonts ("宋体" mapped to the installed CJK serif), Chinese button texts of Qt's dialogs, pinned locale.
void setupApplication(QApplication& app);
