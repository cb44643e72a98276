/*
 * Tests how picture files become screen bitmaps, from the choice of size to the decoded pixels.
 * The size rules are checked alone on plain numbers; the fixture then writes encoded pictures to a
 * temporary device, loads them through LoadPicture with an open Screen, and compares size, pixels
 * and alpha plane. Further tests cover damaged files, the back buffer snapshot, decoding on
 * several threads, and the imaging factory, whose state outlives a single call and so has to be
 * reset around its test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>

#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/picture_factory.h"
#include "screen_fixture.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

namespace orvan {
namespace {

using Path = PictureSize::Path;

TEST(PictureFit, SizesByFitModeAndBox) {
  struct Case {
    uint32_t w0, h0;
    int fit;
    int32_t boxW, boxH;
    uint64_t w, h;
    Path path;
  };
  // Expected sides are rounded to the nearest pixel: 201x100 in a 100 box has height 100 * 100 /
  // 201 = 49.75, so 50, and 90x260 brought to height 100 has width 34.6, so 35.
  const Case cases[] = {
      {600, 400, 2, 100, 100, 150, 100, Path::Thumbnail},  // the shorter side becomes 100
      {400, 600, 2, 100, 100, 100, 150, Path::Thumbnail},
      {100, 80, 2, 100, 100, 100, 80, Path::Natural},  // not larger than the box both ways
      {1000, 1000, 2, 200, 100, 200, 200, Path::Thumbnail},  // wide box: height := the longer side
      {1000, 1000, 2, 100, 200, 200, 200, Path::Thumbnail},
      {100, 80, 4, 120, 120, 120, 96, Path::Scaled},  // small pictures are enlarged
      {201, 100, 4, 100, 100, 100, 50, Path::Scaled},
      {100, 80, 0, 10, 10, 100, 80, Path::Natural},
      {1000, 500, 1, 200, 100, 200, 100, Path::Scaled},
      {1000, 506, 1, 200, 100, 200, 100, Path::Scaled},  // 101 snaps to the shorter side
      {1000, 495, 1, 200, 100, 200, 100, Path::Scaled},  // 99 snaps too
      {1000, 480, 1, 200, 100, 200, 96, Path::Scaled},
      {500, 1000, 1, 100, 200, 100, 200, Path::Scaled},  // tall box: height := the longer side
      {1000, 500, 7, 200, 100, 200, 100, Path::Scaled},  // unknown modes act as 1
      {300, 200, 3, 250, 100, 150, 100, Path::Scaled},
      {80, 60, 3, 250, 100, 80, 60, Path::Natural},  // inside the shorter side already
      {90, 260, 3, 250, 100, 35, 100, Path::Scaled},
      {640, 480, 4, -5, 100, 0, 0, Path::Scaled},  // a box past 32 bits gives nothing to decode
      {8000, 1, 4, 100, 100, 100, 0, Path::Scaled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w0 << "x" << c.h0 << " fit " << c.fit << " box " << c.boxW << "x"
                                    << c.boxH);
    // The box is passed as unsigned, so the -5 in the table arrives as 4294967291.
    const PictureSize size = ChoosePictureSize(c.w0, c.h0, c.fit, uint32_t(c.boxW), uint32_t(c.boxH));
    EXPECT_EQ(size.width, c.w);
    EXPECT_EQ(size.height, c.h);
    EXPECT_EQ(size.path, c.path);
  }
  // The match ignores case and needs the dot, and it looks only at the end of the name, so
  // "cover.png.jpg" is no PNG name.
  EXPECT_TRUE(HasPngExtension(u"\\gfx\\Back.PNG"));
  EXPECT_TRUE(HasPngExtension(u".pNg"));
  EXPECT_FALSE(HasPngExtension(u"png"));
  EXPECT_FALSE(HasPngExtension(u"cover.png.jpg"));
}

// Gives each test an open 240x320 screen and a temporary device for its files. A test that needs
// another screen calls TearDown, changes spec_ and opens again; the framework's own TearDown then
// closes that second screen.
class PictureDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    // If this assertion fails, GoogleTest skips the test body but still runs TearDown.
    ASSERT_TRUE(testing::OpenTestScreen(screen_, spec_));
  }
  void TearDown() override {
    ScreenClose(screen_);
    ScreenDestroy(screen_);
  }
  // Writes bytes to the storage card and returns the device path.
  std::u16string Put(const std::string& name, const fixture::Bytes& bytes) {
    device_.Write("card/" + name, fixture::AsString(bytes));
    return u"\\Storage Card\\" + plat::FromUtf8(name);
  }

  test::TempDevice device_;
  testing::ScreenSpec spec_{.width = 240, .height = 320};
  Screen screen_;
};

// The file name decides whether a plane is kept, while the content decides which decoder runs. One
// bitmap serves all the loads, so each must also replace what the one before it left.
TEST_F(PictureDecode, AlphaPlaneOnlyForPngNames) {
  const fixture::Bytes rgba = fixture::PatternRgba(32, 16, true);  // left half transparent
  const fixture::Bytes png = fixture::EncodePng(rgba, 32, 16);
  Bitmap bitmap;
  for (const char* name : {"skin.png", "SKIN.PNG"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(LoadPicture(bitmap, screen_, Put(name, png).c_str(), kFitNatural, 0, 0));
    EXPECT_EQ(bitmap.Width, 32);
    EXPECT_EQ(bitmap.Height, 16);
    ASSERT_EQ(bitmap.PlaneBytes, 32u * 16u);
    // Plane values use the blend scale of 0 to 32, not the 0 to 255 of the file, so opaque is 32.
    EXPECT_EQ(std::set<uint8_t>(bitmap.Plane, bitmap.Plane + 32 * 16), (std::set<uint8_t>{0, 32}));
    EXPECT_EQ(bitmap.Plane[0], 0);
    EXPECT_EQ(bitmap.Plane[31], 32);
    // Pixel (20, 5) lies in the opaque right half, so its colour must arrive unblended. Its four
    // bytes start at (5 * 32 + 20) * 4 = 720.
    const uint8_t* p = &rgba[(5 * 32 + 20) * 4];
    EXPECT_EQ(bitmap.Pixels[5 * 32 + 20], MakeColor(kRgb565, p[0], p[1], p[2]));
  }
  // The same bytes under a JPEG name: decoded by content, without a plane,
  // the transparent half drawn onto black.
  ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("cover.jpg", png).c_str(), kFitNatural, 0, 0));
  // The bitmap still held the 512-byte plane of the PNG load, so this also shows that the old
  // plane is dropped.
  EXPECT_EQ(bitmap.PlaneBytes, 0u);
  EXPECT_EQ(bitmap.Pixels[0], 0);
  const uint8_t* p = &rgba[(5 * 32 + 20) * 4];
  EXPECT_EQ(bitmap.Pixels[5 * 32 + 20], MakeColor(kRgb565, p[0], p[1], p[2]));
  // A JPEG never gets a plane, whatever its name.
  ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("photo.png", fixture::EncodeJpeg(rgba, 32, 16)).c_str(), kFitNatural,
                          0, 0));
  EXPECT_EQ(bitmap.PlaneBytes, 0u);
}

TEST_F(PictureDecode, FitModesGiveTheirSizes) {
  const fixture::Bytes wide = fixture::EncodeJpeg(fixture::PatternRgba(600, 400, false), 600, 400);
  const fixture::Bytes tall = fixture::EncodePng(fixture::PatternRgba(400, 600, true), 400, 600);
  Bitmap bitmap;
  struct Case {
    const char* name;
    const fixture::Bytes* bytes;
    int fit;
    int32_t boxW, boxH, w, h;
    bool plane;
  };
  // The sides follow from the source's 3:2 shape: 600x400 inside 162x162 gives 162 * 400 / 600 =
  // 108. With kFitLongSide the 300x100 box gives 300x200, so the box's shorter side is no limit
  // there. The 1000x1000 box leaves 400x600 as it is, because kFitShrink does not enlarge.
  const Case cases[] = {
      {"wide.jpg", &wide, kFitThumbnail, 100, 100, 150, 100, false},
      {"tall.png", &tall, kFitThumbnail, 100, 100, 100, 150, true},
      {"wide.jpg", &wide, kFitInside, 162, 162, 162, 108, false},
      {"tall.png", &tall, kFitInside, 45, 45, 30, 45, true},
      {"wide.jpg", &wide, kFitLongSide, 300, 100, 300, 200, false},
      {"tall.png", &tall, kFitShrink, 1000, 1000, 400, 600, true},
      {"wide.jpg", &wide, kFitInside, 0, 0, 240, 160, false},  // the box is the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " fit " << c.fit << " box " << c.boxW << "x" << c.boxH);
    ASSERT_TRUE(LoadPicture(bitmap, screen_, Put(c.name, *c.bytes).c_str(), c.fit, c.boxW, c.boxH));
    EXPECT_EQ(bitmap.Width, c.w);
    EXPECT_EQ(bitmap.Height, c.h);
    // A pixel takes two bytes and a plane entry one, so 150x100 means 30000 pixel bytes and, for a
    // PNG, 15000 plane bytes.
    EXPECT_EQ(bitmap.PixelBytes, uint32_t(2 * c.w * c.h));
    EXPECT_EQ(bitmap.PlaneBytes, c.plane ? uint32_t(c.w * c.h) : 0u);
  }
}

TEST_F(PictureDecode, TurnedDisplayTurnsTheDefaultBox) {
  // SetUp has already opened an upright screen, which must be closed before the turned one opens
  // in the same object.
  TearDown();
  spec_.orientation = kRotation90;
  ASSERT_TRUE(testing::OpenTestScreen(screen_, spec_));
  Bitmap bitmap;
  const fixture::Bytes wide = fixture::EncodeJpeg(fixture::PatternRgba(600, 400, false), 600, 400);
  ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("wide.jpg", wide).c_str(), kFitInside, 0, 0));
  // The box is the screen as the user holds it, 320 x 240.
  EXPECT_EQ(bitmap.Width, 320);
  // Width is the limit: 320 * 400 / 600 = 213.3, rounded to 213. An unturned 240x320 box would
  // give 240x160.
  EXPECT_EQ(bitmap.Height, 213);
}

// White is 0x7FFF in 555 but 0xFFFF in 565, so one pixel shows which packing was used. The PNG
// loads at its own size and the JPEG is enlarged from 4x4 to 8x8, so both the natural and the
// scaled path are covered.
TEST_F(PictureDecode, Rgb555ScreenPacksFiveBitGreen) {
  TearDown();
  spec_.rawFormat = 2;
  ASSERT_TRUE(testing::OpenTestScreen(screen_, spec_));
  fixture::Bytes white(4 * 4 * 4, 255);
  Bitmap bitmap;
  ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("white.png", fixture::EncodePng(white, 4, 4)).c_str(), 0, 0, 0));
  EXPECT_EQ(bitmap.Pixels[0], 0x7FFF);
  ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("white.jpg", fixture::EncodeJpeg(white, 4, 4)).c_str(), 4, 8, 8));
  EXPECT_EQ(bitmap.Pixels[0], 0x7FFF);
}

TEST_F(PictureDecode, BadFilesFailAndLeaveTheBitmapEmpty) {
  const fixture::Bytes png = fixture::EncodePng(fixture::PatternRgba(64, 64, true), 64, 64);
  const fixture::Bytes jpeg = fixture::EncodeJpeg(fixture::PatternRgba(64, 64, false), 64, 64);
  fixture::Bytes corrupt = png;
  // PNG guards each chunk with a CRC, so one changed byte is enough to make the file invalid.
  corrupt[corrupt.size() / 2] ^= 0x5A;  // inside the image data: its checksum fails
  struct Case {
    const char* name;
    fixture::Bytes bytes;
  };
  // These fail in different ways: broken or cut data, a zero side, sizes too large to decode, and
  // content that is no picture. 50000x50000 is 2.5 billion pixels, more than a signed 32-bit count
  // holds, while 8192x8192 fits easily and must still be refused.
  const Case cases[] = {
      {"corrupt.png", corrupt},
      {"cut.png", fixture::Bytes(png.begin(), png.begin() + png.size() / 2)},
      {"cut.jpg", fixture::Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
      {"zero.png", fixture::PngHeaderOnly(0, 64)},
      {"zero.jpg", fixture::JpegHeaderOnly(64, 0)},
      {"huge.png", fixture::PngHeaderOnly(50000, 50000)},
      {"huge.jpg", fixture::JpegHeaderOnly(65000, 65000)},
      {"capped.png", fixture::PngHeaderOnly(8192, 8192)},
      {"text.jpg", fixture::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}},
      {"empty.png", {}},
  };
  Bitmap bitmap;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Put(c.name, c.bytes);
    for (int fit : {kFitNatural, kFitThumbnail, kFitInside}) {
      // A good picture is loaded before each bad one, so the bitmap has a size and a plane to
      // lose. Without it, the zeros left by the previous failure would satisfy the checks below.
      ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("good.png", png).c_str(), kFitNatural, 0, 0));
      EXPECT_FALSE(LoadPicture(bitmap, screen_, path.c_str(), fit, 45, 45));
      EXPECT_EQ(bitmap.Width, 0);
      EXPECT_EQ(bitmap.Height, 0);
      EXPECT_EQ(bitmap.PlaneBytes, 0u);
    }
  }
  EXPECT_FALSE(LoadPicture(bitmap, screen_, u"\\Storage Card\\missing.jpg", kFitNatural, 0, 0));
  // An empty path is a failed load, unlike a null path, which asks for a snapshot of the back
  // buffer.
  EXPECT_FALSE(LoadPicture(bitmap, screen_, u"", kFitNatural, 0, 0));
  // A size the fit makes zero is refused, not decoded.
  fixture::Bytes line(8000 * 1 * 4, 200);
  // Fitting 8000x1 into 100x100 makes the height 100 / 8000 = 0.0125, which rounds to 0.
  EXPECT_FALSE(LoadPicture(bitmap, screen_, Put("line.png", fixture::EncodePng(line, 8000, 1)).c_str(), kFitInside,
                           100, 100));
}

TEST_F(PictureDecode, SnapshotCopiesTheBackBuffer) {
  // The unsigned product wraps modulo 2^32, which is well defined, and gives neighbouring pixels
  // unrelated values, so a shifted or partial copy fails the comparison.
  for (uint32_t i = 0; i < screen_.PixelCount; ++i) screen_.BackBuffer[i] = uint16_t(i * 2654435761u >> 7);
  Bitmap bitmap;
  // A plane left from an earlier picture must not come along.
  ASSERT_TRUE(LoadPicture(bitmap, screen_, Put("a.png", fixture::EncodePng(fixture::PatternRgba(300, 300, true),
                                                                             300, 300))
                                               .c_str(),
                          kFitNatural, 0, 0));
  ASSERT_GT(bitmap.PlaneBytes, 0u);
  // A null path takes the picture from the screen's back buffer instead of a file, at the screen's
  // size.
  ASSERT_TRUE(LoadPicture(bitmap, screen_, nullptr, kFitNatural, 0, 0));
  EXPECT_EQ(bitmap.Width, 240);
  EXPECT_EQ(bitmap.Height, 320);
  EXPECT_EQ(bitmap.PixelBytes, screen_.ByteCount);
  EXPECT_EQ(bitmap.PlaneBytes, 0u);
  EXPECT_EQ(std::memcmp(bitmap.Pixels, screen_.BackBuffer, screen_.ByteCount), 0);
}

// Three threads load through the same Screen at once, each into a Bitmap of its own, and compare
// with results decoded beforehand on the main thread. The wanted bitmaps are only read while the
// workers run, so they need no lock.
TEST_F(PictureDecode, WorkersDecodeAtOnce) {
  const std::u16string jpeg = Put("c.jpg", fixture::EncodeJpeg(fixture::PatternRgba(500, 400, false), 500, 400));
  const std::u16string png = Put("c.png", fixture::EncodePng(fixture::PatternRgba(400, 300, true), 400, 300));
  Bitmap wantJpeg, wantPng;
  ASSERT_TRUE(LoadPicture(wantJpeg, screen_, jpeg.c_str(), kFitThumbnail, 45, 45));
  ASSERT_TRUE(LoadPicture(wantPng, screen_, png.c_str(), kFitInside, 162, 162));
  // Each worker writes only its own element, so the counts need no lock; they are read after the
  // joins.
  std::vector<int> mismatches(3, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t)
    workers.emplace_back([&, t] {
      Bitmap bitmap;
      for (int round = 0; round < 6; ++round) {
        // Neighbouring workers start on different formats and swap every round: in round 0 workers
        // 0 and 2 take the JPEG and worker 1 the PNG. Each worker's bitmap thus changes size and
        // gains or loses its plane between rounds.
        const bool useJpeg = (t + round) % 2 == 0;
        const Bitmap& want = useJpeg ? wantJpeg : wantPng;
        if (!LoadPicture(bitmap, screen_, (useJpeg ? jpeg : png).c_str(), useJpeg ? kFitThumbnail : kFitInside,
                         useJpeg ? 45 : 162, useJpeg ? 45 : 162) ||
            bitmap.Width != want.Width || bitmap.Height != want.Height ||
            std::memcmp(bitmap.Pixels, want.Pixels, want.PixelBytes) != 0)
          ++mismatches[t];
      }
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(mismatches, std::vector<int>(3, 0));
}

// The first request's outcome is kept, even when it is a failure, until the factory is reset. The
// test goes through the failing case first, then resets and checks that one factory is shared by
// later callers and by the Screen.
TEST(PictureFactory, MadeOnceAndNeverRetriedAfterAFailure) {
  // Earlier tests in the same process may already have made a factory, which would hide the
  // failure wanted here.
  ResetImagingFactoryForTest();
  plat::SetImagingUnavailable(true);
  EXPECT_EQ(GetImagingFactory(), nullptr);
  ASSERT_NE(ImagingFactorySingleton(), nullptr);  // the slot is kept, holding none
  // Imaging works again from here on, so the null result below can only come from the remembered
  // failure.
  plat::SetImagingUnavailable(false);
  EXPECT_EQ(GetImagingFactory(), nullptr);  // not asked again
  // Without a factory the Screen does not open, so nothing decodes without one.
  Screen screen;
  EXPECT_FALSE(testing::OpenTestScreen(screen, {}));
  ScreenClose(screen);
  ScreenDestroy(screen);
  Bitmap bitmap;
  // The screen has been closed and destroyed, so the load must fail without a factory, whatever
  // the path.
  EXPECT_FALSE(LoadPictureFile(bitmap, screen, u"\\anything.png", kFitNatural, 0, 0));

  // Clears the remembered failure; without this the null result would last into the checks below
  // and any later test in the process.
  ResetImagingFactoryForTest();
  PictureFactory* factory = GetImagingFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(GetImagingFactory(), factory);
  ASSERT_TRUE(testing::OpenTestScreen(screen, {}));
  EXPECT_EQ(screen.ImagingFactory, factory);
  ScreenClose(screen);
  ScreenDestroy(screen);
}

}  // namespace
}  // namespace orvan
