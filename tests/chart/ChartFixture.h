// Shared pieces of the chart tests: a catalogue whose every text names its own
// id, fixed body positions in place of the ephemeris, and a recording picture
// of the main window's size.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "chart/ChartEngine.h"
#include "platform/Canvas.h"
#include "platform/RichText.h"
#include "platform/TextCatalogue.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SampleBirth.h"

// Text n of this catalogue is "#n#".
inline const TextCatalogue& NumberedCatalogue() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int id = 1; id <= 8499; ++id)
      if (IsCatalogueId(id)) t.push_back("#" + std::to_string(id) + "#");
    return t;
  }();
  static const std::vector<CatalogueEntry> entries = [] {
    std::vector<CatalogueEntry> e;
    std::size_t i = 0;
    for (int id = 1; id <= 8499; ++id)
      if (IsCatalogueId(id)) e.push_back({id, texts[i++]});
    return e;
  }();
  static const TextCatalogue catalogue(entries);
  return catalogue;
}

using Longitudes = std::array<double, kBodyCount>;

// Positions with no aspect among the planets under an orb of 5: every pair
// is at least 6° off every aspect angle.
inline Longitudes QuietPositions() {
  return {68.5, 291.0, 32.0, 60.0, 253.5, 221.5, 277.0, 322.0, 206.5, 46.5, 100, 280};
}

class ChartTest : public ::testing::Test {
 protected:
  ChartTest() : picture(kPictureWidth, kPictureHeight), engine(report, picture) {
    engine.SetCatalogue(NumberedCatalogue());
    UsePositions(QuietPositions());
  }

  // Every cast sees `longitudes`, whatever its moment; the moments asked for
  // are kept in `asked`.
  void UsePositions(const Longitudes& longitudes) {
    engine.SetPositionSource([this, longitudes](const ClockReading& t) {
      asked.push_back(t);
      return longitudes;
    });
  }

  RecordingCanvas& Canvas() { return picture.Recording(); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& op : picture.Recording().OpsOf(RecordingCanvas::Kind::Text)) out.push_back(op.text);
    return out;
  }

  bool HasText(const std::string& text) const { return picture.Recording().FindText(text) != nullptr; }

  MemoryRichText report;
  RecordingPicture picture;
  ChartEngine engine;
  std::vector<ClockReading> asked;
};
