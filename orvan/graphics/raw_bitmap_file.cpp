/*
 * Saves a bitmap as five little-endian 32-bit header fields followed by its raw 16-bit pixels, and
 * loads it back from a file or from memory. Both loaders follow one path: Begin validates the
 * header and reserves the buffer, the loader fills in the pixels, and Finish sets the picture's
 * size and hands out the save time. If a step before Finish fails, the bitmap ends up with zero
 * size. The save time is local time in 100 ns units since 1601, split over two header fields.
 */
#include "orvan/graphics/raw_bitmap_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/fs/fs_file.h"

namespace orvan {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are stored as they lie in memory");

void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

uint32_t GetLe32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Clears only the sizes and leaves the Pixels pointer as it is.
void Empty(Bitmap& bitmap) {
  bitmap.Width = bitmap.Height = 0;
  bitmap.PixelBytes = bitmap.PlaneBytes = 0;
}

// Days from 1601-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysSince1601(int year, int month, int day) {
  // Days from 0000-03-01 (civil-from-days algorithm, inverted).
  const int y = year - (month <= 2 ? 1 : 0);
  // Rounds down for negative years too: y = -1 gives era -1, so yoe stays within 0..399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Counts months from March, so January is 10, February is 11 and a leap day falls at the end of
  // the year.
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = int64_t(era) * 146097 + doe;
  // For 1601-01-01, y is 1600, era 4, yoe 0 and doy 306, hence 4 * 146097 + 306.
  constexpr int64_t k1601 = 584694;  // the same count for 1601-01-01
  return days - k1601;
}

// Reads the header, checks it, and reserves the buffer; the caller then
// fills header.pixelBytes bytes.
bool Begin(Bitmap& bitmap, const uint8_t* headerBytes, uint64_t bytesAfterHeader, RawBitmapHeader* header) {
  bitmap.PlaneBytes = 0;
  *header = DecodeRawBitmapHeader(headerBytes);
  // Validation must come first, so that the reserve sees only sizes within the limit and backed by
  // data that is present.
  return RawBitmapHeaderValid(*header, bytesAfterHeader) &&
         BitmapReserve(bitmap, header->width, header->height, false);
}

void Finish(Bitmap& bitmap, const RawBitmapHeader& header, uint64_t* saveTime) {
  BitmapSetPicture(bitmap, header.width, header.height, false);
  if (saveTime != nullptr) *saveTime = uint64_t(header.timeHigh) << 32 | header.timeLow;
}

}  // namespace

void EncodeRawBitmapHeader(const RawBitmapHeader& header, uint8_t out[kRawBitmapHeaderBytes]) {
  PutLe32(out + 0, uint32_t(header.width));
  PutLe32(out + 4, uint32_t(header.height));
  PutLe32(out + 8, header.pixelBytes);
  PutLe32(out + 12, header.timeLow);
  PutLe32(out + 16, header.timeHigh);
}

RawBitmapHeader DecodeRawBitmapHeader(const uint8_t in[kRawBitmapHeaderBytes]) {
  return RawBitmapHeader{int32_t(GetLe32(in + 0)), int32_t(GetLe32(in + 4)), GetLe32(in + 8), GetLe32(in + 12),
                         GetLe32(in + 16)};
}

bool RawBitmapHeaderValid(const RawBitmapHeader& header, uint64_t bytesAfterHeader) {
  if (header.width <= 0 || header.height <= 0 || header.width > kMaxBitmapSide || header.height > kMaxBitmapSide)
    return false;
  // The 64-bit product cannot wrap once the sides are bounded; 320 x 240 needs 153600 bytes. Extra
  // bytes after the pixels are accepted.
  const uint64_t expected = 2 * uint64_t(header.width) * uint64_t(header.height);
  return header.pixelBytes == expected && expected <= bytesAfterHeader;
}

uint64_t LocalFileTimeNow() { return FileTimeFromLocalTime(plat::GetLocalTime()); }

uint64_t FileTimeFromLocalTime(const plat::LocalTime& t) {
  const int64_t days = DaysSince1601(t.year, t.month, t.day);
  const int64_t seconds = days * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
  // Dates before 1601 become 0 instead of wrapping to a huge unsigned value.
  return seconds < 0 ? 0 : uint64_t(seconds) * 10000000u;
}

bool SaveRawBitmap(const Bitmap& bitmap, plat::U16View path) {
  if (!BitmapHasPixels(bitmap) || bitmap.PixelBytes == 0) return false;
  const uint64_t time = LocalFileTimeNow();
  const RawBitmapHeader header{bitmap.Width, bitmap.Height, uint32_t(2 * uint64_t(bitmap.Width) * bitmap.Height),
                               uint32_t(time), uint32_t(time >> 32)};
  uint8_t bytes[kRawBitmapHeaderBytes];
  EncodeRawBitmapHeader(header, bytes);
  plat::File file;
  if (!file.OpenTemporary(path)) return false;
  // The commit is reached only after both writes succeed.
  if (!file.Write(bytes, sizeof bytes) || !file.Write(bitmap.Pixels, header.pixelBytes)) return false;
  return file.CommitReplace();
}

bool LoadRawBitmap(Bitmap& bitmap, plat::U16View path, uint64_t* saveTime) {
  plat::File file;
  uint8_t bytes[kRawBitmapHeaderBytes];
  RawBitmapHeader header;
  // The order matters: Begin needs the header bytes and reserves the Pixels that the last read
  // fills. A size below 20 counts as 0 bytes after the header rather than wrapping.
  const bool ok = file.Open(path, plat::File::Mode::Read) && file.Read(bytes, sizeof bytes) == sizeof bytes &&
                  Begin(bitmap, bytes, uint64_t(std::max<int64_t>(file.Size(), 20) - 20), &header) &&
                  file.Read(bitmap.Pixels, header.pixelBytes) == header.pixelBytes;
  if (!ok) {
    // The buffer may already be partly overwritten, so the earlier size must not survive.
    Empty(bitmap);
    return false;
  }
  Finish(bitmap, header, saveTime);
  return true;
}

bool ReadRawBitmap(Bitmap& bitmap, const uint8_t* data, size_t size, uint64_t* saveTime) {
  RawBitmapHeader header;
  // The size test guards the subtraction below, which would wrap for short input.
  if (data == nullptr || size < kRawBitmapHeaderBytes ||
      !Begin(bitmap, data, size - kRawBitmapHeaderBytes, &header)) {
    Empty(bitmap);
    return false;
  }
  std::memcpy(bitmap.Pixels, data + kRawBitmapHeaderBytes, header.pixelBytes);
  Finish(bitmap, header, saveTime);
  return true;
}

int FuzzRawBitmap(const uint8_t* data, size_t size) {
  Bitmap bitmap;
  uint64_t time = 0;
  // Rejected input is fine; a successful read without pixels traps.
  if (ReadRawBitmap(bitmap, data, size, &time) && !BitmapHasPixels(bitmap)) __builtin_trap();
  return 0;
}

}  // namespace orvan
