// The process-wide settings a test, a benchmark or the screenshot tool
// changes for a while, put back when the guard goes however the code using
// it ends (an ASSERT that returns early included): the program folder and
// the clock.
#pragma once

#include <string>

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"

// ProgramFolder::Path() names `folder` (and the data folder its skydat/)
// while the guard lives.
class ScopedProgramFolder {
 public:
  explicit ScopedProgramFolder(const std::string& folder) { ProgramFolder::SetForTesting(folder); }
  ~ScopedProgramFolder() { ProgramFolder::SetForTesting(""); }
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;
};

// Clock::Now() answers `fixed` while the guard lives.
class ScopedClock {
 public:
  explicit ScopedClock(const LocalDateTime& fixed) { Clock::Set(fixed); }
  ~ScopedClock() { Clock::Reset(); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

// A moment for a fixed clock: the date and the time of day, the weekday
// worked out.
LocalDateTime FixedMoment(int year, int month, int day, int hour, int minute, int second = 0);
