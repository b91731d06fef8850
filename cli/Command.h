// Subcommands of sidero-cli. Each lives in a file of its own and registers
// itself with a static SIDERO_CLI_COMMAND(...) so that adding one touches
// nothing else.
#pragma once

#include <string>
#include <vector>

struct CliCommand {
  const char* name;
  const char* usage;    // arguments after the name, for --help
  const char* summary;  // one line
  // `args` are the arguments after the subcommand's name. Returns the exit code.
  int (*run)(const std::vector<std::string>& args);
  // More lines for `sidero-cli NAME --help` (options, formats); may be empty.
  const char* details = "";
};

std::vector<CliCommand>& CliCommands();

// What a command returns for a request this program cannot carry out because
// it draws: sidero-cli is built without the picture toolkit, for a quick
// start, and hands such a request (and any command it does not have) to the
// whole program, sidero-cli-full, which has every command.
inline constexpr int kCliHandOver = -1;

struct CliRegistrar {
  explicit CliRegistrar(const CliCommand& command) { CliCommands().push_back(command); }
};

#define SIDERO_CLI_COMMAND(ident, ...)          \
  static const CliRegistrar ident##_registrar { \
    CliCommand { __VA_ARGS__ }                  \
  }
