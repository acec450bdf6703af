// The document tests' own main: text pictures need fonts, and fonts need a QGuiApplication.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "document/text_picture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  mirelo::ChooseTextFontEngine();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  mirelo::LoadTextFont();
  return RUN_ALL_TESTS();
}
