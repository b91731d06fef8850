// Runs the real sidero-cli with arguments and standard input, and returns what
// it printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// Each argument is passed as one word, quoted for the shell.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "",
                        const std::string& stdoutTarget = "") {
  TempFolder folder;
  folder.Write("in.txt", input);
  std::string command = std::string("'") + SIDERO_CLI + "'";
  for (const std::string& a : args) {
    std::string quoted;
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " '" + quoted + "'";
  }
  const std::string out = stdoutTarget.empty() ? folder.File("out.txt") : stdoutTarget;
  command += " < '" + folder.File("in.txt") + "' > '" + out + "' 2> '" + folder.File("err.txt") + "'";
  const int status = std::system(command.c_str());
  CliResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (stdoutTarget.empty()) r.out = folder.Read("out.txt");
  r.err = folder.Read("err.txt");
  return r;
}
