// sidero-cli: the companion command-line tool for scripts, bulk checks and
// looking at results on a machine without a display.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Command.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || IsHelp(argv[1])) {
    PrintHelp(stdout);
    return CheckOutputWritten(argc < 2 ? 2 : 0);
  }
  for (const auto& c : CliCommands()) {
    if (std::strcmp(c.name, argv[1]) == 0) {
      if (argc == 3 && IsHelp(argv[2])) {
        PrintCommandHelp(c);
        return CheckOutputWritten(0);
      }
      std::vector<std::string> args(argv + 2, argv + argc);
      return CheckOutputWritten(c.run(args));
    }
  }
  std::fprintf(stderr, "sidero-cli: unknown command '%s'\n\n", argv[1]);
  PrintHelp(stderr);
  return 2;
}
