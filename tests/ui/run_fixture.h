// Whole runs of the player on a test device with the built skin, and the
// pictures they leave: small tagged songs, and shots read back as RGBA.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/imaging/image.h"
#include "support/audio_bytes.h"

namespace uitest {

inline std::string Number(int n, int digits) {
  std::string text = std::to_string(n);
  return std::string(size_t(std::max(0, digits - int(text.size()))), '0') + text;
}

inline std::string LongTitle(int n) { return "Track number " + Number(n, 2) + " with a rather long title that goes on"; }

// A small song: a tag and a few silent frames.
inline std::string Song(const std::string& title, const std::string& artist, const std::string& album) {
  using namespace audio_bytes;
  Bytes file = Id3Tag(3, {Id3Frame(3, "TIT2", Latin1(title)), Id3Frame(3, "TPE1", Latin1(artist)),
                          Id3Frame(3, "TALB", Latin1(album))});
  Append(file, Frames(MpegWord(1, 3, 9, 0), 417, 4));
  return std::string(file.begin(), file.end());
}

// A shot as 8-bit RGB.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plat::Image image;
    plat::RgbaPixels pixels;
    if (!plat::OpenImageMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image) ||
        !plat::DecodeImage(image, image.info.width, image.info.height, &pixels))
      return false;
    width = int(pixels.width);
    height = int(pixels.height);
    rgba = std::move(pixels.bytes);
    return true;
  }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  bool Dark(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[0] < 90 && p[1] < 90 && p[2] < 90;
  }
  bool White(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  // Rows of [y0, y1) in which some pixel of [x0, x1) passes the test.
  int RowsWith(int x0, int x1, int y0, int y1, const std::function<bool(int, int)>& test) const {
    int rows = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (test(x, y)) {
          ++rows;
          break;
        }
    return rows;
  }
  int Count(int x0, int x1, int y0, int y1, const std::function<bool(int, int)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(x, y) ? 1 : 0;
    return n;
  }
};

}  // namespace uitest
