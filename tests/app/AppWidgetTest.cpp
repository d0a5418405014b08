// The dialogs' suite: one application for every test, drawing off-screen without a display.
#include <gtest/gtest.h>

#include <QApplication>

// The application must outlive every widget and end before Qt's own statics do.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
