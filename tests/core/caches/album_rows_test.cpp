// The album rows' thumbnails and captions: made by the worker's pass,
// loaded on the interface thread.
#include <gtest/gtest.h>

#include "orvan/core/caches/album_rows.h"
#include "orvan/core/caches/folder_cache_build.h"
#include "orvan/core/caches/folder_cache_files.h"
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/screen.h"
#include "orvan/inspect/audio_file.h"
#include "platform/fs/fs.h"
#include "support/album_files.h"
#include "support/picture_encoder.h"
#include "support/temp_device.h"

using plat::U16;
using Bytes = std::vector<uint8_t>;

namespace {

const char16_t kAlbum[] = u"\\Storage Card\\Band\\Disc";

Bytes Jpeg(uint32_t w, uint32_t h) { return fixture::EncodeJpeg(fixture::PatternRgba(w, h, false), w, h); }

class AlbumRowsTest : public ::testing::Test {
 protected:
  // The imaging factory, the temporary paths and pmusic.png on the device all come before
  // SetAlbumArtOptions, which is handed ListPictureTempPath and loads the default thumbnail from
  // that png.
  void SetUp() override {
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    AudioInspector = CreateAudioFileInfo();
    SetPictureTempPaths(plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder));
    SizeAlbumSlots(list, 9);
    list.Caption = {14, 700, 0, 0xFFFFFF, 11, 400, 0x808080, 0xFFFFFF, 200};
    device.Write("device/Program Files/Orvan/gfx/pmusic.png",
                 fixture::AsString(fixture::EncodePng(fixture::PatternRgba(90, 90, true), 90, 90)));
    SetAlbumArtOptions(list, AudioInspector, 1, ListPictureTempPath, 45, u"\\Program Files\\Orvan\\gfx\\pmusic.png");
  }
  void TearDown() override {
    DestroyAudioFileInfo(AudioInspector);
    AudioInspector = nullptr;
  }
  // One pass of the worker over slot 0 holding the folder.
  void Build(plat::U16View folder) {
    // Emptying the slots first leaves this folder as the only one the pass finds, whatever an
    // earlier call put there.
    ClearSlotFolders(list);
    SetSlotFolder(list, 0, folder);
    BuildFolderCaches(list, nullptr);
  }
  test::TempDevice device;
  AlbumRows list;
};

}  // namespace

TEST_F(AlbumRowsTest, OptionsLoadTheDefaultThumbnailAndNarrowTheText) {
  EXPECT_EQ(list.DefaultThumbnail.Width, 45);
  EXPECT_EQ(list.DefaultThumbnail.Height, 45);
  // SetUp gives the caption a text width of 200; the thumbnail takes 45 of it, so 155 is left for
  // the text.
  EXPECT_EQ(list.Caption.TextWidth, 200 - 45);
  AlbumSlotCopy copy = CopyAlbumSlot(list, 0);
  EXPECT_TRUE(copy.folder.empty());
  SetSlotFolder(list, 0, kAlbum);
  copy = CopyAlbumSlot(list, 0);
  EXPECT_EQ(copy.folder, kAlbum);
  EXPECT_EQ(copy.options.ThumbSize, 45);
  EXPECT_EQ(copy.options.TempPicturePath, ListPictureTempPath);
}

TEST_F(AlbumRowsTest, ThumbnailFileGoldenSize) {
  device.Write("card/Band/Disc/01.mp3", test::TaggedMp3("One", "Band", "Disc"));
  device.Write("card/Band/Disc/folder.jpg", fixture::AsString(Jpeg(90, 90)));
  Build(kAlbum);
  std::string raw = device.Read("card/Band/Disc/orvan3.tag");
  ASSERT_EQ(raw.size(), 4070u);  // 20 + 2 x 45 x 45
  // The header opens with three little-endian 32-bit numbers: width 2D = 45, height 2D = 45 and
  // pixel bytes 0FD2 = 4050, which is 45 x 45 x 2. The length 12 is passed because the literal
  // holds zero bytes, and the string would otherwise end at the first of them.
  EXPECT_EQ(raw.substr(0, 12), std::string("\x2D\0\0\0\x2D\0\0\0\xD2\x0F\0\0", 12));
}

