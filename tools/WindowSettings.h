// The main window's settings in the data folder's zxinit.ini: where the
// window stood and how large it was, whether it was maximised, the width of
// the case tree, and the report pane's font and background.
//
//   [winpos]  left, top, width, height  the normal placement, pixels
//             state                     0 normal, 1 minimised, 2 maximised
//             treewid                   the case tree's width, pixels
//   [minggao] fname   the report font's name ("宋体"), fsize its points,
//             bcolor  the background, a Windows colour value 0x00BBGGRR
//
// Values are decimal integers except fname. The placement is written only
// while the window is in its normal state, so that closing a maximised window
// keeps the last normal placement for the next start. A value that is
// missing, not a number or outside what a window can use reads as its default.
#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/IniFile.h"
#include "platform/Status.h"

struct WindowSettings {
  static constexpr int kNormal = 0;
  static constexpr int kMinimised = 1;
  static constexpr int kMaximised = 2;

  int left = 10;
  int top = 10;
  int width = 400;
  int height = 400;
  int state = kNormal;
  int treeWidth = 105;
  std::string fontName = "宋体";
  int fontSize = 10;
  ColorRef background = 0xC0CCD0;

  bool operator==(const WindowSettings&) const = default;
};

WindowSettings ReadWindowSettings(const IniFile& ini);

// Writes every value, the placement only when `settings.state` is normal;
// the file's reason when it cannot be written.
Status WriteWindowSettings(IniFile& ini, const WindowSettings& settings);
