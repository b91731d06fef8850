// A program folder of its own for a test, a benchmark or the screenshot tool:
// a new temporary folder holding "program/", which ProgramFolder names (and
// so the data folder "program/skydat/") while the object lives. The whole
// temporary folder goes with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/ScopedGlobals.h"
#include "tests/support/TempFolder.h"

class TemporaryProgramFolder {
 public:
  TemporaryProgramFolder() : program_(MakeProgram(root_)), folder_(program_) {}

  // The program's folder, ending in "/".
  const std::string& Path() const { return program_; }
  // Its data folder, ending in "/", made when missing (for files laid in
  // before the program starts).
  std::string DataPath() const {
    const std::string data = program_ + "skydat/";
    std::filesystem::create_directories(data);
    return data;
  }
  // The temporary folder around the program folder, for other files.
  const TempFolder& Root() const { return root_; }

 private:
  static std::string MakeProgram(const TempFolder& root) {
    const std::string program = root.Path() + "program/";
    std::filesystem::create_directories(program);
    return program;
  }

  TempFolder root_;
  std::string program_;
  ScopedProgramFolder folder_;
};
