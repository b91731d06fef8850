// Runs the real sidero-cli with arguments and standard input, or one of its
// subcommands in the test's own process, and returns what it printed and its
// exit status.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"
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

// Runs the subcommand `args[0]` with the arguments after it in this process,
// as sidero-cli would (without its checks of the whole output): for tables
// of many runs, each of which would otherwise start a program.
inline CliResult RunInProcess(const std::vector<std::string>& args) {
  CliResult r;
  const CliCommand* command = nullptr;
  for (const CliCommand& c : CliCommands())
    if (args.at(0) == c.name) command = &c;
  if (!command) return r;
  TempFolder folder;
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = ::dup(1), savedErr = ::dup(2);
  std::FILE* out = std::fopen(folder.File("out.txt").c_str(), "w");
  std::FILE* err = std::fopen(folder.File("err.txt").c_str(), "w");
  ::dup2(::fileno(out), 1);
  ::dup2(::fileno(err), 2);
  r.status = command->run(std::vector<std::string>(args.begin() + 1, args.end()));
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  ::close(savedOut);
  ::close(savedErr);
  std::fclose(out);
  std::fclose(err);
  r.out = folder.Read("out.txt");
  r.err = folder.Read("err.txt");
  return r;
}
