// The month grid's picture through the Qt raster canvas (built into the whole
// command-line program only: see cli/MonthPicture.h).
#include "cli/MonthPicture.h"

#include "calendar/MonthGrid.h"
#include "calendar/MonthGridDrawing.h"
#include "platform/qt/QtCanvas.h"

namespace {

bool SaveMonthPicture(const MonthGrid& grid, int scale, const std::string& path, std::string& error) {
  QtPicture picture(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight, scale);
  DrawMonthGrid(grid, picture.GetCanvas());
  return picture.Save(path, error);
}

const bool kRegistered = (MonthPictureSaverOfProgram() = &SaveMonthPicture, true);

}  // namespace
