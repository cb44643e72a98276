// The raw picture file: a decoded Bitmap stored exactly as it lies in
// memory, so a list thumbnail is read back with two reads and no decoding.
//
// Layout, all integers little-endian, no signature:
//   offset  size  field
//        0     4  width, i32
//        4     4  height, i32
//        8     4  pixel byte count n, u32 = 2 x width x height
//       12     4  save time, low 32 bits of a FILETIME (local time)
//       16     4  save time, high 32 bits
//       20     n  the pixels, row-major, 16-bit little-endian, in the
//                 Screen's format at the time of writing
// The alpha plane is not stored: a picture read back has none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "platform/system/clock.h"
#include "platform/text/ustring.h"

namespace orvan {

constexpr size_t kRawBitmapHeaderBytes = 20;

struct RawBitmapHeader {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pixelBytes = 0;
  uint32_t timeLow = 0;
  uint32_t timeHigh = 0;
};

void EncodeRawBitmapHeader(const RawBitmapHeader& header, uint8_t out[kRawBitmapHeaderBytes]);
RawBitmapHeader DecodeRawBitmapHeader(const uint8_t in[kRawBitmapHeaderBytes]);
// True when the header describes a picture the reader accepts: both sides
// 1..kMaxBitmapSide, a byte count of exactly 2 x width x height, and that
// many bytes present after the header.
bool RawBitmapHeaderValid(const RawBitmapHeader& header, uint64_t bytesAfterHeader);

// A local time as a FILETIME (100-ns steps since 1601-01-01), and now.
uint64_t FileTimeFromLocalTime(const plat::LocalTime& time);
uint64_t LocalFileTimeNow();

// Writes the Bitmap (pixels only) to path through a temporary file and a
// rename, so a reader sees the old file or the whole new one. False for a
// Bitmap without pixels or when the file cannot be written.
bool SaveRawBitmap(const Bitmap& bitmap, plat::U16View path);
// Reads such a file into the Bitmap's reused buffer and returns its save
// time. False for a missing file or one that fails RawBitmapHeaderValid; the
// Bitmap is then empty (width and height 0). The result has no plane.
bool LoadRawBitmap(Bitmap& bitmap, plat::U16View path, uint64_t* saveTime);
// The same from bytes in memory.
bool ReadRawBitmap(Bitmap& bitmap, const uint8_t* data, size_t size, uint64_t* saveTime);

int FuzzRawBitmap(const uint8_t* data, size_t size);

}  // namespace orvan
