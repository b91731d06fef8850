#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/FileIo.h"

#ifndef SIDERO_DATA_FROM_PROGRAM
#define SIDERO_DATA_FROM_PROGRAM "../share/sidero/skydat"
#endif

namespace ProgramFolder {

namespace {

std::string& Override() {
  static std::string folder;
  return folder;
}

std::string& DataOverride() {
  static std::string folder;
  return folder;
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// Creates `folder` when missing (with its parents when `parents`), checks that
// it can be written and lays in the missing seed files. False with the reason
// in `error`.
bool MakeUsable(const std::string& folder, const std::vector<SeedFile>& seeds, bool parents, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path(folder);
  if (!fs::exists(path, ec)) {
    if (parents)
      fs::create_directories(path, ec);
    else
      fs::create_directory(path, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  } else if (!fs::is_directory(path, ec)) {
    error = "不是文件夹";
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "没有写入权限";
    return false;
  }
  for (const SeedFile& seed : seeds) {
    const std::string file = folder + seed.name;
    if (FileIo::Exists(file)) continue;
    if (const Status written = FileIo::WriteAtomically(file, seed.bytes); !written) {
      error = written.Message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Path() {
  if (!Override().empty()) return Override();
  static const std::string exeFolder = ExecutableFolder();
  return exeFolder;
}

std::string DataPath() { return DataOverride().empty() ? Path() + "skydat/" : DataOverride(); }

void SetForTesting(const std::string& folder) {
  Override() = folder.empty() ? std::string() : WithSlash(folder);
  DataOverride().clear();
}

void UseDataPath(const std::string& folder) { DataOverride() = WithSlash(folder); }

DataFolderPlace ChooseDataFolder(bool besideProgramUsable, bool installed) {
  return besideProgramUsable && !installed ? DataFolderPlace::BesideProgram : DataFolderPlace::PerUser;
}

bool IsInstalled() {
  // An installed program finds the shipped data where the install put it,
  // beside its own folder (bin/ -> share/sidero/skydat); a program run from
  // its build folder or a portable folder has no such folder there.
  return FileIo::Exists(Path() + SIDERO_DATA_FROM_PROGRAM "/dili.ini");
}

std::string PerUserDataPath() {
  // The XDG base directories: only an absolute XDG_DATA_HOME counts.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : "/tmp") + "/.local/share";
  }
  return WithSlash(base) + "sidero/skydat/";
}

DataFolderSetup PrepareDataFolder(const std::vector<SeedFile>& seeds, bool installed) {
  DataFolderSetup setup;
  const std::string beside = Path() + "skydat/";
  std::string besideError;
  const bool besideUsable = !installed && MakeUsable(beside, seeds, false, besideError);
  setup.place = ChooseDataFolder(besideUsable, installed);
  if (setup.place == DataFolderPlace::BesideProgram) {
    setup.ok = true;
    setup.path = beside;
  } else {
    setup.path = PerUserDataPath();
    std::string error;
    setup.ok = MakeUsable(setup.path, seeds, true, error);
    if (!setup.ok)
      setup.message = "无法建立数据文件夹 " + setup.path + "（" + error + "），命例和设置不能保存";
    else if (!installed)
      setup.message = "程序目录中的 skydat 无法使用（" + besideError + "），数据保存在 " + setup.path;
  }
  UseDataPath(setup.path);
  return setup;
}

}  // namespace ProgramFolder
