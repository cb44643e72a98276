/*
 * Feeds PNG and JPEG pictures through the two stages of plat's image code and compares the pixels
 * with ones worked out here. Encoded bytes come from the fixture encoders, opening reads the
 * header into an Image, and decoding fills RgbaPixels at the asked size. PNG results must match
 * byte for byte, while JPEG results only have to stay under a mean difference. Refusals are
 * checked stage by stage, since a file can open on a sound header and still fail when its pixels
 * are decoded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/imaging/image.h"
#include "platform/imaging/resample.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

namespace {

using fixture::Bytes;
using plat::Image;
using plat::ImageFormat;
using plat::RgbaPixels;

// Uses EXPECT because ASSERT needs a void function, so a failed open is recorded and the Image
// goes back to the caller anyway. Some callers pass a temporary and decode later, so the Image
// must not depend on the caller's bytes staying alive.
Image Open(const Bytes& bytes) {
  Image image;
  EXPECT_TRUE(plat::OpenImageMemory(bytes.data(), bytes.size(), &image));
  return image;
}

RgbaPixels Decode(const Bytes& bytes, uint32_t w, uint32_t h) {
  RgbaPixels out;
  EXPECT_TRUE(plat::DecodeImage(Open(bytes), w, h, &out));
  return out;
}

// Averages the absolute difference over all bytes, alpha included. A size mismatch or an empty
// buffer gives 1e9, which fails the EXPECT_LT limits instead of dividing by zero.
double MeanDifference(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}

// Four colours, so every palette depth down to 2 bits can hold them.
Bytes FourColours(uint32_t w, uint32_t h) {
  static const uint8_t colours[4][4] = {{0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 128}, {10, 20, 250, 255}};
  Bytes rgba(size_t{w} * h * 4);
  // Colours run three pixels wide and shift by one colour each row. With w = 37, i = 40 is column
  // 3 of row 1, so 3 / 3 + 1 = 2 picks the half-transparent green.
  for (uint32_t i = 0; i < w * h; ++i)
    for (int c = 0; c < 4; ++c) rgba[i * 4 + c] = colours[(i % w / 3 + i / w) % 4][c];
  return rgba;
}

// What the decoder must give back for each PNG layout, from the same RGBA.
Bytes Expected(const Bytes& rgba, const fixture::PngOptions& options) {
  using Kind = fixture::PngOptions::Kind;
  Bytes out = rgba;
  for (size_t i = 0; i < out.size(); i += 4) {
    // Grey layouts carry the green channel, so {10, 20, 250} has to come back as {20, 20, 20}.
    if (options.kind == Kind::Grey || options.kind == Kind::GreyAlpha) out[i] = out[i + 2] = out[i + 1];
    // A layout without alpha loses it: the transparent black entry comes back as opaque black.
    if (options.kind == Kind::Rgb || options.kind == Kind::Grey) out[i + 3] = 255;
    if (options.kind == Kind::Palette && !options.paletteAlpha) out[i + 3] = 255;
  }
  return out;
}

TEST(Imaging, PngLayoutsDecodeToTheSameStraightRgba) {
  using Kind = fixture::PngOptions::Kind;
  struct Case {
    const char* name;
    fixture::PngOptions options;
    bool alpha;
  };
  const Case cases[] = {
      {"rgba8", {Kind::Rgba, 8, false, false}, true},
      {"rgba16", {Kind::Rgba, 16, false, false}, true},
      {"rgb8", {Kind::Rgb, 8, false, false}, false},
      {"rgb16 interlaced", {Kind::Rgb, 16, true, false}, false},
      {"grey8", {Kind::Grey, 8, false, false}, false},
      {"grey16", {Kind::Grey, 16, false, false}, false},
      {"grey+alpha", {Kind::GreyAlpha, 8, false, false}, true},
      {"palette8", {Kind::Palette, 8, false, false}, false},
      {"palette2 tRNS", {Kind::Palette, 2, false, true}, true},
      {"palette4 tRNS interlaced", {Kind::Palette, 4, true, true}, true},
      {"rgba8 interlaced", {Kind::Rgba, 8, true, false}, true},
  };
  const uint32_t w = 37, h = 23;  // odd sizes exercise the interlace passes
  const Bytes rgba = FourColours(w, h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes png = fixture::EncodePng(rgba, w, h, c.options);
    const Image image = Open(png);
    EXPECT_EQ(image.info.format, ImageFormat::Png);
    EXPECT_EQ(image.info.width, w);
    EXPECT_EQ(image.info.height, h);
    EXPECT_EQ(image.info.hasAlpha, c.alpha);
    EXPECT_EQ((image.info.pixelFormat & plat::kPixelFormatAlpha) != 0, c.alpha);
    RgbaPixels out;
    ASSERT_TRUE(plat::DecodeImage(image, w, h, &out));
    // Exact equality holds for the 16-bit layouts too, so bringing samples down to 8 bits must
    // return the source byte. Straight alpha matters here: green 255 at alpha 128 would read about
    // 128 if it were left premultiplied.
    EXPECT_EQ(out.bytes, Expected(rgba, c.options));
  }
}

TEST(Imaging, JpegKindsDecodeCloseToTheSource) {
  using Kind = fixture::JpegOptions::Kind;
  const uint32_t w = 64, h = 48;
  const Bytes rgba = fixture::PatternRgba(w, h, false);
  Bytes grey = rgba;
  for (size_t i = 0; i < grey.size(); i += 4) grey[i] = grey[i + 2] = grey[i + 1];
  struct Case {
    const char* name;
    fixture::JpegOptions options;
    const Bytes* expected;
  };
  const Case cases[] = {
      {"baseline", {Kind::Rgb, 95, false}, &rgba},
      {"progressive", {Kind::Rgb, 95, true}, &rgba},
      {"grey", {Kind::Grey, 95, false}, &grey},
      {"cmyk", {Kind::Cmyk, 95, false}, &rgba},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes jpeg = fixture::EncodeJpeg(rgba, w, h, c.options);
    const Image image = Open(jpeg);
    EXPECT_EQ(image.info.format, ImageFormat::Jpeg);
    EXPECT_FALSE(image.info.hasAlpha);
    RgbaPixels out;
    ASSERT_TRUE(plat::DecodeImage(image, w, h, &out));
    // Chroma subsampling blurs the pattern's sharp blue squares a little.
    EXPECT_LT(MeanDifference(out.bytes, *c.expected), 8.0);
  }
}

TEST(Imaging, DecodesAtExactlyTheAskedSizeByAveraging) {
  const uint32_t w = 400, h = 300;
  const Bytes rgba = fixture::PatternRgba(w, h, false);
  // The reference: a full-size decode averaged down.
  RgbaPixels full{w, h, rgba};
  // The sizes cover a changed aspect ratio, an even quarter (400 / 4 = 100, 300 / 4 = 75), a
  // shrink in width alone, and 800 x 3, which doubles the width while cutting the height to a
  // hundredth.
  for (auto [tw, th] : {std::pair{45u, 45u}, {162u, 162u}, {100u, 75u}, {7u, 300u}, {800u, 3u}}) {
    SCOPED_TRACE(testing::Message() << tw << "x" << th);
    RgbaPixels expected;
    ASSERT_TRUE(plat::imaging::ResampleRgba(full, tw, th, &expected));
    const RgbaPixels fromPng = Decode(fixture::EncodePng(rgba, w, h), tw, th);
    EXPECT_EQ(fromPng.width, tw);
    EXPECT_EQ(fromPng.height, th);
    // PNG must equal resampling the full picture exactly. This shows only that the two agree; the
    // averaging itself is checked against worked numbers in AveragingWeighsColourByAlpha.
    EXPECT_EQ(fromPng.bytes, expected.bytes);
    const RgbaPixels fromJpeg = Decode(fixture::EncodeJpeg(rgba, w, h, {.quality = 95}), tw, th);
    EXPECT_EQ(fromJpeg.width, tw);
    EXPECT_EQ(fromJpeg.height, th);
    // The scaled DCT is not the same filter, but the picture is the same.
    EXPECT_LT(MeanDifference(fromJpeg.bytes, expected.bytes), 6.0);
  }
}

TEST(Imaging, AveragingWeighsColourByAlpha) {
  // Transparent red beside opaque blue: the mean is blue at half alpha, with
  // no red bleeding in.
  RgbaPixels two{2, 1, {255, 0, 0, 0, 0, 0, 255, 255}};
  RgbaPixels one;
  ASSERT_TRUE(plat::imaging::ResampleRgba(two, 1, 1, &one));
  // Alpha is (0 + 255) / 2 = 127.5, rounded up to 128. Red has weight 0 and blue weight 255, so
  // blue stays at 255 rather than halving.
  EXPECT_EQ(one.bytes, (Bytes{0, 0, 255, 128}));

  // 4 x 1 grey ramp to 2 x 1: pairs averaged.
  RgbaPixels ramp{4, 1, {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 250, 250, 250, 255}};
  ASSERT_TRUE(plat::imaging::ResampleRgba(ramp, 2, 1, &one));
  // (0 + 100) / 2 = 50 and (200 + 250) / 2 = 225. The same output object is used again, so each
  // call has to replace the old size and bytes.
  EXPECT_EQ(one.bytes, (Bytes{50, 50, 50, 255, 225, 225, 225, 255}));

  // Enlarging keeps the corner pixels and stays inside their range.
  ASSERT_TRUE(plat::imaging::ResampleRgba(ramp, 9, 2, &one));
  EXPECT_EQ(one.bytes[0], 0);
  EXPECT_EQ(one.bytes[8 * 4], 250);
  for (size_t i = 3; i < one.bytes.size(); i += 4) EXPECT_EQ(one.bytes[i], 255);
}

TEST(Imaging, OpensByContentNotByName) {
  test::TempDevice device;
  const Bytes rgba = fixture::PatternRgba(20, 10, true);
  device.Write("card/cover.jpg", fixture::AsString(fixture::EncodePng(rgba, 20, 10)));
  device.Write("card/cover.png", fixture::AsString(fixture::EncodeJpeg(rgba, 20, 10)));
  device.Write("card/notes.png", "hello");
  Image image;
  ASSERT_TRUE(plat::OpenImageFile(u"\\Storage Card\\cover.jpg", &image));
  EXPECT_EQ(image.info.format, ImageFormat::Png);
  // The file was written as cover.png, so path lookup has to ignore case.
  ASSERT_TRUE(plat::OpenImageFile(u"\\Storage Card\\COVER.PNG", &image));
  EXPECT_EQ(image.info.format, ImageFormat::Jpeg);
  EXPECT_FALSE(plat::OpenImageFile(u"\\Storage Card\\notes.png", &image));
  EXPECT_FALSE(plat::OpenImageFile(u"\\Storage Card\\missing.png", &image));
  EXPECT_FALSE(plat::OpenImageFile(u"\\Storage Card", &image));
}

TEST(Imaging, DamagedAndHostileFilesFailCleanly) {
  const Bytes rgba = fixture::PatternRgba(64, 64, true);
  const Bytes png = fixture::EncodePng(rgba, 64, 64);
  const Bytes jpeg = fixture::EncodeJpeg(rgba, 64, 64);
  Bytes pngCorrupt = png;
  pngCorrupt[pngCorrupt.size() / 2] ^= 0x55;  // inside the image data: its CRC no longer holds
  Bytes jpegCorrupt = jpeg;
  // The marker FF C0 is followed by two length bytes, which puts the sample precision four bytes
  // from its start. The search begins after the two-byte SOI, and i + 4 stays within the buffer.
  for (size_t i = 2; i + 4 < jpegCorrupt.size(); ++i)
    if (jpegCorrupt[i] == 0xFF && jpegCorrupt[i + 1] == 0xC0) jpegCorrupt[i + 4] = 7;  // 7-bit samples
  struct Case {
    const char* name;
    Bytes bytes;
    bool opens;  // the header alone may be fine; the pixels are not
  };
  // A side of 8192 passes the header check, 0 and 8193 do not. A file cut in its data, or one with
  // a header and no data, therefore opens and fails only in DecodeImage.
  const Case cases[] = {
      {"empty", {}, false},
      {"text", Bytes{'P', 'N', 'G', '?'}, false},
      {"png signature only", Bytes(png.begin(), png.begin() + 8), false},
      {"png cut in the data", Bytes(png.begin(), png.begin() + png.size() / 2), true},
      {"png corrupt data", pngCorrupt, true},
      {"png zero width", fixture::PngHeaderOnly(0, 10), false},
      {"png zero height", fixture::PngHeaderOnly(10, 0), false},
      {"png huge", fixture::PngHeaderOnly(100000, 100000), false},
      {"png just past the cap", fixture::PngHeaderOnly(8193, 1), false},
      {"png at the cap, no data", fixture::PngHeaderOnly(8192, 8192), true},
      {"jpeg soi only", Bytes{0xFF, 0xD8, 0xFF}, false},
      {"jpeg cut in the data", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3), true},
      {"jpeg impossible precision", jpegCorrupt, false},
      {"jpeg zero width", fixture::JpegHeaderOnly(0, 16), false},
      {"jpeg huge", fixture::JpegHeaderOnly(60000, 60000), false},
      {"jpeg at the cap, no data", fixture::JpegHeaderOnly(8192, 8192), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    ASSERT_EQ(plat::OpenImageMemory(c.bytes.data(), c.bytes.size(), &image), c.opens);
    if (!c.opens) continue;
    // Decoding has to fail both at the picture's own size and when scaled to 45 x 45.
    for (auto [w, h] : {std::pair{image.info.width, image.info.height}, {45u, 45u}}) {
      RgbaPixels out;
      EXPECT_FALSE(plat::DecodeImage(image, w, h, &out));
      // A failed decode leaves no partly filled picture behind.
      EXPECT_EQ(out.width, 0u);
      EXPECT_TRUE(out.bytes.empty());
    }
  }
}

TEST(Imaging, RefusesTargetSizesOutsideTheCaps) {
  const Image image = Open(fixture::EncodePng(fixture::PatternRgba(8, 8, false), 8, 8));
  RgbaPixels out;
  EXPECT_FALSE(plat::DecodeImage(image, 0, 8, &out));
  EXPECT_FALSE(plat::DecodeImage(image, 8, 8193, &out));
  Image thumbnail;
  EXPECT_FALSE(plat::ImageThumbnail(image, 0, 0, &thumbnail));
  ASSERT_TRUE(plat::ImageThumbnail(image, 4, 2, &thumbnail));
  EXPECT_EQ(thumbnail.info.width, 4u);
  EXPECT_EQ(thumbnail.info.height, 2u);
  EXPECT_TRUE(plat::DecodeImage(thumbnail, 4, 2, &out));
}

TEST(Imaging, ThreadsDecodeAtOnce) {
  const Bytes rgba = fixture::PatternRgba(300, 200, true);
  const Bytes png = fixture::EncodePng(rgba, 300, 200);
  const Bytes jpeg = fixture::EncodeJpeg(rgba, 300, 200, {.progressive = true});
  const Bytes wantPng = Decode(png, 45, 45).bytes;
  const Bytes wantJpeg = Decode(jpeg, 162, 162).bytes;
  std::vector<std::thread> threads;
  // One counter per thread, so no lock is needed; they are read after the joins.
  std::vector<int> failures(4, 0);
  // t is captured by value because the loop goes on changing it while the threads run.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 8; ++round) {
        Image image;
        RgbaPixels out;
        // Each thread alternates formats, and neighbours start on different ones: thread 0 begins
        // with PNG, thread 1 with JPEG. Both decoders can thus run side by side.
        const bool usePng = (t + round) % 2 == 0;
        const Bytes& bytes = usePng ? png : jpeg;
        if (!plat::OpenImageMemory(bytes.data(), bytes.size(), &image) ||
            !plat::DecodeImage(image, usePng ? 45 : 162, usePng ? 45 : 162, &out) ||
            out.bytes != (usePng ? wantPng : wantJpeg))
          ++failures[t];
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
