// The commands that cast a chart — "本命盘" (also Enter in the birth panel,
// and opening a case) and "流年盘" — and the chart they leave, which the case
// tree saves and the output commands draw, print and export.
//
// The commands own the chart engine: it exists as long as they do, and it
// draws into the wheel's picture and writes into the report pane. The wheel
// asks them for its hover hints and for the picture after a change of screen.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "chart/BirthEntry.h"
#include "chart/ChartTypes.h"
#include "chart/Wheel.h"
#include "platform/Clock.h"
#include "store/CaseRecord.h"

class BirthPanel;
class Canvas;
class ChartEngine;
class QTabWidget;
class QWidget;
class RichText;
class UserDialogs;
class WheelView;

class ChartCommands : public QObject {
  Q_OBJECT

 public:
  // Each cast reads the chart settings from `settingsPath` (set.ini), so that
  // a change shows at the next cast. `window` holds the controls and parents
  // the transit dialog; everything given must outlive the commands.
  ChartCommands(std::string settingsPath, UserDialogs& dialogs, BirthPanel& panel, WheelView& wheel, QTabWidget& pages,
                RichText& report, QWidget& window);
  ~ChartCommands() override;

  // The moment the transit dialog offers until a chart is cast: `now`, on
  // China Standard Time.
  void StartTransitAt(const LocalDateTime& now);

  // Whether the last cast succeeded, so that saving it as a case and casting
  // a transit over it may go on. A refused cast clears it, while the wheel
  // and the report go on showing the chart before.
  bool LastCastSucceeded() const { return castSucceeded_; }
  // The input of the last cast that passed the panel's checks, and the same
  // as a case record, ready to be saved.
  const BirthData& Birth() const { return birth_; }
  const CaseRecord& CaseToSave() const { return caseRecord_; }
  // The moment the transit dialog starts from: the last transit cast, or
  // today on the zone of the last birth.
  const TransitTime& TransitMoment() const { return transit_; }
  // The engine with the chart shown (if any).
  const ChartEngine& Engine() const { return *engine_; }
  // Whether the wheel shows a chart (natal or transit) rather than the blank
  // frame.
  bool ShowsChart() const;

  // Draws the chart with its transit (or the blank frame before the first
  // chart), `width` × `height`: as the fixed picture that is copied, saved
  // and printed, or as the view shows it; where the labels went.
  WheelGeometry DrawPicture(Canvas& canvas, int width, int height, WheelUse use = WheelUse::Picture) const;

 public slots:
  // Checks the birth panel and casts its chart; a refusal is shown and the
  // panel's field at fault takes the focus.
  void CastChart();
  // Asks for the transit moment and casts it over the last natal chart.
  void CastTransitChart();

 private:
  std::string settingsPath_;
  UserDialogs& dialogs_;
  BirthPanel& panel_;
  WheelView& wheel_;
  QTabWidget& pages_;
  QWidget& window_;
  std::unique_ptr<ChartEngine> engine_;

  bool castSucceeded_ = false;
  BirthData birth_;
  CaseRecord caseRecord_;
  TransitTime transit_;
};
