// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Status.h"

namespace FileIo {

// What a read accepts. Only regular files are read: a FIFO, a device or a
// folder is refused at once instead of blocking or growing without end, and
// so is a file longer than `maxBytes`, before any of it is read.
struct ReadLimits {
  std::size_t maxBytes = std::size_t{64} << 20;
  bool followLinks = true;  // false: a symbolic link is refused too
};

// The bytes of the whole file. NotFound when there is no such file, told
// apart from the other failures (IoError) because a missing settings file
// simply reads as empty.
Result<std::string> ReadAll(const std::string& path, const ReadLimits& limits = {});

// Replaces `path` with `bytes`: the bytes go to a temporary file in the same
// folder, named `path` + ".tmp" + six letters or digits, are flushed to disk,
// and the temporary file is renamed over `path`. A crash at any moment leaves
// either the old file or the new one, never a half-written one (and perhaps
// the temporary file, which IsTemporaryName recognises). IoError with the
// reason when the file cannot be written; `path` is then unchanged.
Status WriteAtomically(const std::string& path, std::string_view bytes);

// Whether `fileName` is a temporary file WriteAtomically made for the file
// `target` (names without folders).
bool IsTemporaryName(std::string_view fileName, std::string_view target);

bool Exists(const std::string& path);

}  // namespace FileIo
