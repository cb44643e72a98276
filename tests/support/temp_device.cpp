/*
 * Creates a uniquely named host folder, points the global platform configuration at its device and
 * card subfolders and mounts them; destruction unmounts before deleting. The file helpers bypass
 * the mounts and work on host paths below root_.
 */
#include "support/temp_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs/fs.h"
#include "platform/run/config.h"

namespace test {

TempDevice::TempDevice() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvan-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so afterwards it holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  std::filesystem::create_directories(cardHost());
  plat::GetConfig().deviceDir = deviceHost();
  plat::GetConfig().cardDir = cardHost();
  if (!plat::MountDefaults()) ADD_FAILURE() << "MountDefaults failed";
}

TempDevice::~TempDevice() {
  plat::UnmountAll();
  // With an error code remove_all reports failure without throwing a filesystem error from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void TempDevice::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path path = std::filesystem::path(root_) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void TempDevice::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(std::filesystem::path(root_) / relative);
}

// A missing file reads as an empty string, just like an empty one.
std::string TempDevice::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(root_) / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test
