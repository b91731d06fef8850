// The one QApplication of a test program, a benchmark or a tool that works
// with widgets, offscreen unless QT_QPA_PLATFORM names another platform. It is
// made at the first call and never destroyed: the toolkit's own globals may
// be gone before a static destructor would run.
#pragma once

#include <QApplication>

inline QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "sidero-test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = [] {
    if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance())) return made;
    return new QApplication(argc, argv);
  }();
  return *app;
}
