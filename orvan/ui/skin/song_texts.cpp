// The song bar's texts and the album flow's title, rendered when a song is
// handed over or the control reports its tags.
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"

namespace {

// The title is drawn in pure white; album and artist share a light grey of 200 out of 255 in each
// channel, so the title stands out.
constexpr uint32_t kTitleColour = 0xFFFFFF;
constexpr uint32_t kDetailColour = 0xC8C8C8;
constexpr uint32_t kKeyColour = 0x0A0A0A;

// The fields share these drawing arguments, so a change here alters the title, album and artist
// pictures alike.
void Render(orvan::Bitmap& picture, plat::U16View text, uint32_t colour) {
  orvan::RenderText(picture, orvan::MainScreen, TextHeight, 400, colour, text, 0, 0, 0, 0, kKeyColour, false, 0);
}

}  // namespace

// The title is the one field kept as two pictures, one for the song bar and one for the album
// flow. A picture added to a case here needs its partner in ReleaseSongText, or it outlives the
// release.
void RenderSongText(SongTextField field, plat::U16View text) {
  switch (field) {
    case SongTextField::Title:
      Render(SongTitleText.picture, text, kTitleColour);
      Render(FlowSongTitleImage, text, kTitleColour);
      break;
    case SongTextField::Album:
      Render(SongAlbumText.picture, text, kDetailColour);
      break;
    case SongTextField::Artist:
      Render(SongArtistText.picture, text, kDetailColour);
      break;
  }
}

// Both title pictures go together, so neither view keeps the title of a song the other has
// dropped.
void ReleaseSongText(SongTextField field) {
  switch (field) {
    case SongTextField::Title:
      orvan::BitmapRelease(SongTitleText.picture, false);
      orvan::BitmapRelease(FlowSongTitleImage, false);
      break;
    case SongTextField::Album:
      orvan::BitmapRelease(SongAlbumText.picture, false);
      break;
    case SongTextField::Artist:
      orvan::BitmapRelease(SongArtistText.picture, false);
      break;
  }
}
