// 排盘设置: the chart settings of the data folder's set.ini, section "pan" —
// the aspect orb, the sign boundary lines, the wheel's background colour, the
// house method and system, and whether the wheel shows degrees and aspect
// lines. Only "确认" writes; the chart engine reads the
// file at its next cast, so a chart on screen stays as it is.
#pragma once

#include <QDialog>
#include <string>

#include "chart/ChartTypes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class UserDialogs;

class ChartSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFirstOrb = 1;
  static constexpr int kLastOrb = 10;

  // Reads `settingsPath` (a missing file gives the defaults: orb 5, white,
  // no lines, the classic Placidus houses). The colour chooser and the
  // messages go through `dialogs`, which must outlive the dialog.
  ChartSettingsDialog(std::string settingsPath, UserDialogs& dialogs, QWidget* parent = nullptr);

  // The settings the controls hold, and those the dialog has no control for
  // as they were read.
  ChartSettings Settings() const;
  ColorRef Background() const { return background_; }

  // "设置": the colour chooser, started at the swatch's colour.
  void ChooseColor();
  // "默认值": orb 5, white, no lines, classic Placidus, degrees and aspect
  // lines shown; nothing is written.
  void SetDefaults();
  // "确认": writes the settings and closes; a file that cannot be written is
  // reported and the dialog stays open.
  void Confirm();

  QLabel* swatch;
  QPushButton* colorButton;
  QSpinBox* orbBox;
  QCheckBox* boundaryBox;
  QCheckBox* degreesBox;
  QCheckBox* aspectLinesBox;
  QComboBox* methodBox;
  QComboBox* systemBox;
  QPushButton* defaultsButton;
  QPushButton* okButton;
  QPushButton* cancelButton;

 private:
  void Show(const ChartSettings& settings);
  void SetBackground(ColorRef color);

  std::string path_;
  UserDialogs& dialogs_;
  ColorRef background_ = ChartSettings::kDefaultBackground;
  ChartSettings read_;
};
