#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace FileIo {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kTemporaryLetters = 6;  // the XXXXXX of mkstemp

// The reason of a failed system call, with what was being done and to which
// file.
Status SystemError(const std::string& what, const std::string& path) {
  return {StatusCode::IoError, what + "“" + path + "”: " + std::strerror(errno)};
}

bool IsLetterOrDigit(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

}  // namespace

Result<std::string> ReadAll(const std::string& path, const ReadLimits& limits) {
  // O_NONBLOCK so that opening a FIFO does not wait for a writer; the file
  // kind is checked before anything is read.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followLinks ? 0 : O_NOFOLLOW);
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) return Status(StatusCode::NotFound, "找不到文件“" + path + "”");
    if (errno == ELOOP && !limits.followLinks) return Status(StatusCode::IoError, "“" + path + "”是符号链接，不能读取");
    return SystemError("无法打开文件", path);
  }
  auto fail = [fd](Status why) {
    ::close(fd);
    return why;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(SystemError("无法读取文件", path));
  if (!S_ISREG(st.st_mode)) return fail(Status(StatusCode::IoError, "“" + path + "”不是普通文件，不能读取"));
  const Status tooLarge(StatusCode::IoError,
                        "文件“" + path + "”太大（超过 " + std::to_string(limits.maxBytes) + " 字节），不能读取");
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limits.maxBytes) return fail(tooLarge);
  // One read for the whole file, and never more than the limit plus one byte,
  // however the file grows meanwhile.
  std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      if (used > limits.maxBytes) return fail(tooLarge);
      data.resize(std::min(data.size() * 2 + 4096, limits.maxBytes + 1));
    }
    ssize_t n = ::read(fd, data.data() + used, data.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(SystemError("无法读取文件", path));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > limits.maxBytes) return fail(tooLarge);
  data.resize(used);
  ::close(fd);
  return data;
}

Status WriteAtomically(const std::string& path, std::string_view bytes) {
  std::string tmpl = path + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return SystemError("无法创建文件", path);
  // Keep the permissions an ordinary new file would get rather than mkstemp's 0600.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~mask));
  // The reason is taken before the clean-up calls can change errno.
  auto fail = [&tmpl](Status why) {
    ::unlink(tmpl.c_str());
    return why;
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Status why = SystemError("无法写入文件", path);
      ::close(fd);
      return fail(why);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  bool flushed = ::fsync(fd) == 0;
  if (::close(fd) != 0) flushed = false;
  if (!flushed) return fail(SystemError("无法写入文件", path));
  if (::rename(tmpl.c_str(), path.c_str()) != 0) return fail(SystemError("无法替换文件", path));
  return Status::Success();
}

bool IsTemporaryName(std::string_view fileName, std::string_view target) {
  if (fileName.size() != target.size() + kTemporaryMark.size() + kTemporaryLetters || !fileName.starts_with(target) ||
      fileName.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  for (char ch : fileName.substr(target.size() + kTemporaryMark.size()))
    if (!IsLetterOrDigit(ch)) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace FileIo
