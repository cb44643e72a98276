// What the seed corpus generators share: the folder argument and the
// writing of one seed file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace seeds {

// The folder named on the command line, or empty after a usage line.
inline std::string FolderArgument(int argc, char** argv) {
  if (argc == 2) return argv[1];
  std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
  return {};
}

inline void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace seeds
