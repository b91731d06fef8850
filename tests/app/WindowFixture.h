// A main window on a temporary program folder, with a fixed clock, scripted
// dialogs, a recording shell, clipboard and printer and the system's
// time-zone database; its parts found through WindowParts.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/BirthPanel.h"
#include "app/CaseTreeCommands.h"
#include "app/ChartCommands.h"
#include "app/MainWindow.h"
#include "app/OutputCommands.h"
#include "app/ProgramLook.h"
#include "app/ReportPane.h"
#include "app/YearField.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtTimeZoneRules.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/WindowParts.h"

inline QString Q(const char* text) { return QString::fromUtf8(text); }

// Picks an item as the user does: the list's selection and its activation.
inline void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Types `text` into `widget` one character at a time, as a keyboard or an
// input method does (QTest's typing takes ASCII only).
inline void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

inline int IndexOf(QComboBox* box, const char* text) { return box->findText(Q(text)); }

// The printer port the window prints on: the fixture's recording printer
// unless a test puts another in its place.
class PrinterSwitch : public Printer {
 public:
  explicit PrinterSwitch(Printer& printer) : printer_(&printer) {}
  void Use(Printer& printer) { printer_ = &printer; }
  PreviewAnswer Preview(const PrintSettings& settings, const PrintJob& job) override {
    return printer_->Preview(settings, job);
  }
  bool Print(const PrintSettings& settings, const PrintJob& job) override { return printer_->Print(settings, job); }
  const std::string& LastError() const override { return printer_->LastError(); }

 private:
  Printer* printer_;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() { WindowApplication(); }
  void TearDown() override { window.reset(); }

  // The data folder the window will use, made before it opens (for files a
  // test lays in first).
  std::string DataFolder() { return temporaryProgram.DataPath(); }
  void WriteDataFile(const std::string& name, const std::string& bytes) {
    std::ofstream(DataFolder() + name, std::ios::binary) << bytes;
  }
  std::string ReadDataFile(const std::string& name) {
    std::ifstream in(programFolder + "skydat/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A new main window on the fixture's ports, opened.
  MainWindow& OpenWindow() {
    window.reset();
    window = std::make_unique<MainWindow>(DesktopPorts{dialogs, zoneRules, shell, clipboard, printerPort});
    window->Open();
    return *window;
  }
  // The printer the window prints on from now on (the recording one at
  // first).
  void UsePrinter(Printer& other) { printerPort.Use(other); }

  // The parts of the window opened last.
  WindowParts Parts() const { return WindowParts(*window); }
  BirthPanel& Panel() { return *Parts().Panel(); }
  ChartCommands& Chart() { return Parts().Chart(); }
  CaseTreeCommands& CaseCommands() { return Parts().Cases(); }
  OutputCommands& Outputs() { return Parts().Output(); }

  // Fills the panel with a birth that casts.
  void EnterBirth(const char* name = "张三", int year = 1985, int month = 6, int day = 15, int hour = 8,
                  int minute = 30) {
    BirthPanel& p = Panel();
    p.nameEdit->setText(Q(name));
    p.yearField->SetYear(year);
    p.monthBox->setCurrentIndex(month - 1);
    p.dayBox->setCurrentIndex(day - 1);
    p.hourBox->setCurrentIndex(hour);
    p.minuteBox->setCurrentIndex(minute);
    p.longitudeEdit->setText(Q("116:24"));
    p.latitudeEdit->setText(Q("39:54"));
  }

  // Saves a grab of `widget` when SIDERO_GRAB_DIR names a folder (to look at).
  void Grab(QWidget& widget, const std::string& name) {
    const QByteArray dir = qgetenv("SIDERO_GRAB_DIR");
    if (dir.isEmpty()) return;
    widget.grab().save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
  }

  TemporaryProgramFolder temporaryProgram;
  const TempFolder& folder = temporaryProgram.Root();
  const std::string programFolder = temporaryProgram.Path();
  ScopedClock clock{FixedMoment(2024, 5, 17, 14, 35)};
  ScriptedDialogs dialogs;
  QtTimeZoneRules zoneRules;
  RecordingShell shell;
  RecordingClipboard clipboard;
  RecordingPrinter printer;
  PrinterSwitch printerPort{printer};
  std::unique_ptr<MainWindow> window;
};
