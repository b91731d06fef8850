// sidero-cli: the companion command-line tool for scripts, bulk checks and
// looking at results on a machine without a display.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "platform/FileIo.h"
#include "platform/ProgramFolder.h"

namespace {

bool IsHelp(const char* arg) {
  return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "help") == 0;
}

void PrintHelp(std::FILE* to) {
  std::fprintf(to,
               "usage: sidero-cli COMMAND [ARGS...]\n"
               "\n"
               "Commands:\n");
  auto commands = CliCommands();
  std::sort(commands.begin(), commands.end(),
            [](const CliCommand& a, const CliCommand& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const auto& c : commands) std::fprintf(to, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
  std::fprintf(to,
               "\n  sidero-cli COMMAND --help  shows the command's own usage\n"
               "\nExit status: 0 success, 1 a refusal or a failed write, 2 wrong arguments.\n");
}

void PrintCommandHelp(const CliCommand& c) {
  std::printf("usage: sidero-cli %s %s\n\n%s\n", c.name, c.usage, c.summary);
  if (*c.details) std::printf("\n%s", c.details);
}

// Whatever a command printed must have reached its destination: a script
// that saves the output (a backup, say) relies on the exit status.
int CheckOutputWritten(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "sidero-cli: cannot write the output: %s\n", std::strerror(errno));
    return status == 0 ? 1 : status;
  }
  return status;
}

// The whole program this one hands over to, beside it in a build and at its
// installed place relative to this program's folder; none in the whole
// program itself.
#ifndef SIDERO_CLI_FULL_PROGRAM
#define SIDERO_CLI_FULL_PROGRAM ""
#define SIDERO_CLI_FULL_PROGRAM_INSTALLED ""
#endif
constexpr const char* kFullProgram = SIDERO_CLI_FULL_PROGRAM;
constexpr const char* kFullProgramInstalled = SIDERO_CLI_FULL_PROGRAM_INSTALLED;

// Runs the whole program in this process's place with the same arguments, the
// same standard input (nothing of it has been read) and the same outputs. Its
// place comes from this program's own folder, never from outside input.
int HandOver(char** argv) {
  std::fflush(stdout);
  const std::string folder = ProgramFolder::Path();
  std::string program = folder + kFullProgram;
  if (!FileIo::Exists(program)) program = folder + kFullProgramInstalled;
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "sidero-cli: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool handsOver = *kFullProgram != '\0';
  if (argc >= 2) {
    for (const auto& c : CliCommands()) {
      if (std::strcmp(c.name, argv[1]) != 0) continue;
      if (argc == 3 && IsHelp(argv[2])) {
        PrintCommandHelp(c);
        return CheckOutputWritten(0);
      }
      std::vector<std::string> args(argv + 2, argv + argc);
      const int status = c.run(args);
      return status == kCliHandOver && handsOver ? HandOver(argv) : CheckOutputWritten(status);
    }
  }
  // The list of every command, and the commands this program does not have,
  // are the whole program's.
  if (handsOver) return HandOver(argv);
  if (argc < 2 || IsHelp(argv[1])) {
    PrintHelp(stdout);
    return CheckOutputWritten(argc < 2 ? 2 : 0);
  }
  std::fprintf(stderr, "sidero-cli: unknown command '%s'\n\n", argv[1]);
  PrintHelp(stderr);
  return 2;
}
