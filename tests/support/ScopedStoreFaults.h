// The store's fault hook for the length of a test: after `steps` more steps
// the next `failures` fail (every later one by default), and everything goes
// through again when the guard goes, however the test ends.
#pragma once

#include "store/StoreFiles.h"

class ScopedStoreFaults {
 public:
  explicit ScopedStoreFaults(int steps, int failures = StoreFaults::kEveryLaterStep) {
    StoreFaults::FailAfterSteps(steps, failures);
  }
  ~ScopedStoreFaults() { StoreFaults::FailAfterSteps(-1); }
  ScopedStoreFaults(const ScopedStoreFaults&) = delete;
  ScopedStoreFaults& operator=(const ScopedStoreFaults&) = delete;
};
