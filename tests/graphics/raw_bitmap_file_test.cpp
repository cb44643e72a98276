/*
 * Bitmaps are saved to a file on a temporary device and loaded again, with the bytes on disk
 * checked in between. The format is a 20-byte header, holding width, height, pixel byte count and
 * the two halves of the save time, followed by the raw 16-bit pixels; a plane is not stored.
 * Header can build headers whose fields contradict each other, and the damaged cases use it to
 * show that a refused load leaves the Bitmap empty. The last test checks the time conversion
 * alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "orvan/graphics/raw_bitmap_file.h"
#include "screen_fixture.h"
#include "support/temp_device.h"

namespace orvan {
namespace {

// On the host this is card/Album/orvan3.tag inside the TempDevice, so a test can reach one file
// from both sides.
constexpr char16_t kPath[] = u"\\Storage Card\\Album\\orvan3.tag";

std::string Header(int32_t w, int32_t h, uint32_t n) {
  uint8_t bytes[kRawBitmapHeaderBytes];
  EncodeRawBitmapHeader({w, h, n, 0x11223344u, 0x01D00000u}, bytes);
  // The length is passed because the header contains zero bytes, which would end a C string early.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Reserving comes first, since the pixels and the plane are written into that memory. A failed
// ASSERT here leaves only this helper, not the test that called it.
void Fill(Bitmap& bitmap, int32_t w, int32_t h, bool plane) {
  ASSERT_TRUE(BitmapReserve(bitmap, w, h, plane));
  // 7919 is odd, so up to 65536 pixels all get different values and a misplaced one shows up in
  // the comparison.
  for (int32_t i = 0; i < w * h; ++i) bitmap.Pixels[i] = uint16_t(i * 7919 + 3);
  if (plane) std::memset(bitmap.Plane, 16, size_t(w) * h);
  BitmapSetPicture(bitmap, w, h, plane);
}

TEST(RawBitmapFile, LayoutOfA64x64Thumbnail) {
  test::TempDevice device;
  device.MakeFolder("card/Album");
  Bitmap bitmap;
  Fill(bitmap, 64, 64, true);
  const uint64_t before = LocalFileTimeNow();
  ASSERT_TRUE(SaveRawBitmap(bitmap, kPath));
  const uint64_t after = LocalFileTimeNow();
  const std::string file = device.Read("card/Album/orvan3.tag");
  // 20 + 64 * 64 * 2 = 8212, so the plane's 4096 bytes were not written.
  ASSERT_EQ(file.size(), 8212u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  const RawBitmapHeader header = DecodeRawBitmapHeader(bytes);
  EXPECT_EQ(header.width, 64);
  EXPECT_EQ(header.height, 64);
  EXPECT_EQ(header.pixelBytes, 8192u);
  // 8192 is 0x2000, stored lowest byte first.
  EXPECT_EQ(std::vector<uint8_t>(bytes + 8, bytes + 12), (std::vector<uint8_t>{0x00, 0x20, 0x00, 0x00}));
  const uint64_t saved = uint64_t(header.timeHigh) << 32 | header.timeLow;
  EXPECT_GE(saved, before);
  EXPECT_LE(saved, after);
  EXPECT_EQ(std::memcmp(bytes + 20, bitmap.Pixels, 8192), 0);
  // Nothing but the file is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device.cardHost() + "/Album"),
                          std::filesystem::directory_iterator()),
            1);

  // Read back: the same pixels, the save time, and no plane.
  Bitmap back;
  uint64_t time = 0;
  ASSERT_TRUE(LoadRawBitmap(back, kPath, &time));
  EXPECT_EQ(back.Width, 64);
  EXPECT_EQ(back.Height, 64);
  EXPECT_EQ(back.PixelBytes, 8192u);
  EXPECT_EQ(back.PlaneBytes, 0u);
  EXPECT_EQ(back.PixelCapacity, 8192u);  // an empty Bitmap allocates exactly the picture
  EXPECT_EQ(time, saved);
  EXPECT_EQ(std::memcmp(back.Pixels, bitmap.Pixels, 8192), 0);

  // Into a Bitmap that held a larger picture, the buffer is reused.
  Bitmap large;
  // Holds 200 * 100 * 2 = 40000 bytes of pixels, more than the 8192 to be loaded. Its plane must
  // no longer count after the load.
  Fill(large, 200, 100, true);
  uint16_t* buffer = large.Pixels;
  ASSERT_TRUE(LoadRawBitmap(large, kPath, &time));
  EXPECT_EQ(large.Pixels, buffer);
  EXPECT_EQ(large.Width, 64);
  EXPECT_EQ(large.PlaneBytes, 0u);
}

TEST(RawBitmapFile, SavingReplacesAndRefusesEmptyPictures) {
  test::TempDevice device;
  device.MakeFolder("card/Album");
  Bitmap bitmap;
  Fill(bitmap, 64, 64, false);
  ASSERT_TRUE(SaveRawBitmap(bitmap, kPath));
  Fill(bitmap, 2, 3, false);
  ASSERT_TRUE(SaveRawBitmap(bitmap, kPath));
  // The 2 x 3 picture needs 12 bytes; a longer file would mean that the tail of the earlier 8212
  // bytes had survived.
  EXPECT_EQ(device.Read("card/Album/orvan3.tag").size(), 20u + 12u);
  Bitmap empty;
  EXPECT_FALSE(SaveRawBitmap(empty, u"\\Storage Card\\Album\\empty.tag"));
  EXPECT_FALSE(SaveRawBitmap(bitmap, u"\\Storage Card\\No Such Folder\\orvan3.tag"));
  EXPECT_FALSE(std::filesystem::exists(device.cardHost() + "/Album/empty.tag"));
}

TEST(RawBitmapFile, DamagedFilesAreRefused) {
  test::TempDevice device;
  device.MakeFolder("card/Album");
  const std::string pixels(8192, '\x5A');
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Some counts are chosen to agree with bad sides. Zero width goes with 2 * 0 * 64 = 0, so the
  // side itself must be refused. 2 * 65536 * 32768 is 2^32, which is 0 in 32 bits and would match
  // the header's count unless it is worked out in wider arithmetic.
  const Case cases[] = {
      {"empty", ""},
      {"short header", Header(64, 64, 8192).substr(0, 12)},
      {"cut after 100 pixel bytes", Header(64, 64, 8192) + pixels.substr(0, 100)},
      {"zero width", Header(0, 64, 0) + pixels},
      {"negative height", Header(64, -64, 8192) + pixels},
      {"count not 2 x w x h", Header(64, 64, 4096) + pixels},
      {"count past the file", Header(64, 64, 8192) + pixels.substr(0, 8190)},
      {"huge sides", Header(100000, 100000, 0) + pixels},
      {"sides whose count wraps 32 bits", Header(65536, 32768, 0) + pixels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.Write("card/Album/orvan3.tag", c.bytes);
    Bitmap bitmap;
    // Starts with a picture and a plane, so the zeros below come from the refused load and not
    // from a new Bitmap.
    Fill(bitmap, 10, 10, true);
    uint64_t time = 42;
    EXPECT_FALSE(LoadRawBitmap(bitmap, kPath, &time));
    EXPECT_EQ(bitmap.Width, 0);
    EXPECT_EQ(bitmap.Height, 0);
    EXPECT_EQ(bitmap.PixelBytes, 0u);
    EXPECT_EQ(bitmap.PlaneBytes, 0u);
    // The same bytes go to the in-memory reader, which has to refuse them without help from the
    // file layer.
    EXPECT_FALSE(ReadRawBitmap(bitmap, reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &time));
    EXPECT_EQ(bitmap.Width, 0);
  }
  Bitmap bitmap;
  uint64_t time = 0;
  EXPECT_FALSE(LoadRawBitmap(bitmap, u"\\Storage Card\\Album\\missing.tag", &time));
  // Extra bytes after the pixels are not part of the picture but do no harm.
  device.Write("card/Album/orvan3.tag", Header(64, 64, 8192) + pixels + "tail");
  EXPECT_TRUE(LoadRawBitmap(bitmap, kPath, &time));
  // The high half 0x01D00000 and the low half 0x11223344 set by Header, joined into 64 bits.
  EXPECT_EQ(time, 0x01D0000011223344u);
}

TEST(RawBitmapFile, FileTimesCountFrom1601) {
  EXPECT_EQ(FileTimeFromLocalTime({1601, 1, 1, 0, 0, 0, 1}), 0u);
  // 1601 to 1970 is 134774 days, or 11644473600 seconds, counted in units of 100 ns.
  EXPECT_EQ(FileTimeFromLocalTime({1970, 1, 1, 0, 0, 0, 4}), 116444736000000000u);
  // 951868800 is midnight on 1 March 2000 in seconds from 1970, just after the leap day of a
  // century year; 12:30:15 adds 45015.
  EXPECT_EQ(FileTimeFromLocalTime({2000, 3, 1, 12, 30, 15, 3}),
            116444736000000000u + uint64_t{951868800u + 12 * 3600 + 30 * 60 + 15} * 10000000u);
}

}  // namespace
}  // namespace orvan
