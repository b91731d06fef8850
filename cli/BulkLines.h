// Line-by-line bulk work on every core: standard input is read in blocks of
// lines, the blocks are worked on by a pool of threads, and their output goes
// out in input order, as if one thread had done it all. The commands that
// take many independent lines (positions; batch) share it.
#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <string>

// One input line's work. Appends the line's output to `out` and any complaint
// (a whole line, ending in '\n') to `err`; returns whether it took the line.
// Called from several threads at once: it must touch nothing shared.
using BulkLineJob = std::function<bool(const std::string& line, long number, std::string& out, std::string& err)>;

struct BulkOptions {
  int threads = 0;                 // 0: every core this process may run on
  int linesPerBlock = 256;         // lines handed to a thread at a time
  const char* progressLabel = "";  // non-empty: "LABEL: N lines" on `err` now and then, overwritten in place
};

// The number of cores this process may run on (its CPU affinity), at least 1.
int UsableCores();

// Calls `job` for every non-blank line of `in` with its number (counted from
// 1, blank lines included) and writes the outputs to `out` and the complaints
// to `err`, each in input order. Returns the exit code: 0 when every line was
// taken, 1 otherwise (a failed write shows in ferror(out)).
int RunBulkLines(std::istream& in, std::FILE* out, std::FILE* err, const BulkLineJob& job,
                 const BulkOptions& options = {});
