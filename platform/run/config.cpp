/*
 * Creates the process's configuration on first use and checks card folders, where a link to a
 * folder passes.
 */
#include "platform/run/config.h"

#include <sys/stat.h>

namespace plat {

Config& GetConfig() {
  static Config config;
  return config;
}

std::string CardFolderProblem(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) return "no such folder";
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  return "";
}

}  // namespace plat
