// A file a Qt writer made in memory (a PDF, an SVG), written to its path in
// one step.
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

#include "platform/FileIo.h"
#include "platform/Status.h"

// IoError with `nothingMade` when the writer made no bytes at all, or with the
// reason the file could not be written.
inline Status WriteFileBytes(const std::string& path, const QByteArray& bytes, std::string nothingMade) {
  if (bytes.isEmpty()) return {StatusCode::IoError, std::move(nothingMade)};
  return FileIo::WriteAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
