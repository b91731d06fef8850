// The shell port for tests: records every program it is asked to start and
// every file or address it is asked to open, and answers with a chosen result.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

class RecordingShell : public Shell {
 public:
  struct Call {
    enum class Kind { Start, Open };
    Kind kind = Kind::Start;
    std::string target;  // the program, or the file or address
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };

  // What the following calls answer (true at start).
  void SetResult(bool result) { result_ = result; }

  const std::vector<Call>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override {
    calls_.push_back(Call{Call::Kind::Start, program, arguments});
    return result_;
  }
  bool OpenWithDesktop(const std::string& fileOrAddress) override {
    calls_.push_back(Call{Call::Kind::Open, fileOrAddress, {}});
    return result_;
  }

 private:
  std::vector<Call> calls_;
  bool result_ = true;
};
