// Program entry: one main window, the platform's event loop until it closes.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/MainWindow.h"
#include "app/ProgramLook.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtTimeZoneRules.h"
#include "platform/qt/QtUserDialogs.h"

namespace {

// Whatever escapes an event handler is shown in a message box instead of
// ending the program unannounced.
class ProgramApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
      QMessageBox::critical(activeWindow(), applicationName(), QString::fromUtf8("程序出现未知错误"));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  ProgramApplication app(argc, argv);
  ApplyProgramLook();
  QtUserDialogs dialogs;
  QtTimeZoneRules zoneRules;
  QtShell shell;
  QtClipboard clipboard;
  QtPrinter printer;
  MainWindow window(DesktopPorts{dialogs, zoneRules, shell, clipboard, printer});
  dialogs.SetOwner(&window);
  printer.SetOwner(&window);
  window.Open();
  return app.exec();
}
