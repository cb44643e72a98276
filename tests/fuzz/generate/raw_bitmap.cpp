// Writes the seed corpus of the raw picture reader into the folder given: a
// good small file and the damaged headers the reader refuses.
#include <cstdio>
#include <fstream>
#include <string>

#include "orvan/graphics/raw_bitmap_file.h"

namespace {

void Save(const std::string& folder, const std::string& name, int32_t w, int32_t h, uint32_t n, size_t pixelBytes) {
  uint8_t header[orvan::kRawBitmapHeaderBytes];
  orvan::EncodeRawBitmapHeader({w, h, n, 0x9E3779B9u, 0x01DB0000u}, header);
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  for (size_t i = 0; i < pixelBytes; ++i) bytes.push_back(char(i * 37));
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  Save(folder, "good_4x3", 4, 3, 24, 24);
  Save(folder, "cut_pixels", 8, 8, 128, 100);
  Save(folder, "count_mismatch", 4, 4, 16, 32);
  Save(folder, "zero_width", 0, 4, 0, 8);
  Save(folder, "negative_height", 4, -4, 32, 32);
  Save(folder, "count_wraps_32_bits", 65536, 32768, 0, 16);
  Save(folder, "huge_sides", 100000, 100000, 0, 0);
  return 0;
}
