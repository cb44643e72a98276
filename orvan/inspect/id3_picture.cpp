/*
 * Skips the fields in front of the picture and checks for a signature there; failing that, it
 * scans the frame's data for the first one. The picture runs from the signature to the end of the
 * data, and a JPEG may have its inserted zeros removed.
 */
#include "orvan/inspect/id3_picture.h"

#include <cstring>

namespace {

constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

enum class Kind { None, Jpeg, Png };

Kind SignatureAt(const uint8_t* p, size_t left) {
  if (left >= sizeof kJpegSignature && std::memcmp(p, kJpegSignature, sizeof kJpegSignature) == 0) return Kind::Jpeg;
  if (left >= sizeof kPngSignature && std::memcmp(p, kPngSignature, sizeof kPngSignature) == 0) return Kind::Png;
  return Kind::None;
}

// Offset of the picture bytes behind the frame's fields, or size when the
// fields do not parse.
size_t PictureStart(const uint8_t* d, size_t size, bool threeCharFormat) {
  if (size < 1) return size;
  uint8_t encoding = d[0];
  size_t p = 1;
  if (threeCharFormat) {
    p += 3;
  } else {
    const void* end = std::memchr(d + p, 0, size - p);
    if (end == nullptr) return size;
    p = size_t(static_cast<const uint8_t*>(end) - d) + 1;
  }
  p += 1;  // picture type
  // Keeps size - p from wrapping. A 3-character format puts p at 5, so 4 bytes of data stop here.
  if (p > size) return size;
  // The description, ended by a 0 of its encoding's width.
  if (encoding == 0 || encoding == 3) {
    const void* end = std::memchr(d + p, 0, size - p);
    if (end == nullptr) return size;
    return size_t(static_cast<const uint8_t*>(end) - d) + 1;
  }
  if (encoding == 1 || encoding == 2) {
    // Steps by whole units, so zeros from two neighbouring units are no terminator: 41 00 00 00
    // ends at the second unit, not at its middle.
    for (size_t q = p; q + 1 < size; q += 2)
      if (d[q] == 0 && d[q + 1] == 0) return q + 2;
  }
  return size;
}

}  // namespace

bool ExtractId3Picture(const uint8_t* data, size_t size, bool threeCharFormat, bool fastPicture,
                       std::vector<uint8_t>* picture) {
  size_t start = PictureStart(data, size, threeCharFormat);
  Kind kind = start < size ? SignatureAt(data + start, size - start) : Kind::None;
  if (kind == Kind::None) {
    for (start = 0; start < size; ++start)
      if ((kind = SignatureAt(data + start, size - start)) != Kind::None) break;
    if (kind == Kind::None) return false;
  }
  const uint8_t* bytes = data + start;
  size_t count = size - start;
  // In a plain JPEG a nonzero marker code follows FF D8 FF, so a 0 there was inserted.
  bool unsynchronised = kind == Kind::Jpeg && count > 3 && bytes[3] == 0;
  if (!unsynchronised || fastPicture) {
    picture->assign(bytes, bytes + count);
    return true;
  }
  picture->clear();
  picture->reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Compares stored bytes, not output, so only one 0 goes after each FF: FF 00 00 becomes FF 00.
    if (bytes[i] == 0 && i > 0 && bytes[i - 1] == 0xFF) continue;
    picture->push_back(bytes[i]);
  }
  return true;
}
