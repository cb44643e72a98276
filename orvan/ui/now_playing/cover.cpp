// The current album's cover with its reflection, and the slide from one
// album's cover to the next.
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/library/album_folder.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screen_shown.h"
#include "platform/system/clock.h"

using orvan::MainScreen;
using orvan::SRCCOPY;

namespace {

void Blit(const orvan::Bitmap& picture, int x, int y) {
  orvan::BlitRectToView(picture, MainScreen, x, y, 0, 0, 0, 0, SRCCOPY, 32);
}

// If no reflection can be made the target is released, so the one of an earlier cover does not
// stay under the new picture.
void Reflect(orvan::Bitmap& reflection, const orvan::Bitmap& cover) {
  if (!orvan::MakeReflection(reflection, cover, 0)) orvan::BitmapRelease(reflection, false);
}

// Five frames of at least 33 ms each make a slide of about a sixth of a second.
constexpr int kSlideFrames = 5;
constexpr uint32_t kSlideFrameMs = 33;

}  // namespace

// The pictures go into the caller's bitmaps, but HasCover, CoverX, CoverY, ReflectionY and
// SmallCoverImage change at once for the whole screen. A caller that still wants to draw the old
// cover must save its values first, as SlideNowPlayingCover does.
void LoadNowPlayingPicture(plat::U16View folder, orvan::Bitmap& coverTarget, orvan::Bitmap& reflectionTarget) {
  plat::U16 path;
  bool fromTags;
  if (AlwaysLoadEmbedAlbumPic) {
    path = PictureTempPath;
    fromTags = true;
  } else {
    // A result of 0 is treated as a picture that comes from the tags.
    fromTags = FindFolderPicture(folder, &path, PictureTempPath) == 0;
  }
  if (DebugOn) DebugPrint(u"Album Pic: %s", path);

  const int W = ScreenWidth;
  if (orvan::LoadPictureFile(coverTarget, MainScreen, path, orvan::kFitInside, CoverSize, CoverSize)) {
    HasCover = 1;
    CoverX = (W - coverTarget.Width) >> 1;
    // Sets CoverY, which ReflectionY below is built on, so it has to come first.
    PlaceNowPlayingCover(coverTarget);
    // A failure here costs just the small picture; the large cover stays in use.
    if (!orvan::LoadPictureFile(SmallCoverImage, MainScreen, path, orvan::kFitInside, ThumbSize, ThumbSize))
      orvan::BitmapRelease(SmallCoverImage, false);
    Reflect(reflectionTarget, coverTarget);
    ReflectionY = CoverY + coverTarget.Height;
    // The tags' cover always has the same path: the empty value first makes
    // a reader see the change.
    if (fromTags) WriteCurrentAlbum(u"");
    WriteCurrentAlbum(path);
  } else {
    CoverX = (W - DefaultCoverImage.Width) >> 1;
    // coverTarget holds nothing to show in this case. With HasCover at 0 the drawing code takes
    // DefaultCoverImage instead, and the reflection is made from that picture too.
    HasCover = 0;
    PlaceNowPlayingCover(DefaultCoverImage);
    Reflect(reflectionTarget, DefaultCoverImage);
    ReflectionY = CoverY + DefaultCoverImage.Height;
    WriteCurrentAlbum(u"");
  }
}

void LoadNowPlayingPicture(plat::U16View folder) {
  NowPlayingFolder = plat::U16(folder);
  LoadNowPlayingPicture(NowPlayingFolder, CoverImage, CoverReflectionImage);
}

void SlideNowPlayingCover(int direction) {
  const ListEntry* current = CurrentEntry();
  if (!current) return;
  // These values must be taken before the load below overwrites them with those of the new cover.
  const uint8_t oldHasCover = HasCover;
  const int oldX = CoverX, oldY = CoverY, oldReflectionY = ReflectionY;
  plat::U16 folder = CopyFolderPart(current->Text);
  // The next song of the same folder keeps its cover and causes neither a load nor a slide.
  if (folder == NowPlayingFolder) return;
  NowPlayingFolder = folder;

  orvan::Bitmap newCover, newReflection;
  LoadNowPlayingPicture(NowPlayingFolder, newCover, newReflection);
  const orvan::Bitmap& oldPicture = oldHasCover ? CoverImage : DefaultCoverImage;
  const orvan::Bitmap& newPicture = HasCover ? newCover : DefaultCoverImage;
  const int W = ScreenWidth, d = direction;
  // A screen that shows nothing (not open, or suspended while the display
  // is off) gets no frames and no waits: the new cover is simply taken.
  const bool shown = ScreenShowsFrames();
  for (int frame = 1; shown && frame <= kSlideFrames; ++frame) {
    const int moved = W * frame / kSlideFrames;
    // With W 480 and direction 1, frame 2 has moved 192: the old cover stands at oldX - 192, the
    // new one at CoverX + 288. In frame 5 moved equals W, so the new cover ends exactly at CoverX.
    // Direction -1 mirrors the path.
    const int oldAt = oldX - d * moved, newAt = CoverX + d * (W - moved);
    orvan::ScreenBeginDraw(MainScreen);
    orvan::ScreenClear(MainScreen, 0);
    Blit(oldPicture, oldAt, oldY);
    Blit(CoverReflectionImage, oldAt, oldReflectionY);
    Blit(newPicture, newAt, CoverY);
    Blit(newReflection, newAt, ReflectionY);
    // The bars and texts are drawn after the covers, so they stay on top of the sliding pictures.
    DrawSongBar(0);
    DrawSlidePanel(0);
    DrawStatusBar();
    DrawCreditLine();
    orvan::ScreenEndDraw(MainScreen);
    const uint32_t spent = plat::GetTickCount() - LastFrameTick;
    // The wait comes before the frame is presented and makes up just the rest: after 20 ms of
    // drawing it sleeps 13. A slower frame is shown without delay.
    if (spent < kSlideFrameMs) plat::Sleep(kSlideFrameMs - spent);
    orvan::ScreenPresent(MainScreen);
    LastFrameTick = plat::GetTickCount();
  }
  // Without a cover CoverImage keeps the old picture, which HasCover = 0 hides. The reflection is
  // taken in both cases, since the default cover has one as well.
  if (HasCover) orvan::BitmapTake(CoverImage, newCover);
  orvan::BitmapTake(CoverReflectionImage, newReflection);
}