TEST_F(AlbumRowsTest, EmbeddedOnlyFolderGetsAllThreeFiles) {
  device.Write("card/Band/Disc/01.mp3", test::TaggedMp3("One", "Band", "Disc", Jpeg(90, 60)));
  Build(kAlbum);
  for (const char16_t* name : {kFolderPictureName, kTagCacheName, kThumbnailName})
    EXPECT_TRUE(plat::FileExists(FolderFilePath(kAlbum, name))) << plat::ToUtf8(name);

  // On the interface thread: caption and thumbnail load, the slot is whole.
  EXPECT_EQ(LoadFolderCache(list, 3, kAlbum), 1);
  // The shorter side sets the scale: 45 / 60 = 0.75, and 90 x 0.75 = 67.5 is cut to 67. The part
  // beyond 45 stays in the thumbnail. The pass ran on slot 0 and the load fills slot 3, because
  // the files are found by folder and not by slot.
  EXPECT_EQ(list.Thumbnails[3].Width, 67);  // 90 x 60 covering 45 x 45
  EXPECT_EQ(list.Thumbnails[3].Height, 45);
  EXPECT_EQ(list.Captions[3].Width, list.Caption.TextWidth);
  EXPECT_GT(list.Captions[3].Height, 14);
}

TEST_F(AlbumRowsTest, NoThumbnailWithoutADecodablePicture) {
  // An undecodable cover: the caption is made, the thumbnail is not, and
  // the row keeps loading only its caption.
  device.Write("card/Band/Disc/01.mp3", test::TaggedMp3("One", "Band", "Disc"));
  device.Write("card/Band/Disc/cover.jpg", "not a picture");
  Build(kAlbum);
  EXPECT_TRUE(plat::FileExists(FolderFilePath(kAlbum, kTagCacheName)));
  EXPECT_FALSE(plat::FileExists(FolderFilePath(kAlbum, kThumbnailName)));
  // A result of 0 does not mean that nothing was loaded: the caption is in place here and only the
  // thumbnail is missing, which the two per-slot flags tell apart.
  EXPECT_EQ(LoadFolderCache(list, 0, kAlbum), 0);
  EXPECT_EQ(list.CaptionLoaded[0], 1);
  EXPECT_EQ(list.ThumbnailLoaded[0], 0);

  // A damaged thumbnail file reads as missing: no half picture is shown.
  device.Write("card/Band/Disc/orvan3.tag", std::string("\x2D\0\0\0\x2D\0\0\0\xD2\x0F\0\0\0\0\0\0\0\0\0\0abc", 23));
  // The header promises 4050 pixel bytes, but only the 3 bytes "abc" follow its 20, so the load is
  // refused and the slot's thumbnail keeps a width of 0.
  EXPECT_EQ(LoadFolderCache(list, 0, kAlbum), 0);
  EXPECT_EQ(list.Thumbnails[0].Width, 0);
}

TEST_F(AlbumRowsTest, ARefusedCaptionFileIsMadeAgainWithItsThumbnail) {
  device.Write("card/Band/Disc/01.mp3", test::TaggedMp3("One", "Band", "Disc"));
  device.Write("card/Band/Disc/folder.jpg", fixture::AsString(Jpeg(90, 90)));
  // The count byte says more than the file holds.
  device.Write("card/Band/Disc/orvan1.tag", "\x40" "D");
  // 0x40 promises 64 bytes of album text and a single byte follows. The pass has to judge the
  // caption file by its content, since one that merely exists would otherwise keep the folder from
  // being built.
  Build(kAlbum);
  U16 album, artist;
  ASSERT_EQ(ReadTagCacheFile(FolderFilePath(kAlbum, kTagCacheName), &album, &artist), 1);
  EXPECT_EQ(album, u"Disc");
  EXPECT_TRUE(plat::FileExists(FolderFilePath(kAlbum, kThumbnailName)));
  EXPECT_EQ(LoadFolderCache(list, 0, kAlbum), 1);
}
