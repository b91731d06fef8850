// The perpetual calendar's month grid saved as a picture file. Drawing takes
// the Qt canvas, which only the whole command-line program links (its
// cli/MonthPicture.cpp sets the saver); the program that only prints has none
// and hands `calendar month --picture` over to the whole one.
#pragma once

#include <string>

struct MonthGrid;

// Draws the grid `scale` times larger and saves it (.png, .bmp or .jpg); false
// with the program's message in `error`.
using MonthPictureSaver = bool (*)(const MonthGrid& grid, int scale, const std::string& path, std::string& error);

// The saver of this program, or nullptr.
MonthPictureSaver& MonthPictureSaverOfProgram();
