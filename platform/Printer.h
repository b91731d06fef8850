// The printer port: the wheel and the report go to a printer through here.
//
// A print job is a picture placed in a rectangle of its page, or a rich-text
// document that runs over as many pages as it needs. The printer is chosen by
// the print dialog (PrintSettings of platform/UserDialogs.h); before printing
// the user sees the pages in a preview and prints or cancels. The desktop
// program prints with the toolkit (platform/qt/QtPrinter.h); tests use
// RecordingPrinter, whose page size they choose.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Rtf.h"
#include "platform/UserDialogs.h"

// A rectangle of a printed page in printer pixels, from the printable area's
// top-left corner; right and bottom lie outside it.
struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PageRect&) const = default;
};

struct PrintJob {
  std::string title;  // the document's name in the printer's queue; may be empty

  // A picture of pictureWidth × pictureHeight layout pixels, drawn on one page
  // and stretched into the rectangle `pictureArea` gives for the printable
  // area's width and height in printer pixels. It is drawn at the printer's
  // resolution, so lines and texts stay sharp.
  std::function<void(Canvas&, int width, int height)> drawPicture;
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::function<PageRect(int pageWidth, int pageHeight)> pictureArea;

  // A document, in its own fonts and colours, on as many pages as it needs
  // (used when there is no picture).
  RtfDocument document;

  bool HasPicture() const { return drawPicture && pictureWidth > 0 && pictureHeight > 0 && pictureArea; }
};

// What a printer made of the last job it laid out.
struct PrintRecord {
  PrintSettings settings;
  std::string title;
  int pageWidth = 0;  // the printable area, printer pixels
  int pageHeight = 0;
  std::optional<PageRect> pictureArea;  // where the picture went
  std::string documentText;             // the document's plain text
  bool operator==(const PrintRecord&) const = default;
};

enum class PreviewAnswer { Print, Cancel, Failed };

class Printer {
 public:
  virtual ~Printer() = default;
  // Shows the job's pages as the printer of `settings` lays them out and lets
  // the user print or cancel. Failed when the printer cannot be used
  // (LastError() says why).
  virtual PreviewAnswer Preview(const PrintSettings& settings, const PrintJob& job) = 0;
  // Prints the job. False with LastError() when the printer cannot.
  virtual bool Print(const PrintSettings& settings, const PrintJob& job) = 0;
  virtual const std::string& LastError() const = 0;
};
