// LoadLanguage: the interface texts from lang.ini, the bottom bar's and the
// header buttons' captions, and the folder browser's title label.
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/skin/button_images.h"
#include "orvan/ui/skin/interface_texts.h"
#include "orvan/ui/skin/lang_ini.h"
#include "orvan/ui/skin/lower_case.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/fs/fs.h"
#include "platform/text/draw_text.h"
#include "platform/text/font.h"
#include "platform/text/format.h"

using orvan::Bitmap;
using orvan::MainScreen;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kKeyColour = 0x0A0A0A;
// A caption too wide for its box breaks between words instead of running past the edge.
constexpr uint32_t kCentredWords = plat::DT_CENTER | plat::DT_WORDBREAK;

// Five buttons share the screen's width, so on 480 pixels each caption gets a box of 96. A failed
// render empties the caption, so no earlier text stays on the button.
void RenderBotCaption(int i, const plat::Font& font, plat::U16View text) {
  const int s = ScreenScaleShift;
  if (!orvan::RenderTextWithFont(BotButtons[i].caption, MainScreen, font, kWhite, text, kCentredWords,
                                 ScreenWidth / 5, 40 << s, 0, kKeyColour, false, 0))
    orvan::BitmapRelease(BotButtons[i].caption, false);
}

// "  Up ": the header buttons' captions stand a little right of centre,
// clear of the arrow's point.
plat::U16 HeaderCaption(plat::U16View text) { return plat::Format(u"  %s ", text); }

// Draws at the left edge, unlike CaptionButtonImage, because this mirrored button has its arrow on
// the right. The 6 scaled pixels keep the text off the point: with s = 1, a caption 78 wide needs
// 90, so a button of 80 is widened to 90. If rendering fails, the button stays blank.
void CaptionNowPlayingButton(plat::U16View text) {
  const int s = ScreenScaleShift;
  Bitmap caption;
  if (!orvan::RenderText(caption, MainScreen, 12 << s, 400, kWhite, text, kCentredWords, 39 << s, 24 << s, 0,
                         kKeyColour, false, 0))
    return;
  if (caption.Width + (6 << s) > NowPlayingButtonImage.Width)
    WidenButtonImage(NowPlayingButtonImage, caption.Width + (6 << s));
  orvan::BlitToBitmap(NowPlayingButtonImage, MainScreen, caption, 0, (NowPlayingButtonImage.Height - caption.Height) / 2,
                      0, 0, 0, 0, orvan::SRCCOPY, 32);
}

}  // namespace

// Must run after LoadGraphics, which sets ProgramFolder and makes the button pictures captioned
// here. Returns 1 even without lang.ini.
int LoadLanguage() {
  const int s = ScreenScaleShift;
  LangIni ini;
  plat::U16 path;
  const bool opened = plat::JoinPath(ProgramFolder, u"lang.ini", &path) && OpenLangIni(path, &ini);
  // A null file makes each lookup below give its default, so a missing lang.ini needs no separate
  // path.
  const LangIni* file = opened ? &ini : nullptr;
  auto read = [file](plat::U16View key, plat::U16* text, plat::U16View defaultText, int limit = kTextLimit) {
    ReadIniValue(file, key, text, defaultText, limit);
  };

  read(u"s_NoService=", &s_NoService, u"No Service");
  read(u"s_FlightMode=", &s_FlightMode, u"Flight Mode");
  read(u"s_AllSongs=", &s_AllSongs, u"All Songs");
  read(u"s_Shuffle=", &s_Shuffle, u"Shuffle");
  read(u"s_ShuffleAlbums=", &s_ShuffleAlbums, u"Shuffle Albums");
  // This default has 62 characters; the usual limit would cut it after "library".
  read(u"s_BrowseHints=", &s_BrowseHints, u"tap folder to set the library or arrow to view the sub-folder.",
       kHintTextLimit);
  read(u"s_Cancel=", &s_Cancel, u"Cancel");
  read(u"s_Quit=", &s_Quit, u"Quit");
  read(u"s_About=", &s_About, u"About");
  read(u"s_Donate=", &s_Donate, u"Donate");

  const plat::Font captionFont = plat::MakeFont(12 << s, plat::FW_BOLD);
  read(u"s_Playlist=", &s_Playlist, u"playlist");
  read(u"s_Playlists=", &s_Playlists, u"Playlists");
  // The bottom captions and header buttons are drawn while the plurals still have their capitals.
  // The lower-casing further down changes only the strings, so drawing after it would show
  // "playlists" on the buttons.
  RenderBotCaption(0, captionFont, s_Playlists);
  read(u"s_song=", &s_song, u"song");
  read(u"s_Songs=", &s_Songs, u"Songs");
  RenderBotCaption(1, captionFont, s_Songs);
  read(u"s_artist=", &s_artist, u"artist");
  read(u"s_Artists=", &s_Artists, u"Artists");
  RenderBotCaption(2, captionFont, s_Artists);
  read(u"s_album=", &s_album, u"album");
  read(u"s_Albums=", &s_Albums, u"Albums");
  RenderBotCaption(3, captionFont, s_Albums);
  read(u"s_SetLibrary=", &s_SetLibrary, u"Set Library");
  read(u"s_RefreshLibrary=", &s_RefreshLibrary, u"Refresh Library");
  // Needed only for drawing the caption, so it is not kept as an interface text.
  plat::U16 more;
  read(u"s_More=", &more, u"More");
  RenderBotCaption(4, captionFont, more);
  for (BotButton& button : BotButtons) button.alpha = 32;

  // The other header buttons are copies or a mirror of this picture, so when it is empty there is
  // nothing to write on. The texts for Up and Now Playing are then not read either.
  if (BackButtonImage.Width != 0) {
    plat::U16 up;
    read(u"s_Up=", &up, u"Up");
    CaptionButtonImage(BackButtonImage, HeaderCaption(up));
    CaptionButtonImage(PlaylistsButtonImage, HeaderCaption(s_Playlists));
    CaptionButtonImage(ArtistsButtonImage, HeaderCaption(s_Artists));
    CaptionButtonImage(AlbumsButtonImage, HeaderCaption(s_Albums));
    plat::U16 nowPlaying;
    read(u"s_NowPlaying=", &nowPlaying, u"Now Playing");
    CaptionNowPlayingButton(nowPlaying);
  }

  // From here on the plurals are the count words of the list titles.
  for (plat::U16* plural : {&s_Playlists, &s_Songs, &s_Artists, &s_Albums}) LowerCaseText(plural);

  // Computed after the captions, which may have widened both buttons. With s = 1, a 480 pixel
  // screen, a back button of 80 and a Now Playing button of 90, the label starts at 84 and is 480
  // - 4 - 90 - 84 = 302 wide, ending 4 pixels before the right button.
  const int labelX = BackButtonImage.Width + (2 << s);
  MarqueeLabelConfigure(MarqueeLabel, MainScreen, labelX, ScreenWidth - (2 << s) - NowPlayingButtonImage.Width - labelX,
                        36 << s, 60, MarqueeTextSpeed);

  // The header is updated only when the value changes, and after the captions and label are ready.
  if (NowPlayingAlpha != 10) {
    NowPlayingAlpha = 10;
    UpdateHeaderButtons(Settings.ScreenState);
    if (DebugOn) DebugText(u"UpdateNowPlayingAlpha end");
  }
  return 1;
}
