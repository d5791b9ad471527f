#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

// Text needs a QGuiApplication; without a display it runs on the offscreen platform.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
