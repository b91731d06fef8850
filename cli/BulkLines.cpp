#include "cli/BulkLines.h"

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Block {
  std::vector<std::string> lines;
  std::vector<long> numbers;
  std::string out;
  std::string err;
  int refused = 0;
  bool done = false;
};

// Reads up to `count` non-blank lines into the block; false at the end of the
// input with nothing read.
bool ReadBlock(std::istream& in, long& lineNumber, int count, Block& block) {
  block.lines.clear();
  block.numbers.clear();
  std::string line;
  while (static_cast<int>(block.lines.size()) < count && std::getline(in, line)) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    block.lines.push_back(std::move(line));
    block.numbers.push_back(lineNumber);
  }
  return !block.lines.empty();
}

void WorkOn(Block& block, const BulkLineJob& job) {
  block.out.clear();
  block.err.clear();
  block.refused = 0;
  for (std::size_t i = 0; i < block.lines.size(); ++i)
    if (!job(block.lines[i], block.numbers[i], block.out, block.err)) ++block.refused;
}

// "LABEL: N lines" on a terminal, redrawn at most five times a second and
// cleared before anything else is written there.
class Progress {
 public:
  Progress(std::FILE* to, const char* label) : to_(to), label_(label) {}

  void Count(long lines) {
    if (!*label_) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    std::fprintf(to_, "\r%s: %ld lines", label_, lines);
    std::fflush(to_);
  }
  void Clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", to_);
    shown_ = false;
  }

 private:
  std::FILE* to_;
  const char* label_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

void WriteBlock(const Block& block, std::FILE* out, std::FILE* err, Progress& progress) {
  std::fwrite(block.out.data(), 1, block.out.size(), out);
  if (!block.err.empty()) {
    progress.Clear();
    std::fflush(out);
    std::fwrite(block.err.data(), 1, block.err.size(), err);
  }
}

}  // namespace

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

int RunBulkLines(std::istream& in, std::FILE* out, std::FILE* err, const BulkLineJob& job, const BulkOptions& options) {
  const int threads = options.threads > 0 ? options.threads : UsableCores();
  // Someone typing lines wants each answer at once.
  const bool interactive = ::isatty(STDIN_FILENO) != 0;
  const int perBlock = interactive ? 1 : (options.linesPerBlock > 0 ? options.linesPerBlock : 1);
  Progress progress(err, interactive || ::isatty(::fileno(err)) == 0 ? "" : options.progressLabel);
  long lineNumber = 0;
  long linesDone = 0;
  int refused = 0;

  if (threads == 1) {
    Block block;
    while (ReadBlock(in, lineNumber, perBlock, block)) {
      WorkOn(block, job);
      WriteBlock(block, out, err, progress);
      if (interactive) std::fflush(out);
      refused += block.refused;
      progress.Count(linesDone += static_cast<long>(block.lines.size()));
    }
    progress.Clear();
    std::fflush(out);
    return refused == 0 ? 0 : 1;
  }

  // Blocks in flight live in a ring of slots: block b in slot b % slots.size().
  // The reader (this thread) fills a slot once the writer has emptied it; the
  // workers take blocks in the order they were read; the writer waits for the
  // oldest block and writes it.
  std::vector<Block> slots(static_cast<std::size_t>(4 * threads));
  const long ring = static_cast<long>(slots.size());
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<long> waiting;  // read, not yet taken by a worker
  long blocksRead = 0;
  long blocksWritten = 0;
  bool inputEnded = false;

  auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return !waiting.empty() || inputEnded; });
      if (waiting.empty()) return;
      const long b = waiting.front();
      waiting.pop_front();
      Block& block = slots[static_cast<std::size_t>(b % ring)];
      lock.unlock();
      WorkOn(block, job);
      lock.lock();
      block.done = true;
      changed.notify_all();
    }
  };
  auto writer = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] {
        return (blocksWritten < blocksRead && slots[static_cast<std::size_t>(blocksWritten % ring)].done) ||
               (inputEnded && blocksWritten == blocksRead);
      });
      if (blocksWritten == blocksRead) return;
      Block& block = slots[static_cast<std::size_t>(blocksWritten % ring)];
      lock.unlock();
      WriteBlock(block, out, err, progress);
      if (interactive) std::fflush(out);
      refused += block.refused;
      progress.Count(linesDone += static_cast<long>(block.lines.size()));
      lock.lock();
      block.done = false;
      ++blocksWritten;
      changed.notify_all();
    }
  };

  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
  std::thread writing(writer);
  Block next;
  while (ReadBlock(in, lineNumber, perBlock, next)) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return blocksRead - blocksWritten < ring; });
    Block& slot = slots[static_cast<std::size_t>(blocksRead % ring)];
    std::swap(slot.lines, next.lines);
    std::swap(slot.numbers, next.numbers);
    waiting.push_back(blocksRead++);
    changed.notify_all();
  }
  {
    std::lock_guard lock(mutex);
    inputEnded = true;
    changed.notify_all();
  }
  for (std::thread& t : pool) t.join();
  writing.join();
  progress.Clear();
  std::fflush(out);
  return refused == 0 ? 0 : 1;
}
