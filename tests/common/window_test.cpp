// What a window keeps while another one is shown: its members and controls stay, its screen is given back.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/window.h"

TEST(Window, AHiddenWindowGivesBackItsScreenAndKeepsItsControls) {
  Window first(QStringLiteral("first")), second(QStringLiteral("second"));
  auto* entry = new QLineEdit(&first);
  showOnly(first);
  entry->setText(QStringLiteral("1001"));
  ASSERT_NE(first.windowHandle(), nullptr);

  showOnly(second);
  EXPECT_FALSE(first.isVisible());
  EXPECT_EQ(first.windowHandle(), nullptr);
  EXPECT_EQ(entry->text(), QStringLiteral("1001"));

  showOnly(first);  // drawn again from what it kept
  EXPECT_TRUE(first.isVisible());
  EXPECT_NE(first.windowHandle(), nullptr);
  EXPECT_EQ(entry->text(), QStringLiteral("1001"));
  EXPECT_EQ(visibleWindow(), &first);

  hideWindow(first);
  EXPECT_EQ(first.windowHandle(), nullptr);
  EXPECT_EQ(visibleWindow(), nullptr);
}
