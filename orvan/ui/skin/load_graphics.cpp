// LoadGraphics: the skin pictures into the interface's pictures, what the
// screens derive from them, the credit line, the brushes, the phone signal
// and the announcement to Tessary.
#include "orvan/core/caches/picture_temp_paths.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/primitives.h"
#include "orvan/graphics/text_render.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/display/display.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/text/draw_text.h"
#include "platform/window/window.h"

using orvan::Bitmap;
using orvan::MainScreen;

const char16_t* const kSkinPictureNames[kSkinPictureCount] = {
    u"sttopbar.png",  u"pplay.png",     u"ppause.png",   u"pforward.png",   u"pbackward.png", u"ppressed.png",
    u"prepeat.png",   u"pshuffle.png",  u"pbarbutton.png", u"psbarbutton.png", u"pplaying.png", u"lshuffle.png",
    u"lshufflea.png", u"pback.png",     u"pubuttons.png", u"pmusic.png",     u"pmusics.png",  u"pplays.png",
    u"ppauses.png",   u"pbaron.png",    u"pbaroff.png",  u"pbarson.png",    u"pbarsoff.png", u"pplayaf.png",
    u"ppauseaf.png",  u"pinfoaf.png",   u"pabg.png",     u"subbutton.png",  u"system.png",   u"conicon.png",
    u"parrow.png",    u"iconfolder.png"};

const char16_t kCreditAddress[] = u"www.halvex.example";
const char16_t kCreditText[] = u"Orvan 0.72, a music player by Halvex - www.halvex.example";
const char16_t kTessaryWindow[] = u"Tessary";

// Needs ProgramFolder, so it gives useful paths only once LoadGraphics has set that. An empty
// result means that a join failed, and callers treat it like a missing picture.
plat::U16 SkinFilePath(plat::U16View name) {
  plat::U16 folder, path;
  if (!plat::JoinPath(ProgramFolder, u"gfx", &folder) || !plat::JoinPath(folder, name, &path)) return {};
  return path;
}

// Only the low byte counts: 75 gives 80 / 20 = 4, and 14 gives 19 / 20 = 0. The sum wraps at 256,
// so 251 to 255 give 0.
uint8_t SignalBars(uint32_t raw) { return uint8_t((((raw & 0xFF) + 5) & 0xFF) / 20); }

namespace {

constexpr uint32_t kCreditColour = 0xC8C8C8;
constexpr uint32_t kKeyColour = 0x0A0A0A;

// A picture of the skin folder at its natural size, or fitted into a
// square box; empty when the file is missing or cannot be decoded.
void LoadSkinPicture(Bitmap& picture, plat::U16View name, int fit = orvan::kFitNatural, int box = 0) {
  const plat::U16 path = SkinFilePath(name);
  if (path.empty() || !orvan::LoadPictureFile(picture, MainScreen, path, fit, box, box))
    orvan::BitmapRelease(picture, false);
}

// The pictures loaded at their natural size, by file name, in load order.
struct NaturalPicture {
  const char16_t* name;
  Bitmap* picture;
};
// The table holds the addresses of the interface's own pictures, so loading fills those objects
// directly. A new picture needs its file name and its target in one entry.
const NaturalPicture kSongBarPictures[] = {
    {u"pplay.png", &PlayImage},          {u"ppause.png", &PauseImage},
    {u"pforward.png", &ForwardImage},    {u"pbackward.png", &BackwardImage},
    {u"ppressed.png", &PressedImage},    {u"prepeat.png", &RepeatImage},
    {u"pshuffle.png", &ShuffleImage},    {u"pbarbutton.png", &BarButtonImage},
    {u"psbarbutton.png", &SmallBarButtonImage}, {u"pplaying.png", &PlayingMarkImage},
    {u"lshuffle.png", &ListShuffleImage}, {u"lshufflea.png", &ListShuffleAlbumsImage}};
// Loaded after the covers. LoadGraphics recognises ConnectionIconsImage in this list by its
// address to work out the icon width.
const NaturalPicture kLaterPictures[] = {
    {u"pplays.png", &SmallPlayImage},   {u"ppauses.png", &SmallPauseImage}, {u"pbaron.png", &BarOnImage},
    {u"pbaroff.png", &BarOffImage},     {u"pbarson.png", &SmallBarOnImage}, {u"pbarsoff.png", &SmallBarOffImage},
    {u"pplayaf.png", &FlowPlayImage},   {u"ppauseaf.png", &FlowPauseImage}, {u"pinfoaf.png", &FlowInfoImage},
    {u"pabg.png", &AlbumBackImage},     {u"subbutton.png", &SubButtonImage}, {u"system.png", &SystemIconsImage},
    {u"conicon.png", &ConnectionIconsImage}, {u"parrow.png", &ArrowImage},
    {u"iconfolder.png", &FolderIconImage}};

// A strip one pixel wide of the top-bar picture; empty without it.
void MakeStrip(Bitmap& strip, int height) {
  // Reads TopBarImage, so that picture must be loaded before the first strip is made.
  if (!orvan::ResizeBitmap(strip, MainScreen, TopBarImage, 1, height, false)) orvan::BitmapRelease(strip, false);
}

void RenderCredit(Bitmap& picture, int height, plat::U16View text) {
  orvan::RenderText(picture, MainScreen, height, 400, kCreditColour, text, plat::DT_SINGLELINE, 0, 0, 0, kKeyColour,
                    false, 0);
}

// A missing key or value counts as raw 0, which SignalBars turns into level 0.
void ReadPhoneSignal() {
  uint32_t raw = 0;
  plat::RegKey key;
  if (plat::RegOpenKey(plat::HKLM, u"System\\State\\Phone", &key) == plat::kRegOk) {
    // A failed read sets raw to 0 again, so nothing the call may have left there is used.
    if (plat::RegGetDword(key, u"Signal Strength Raw", &raw) != plat::kRegOk) raw = 0;
    plat::RegCloseKey(key);
  }
  PhoneSignalLevel = SignalBars(raw);
  if (DebugOn) DebugPrint(u"Phone Signal: %d(%d)", int(PhoneSignalLevel), int(raw & 0xFF));
}

// The window must match in both class and title. The message is posted, not sent, so start-up does
// not wait for the other program; it carries MainWindow as the handle to answer to. Without such a
// window nothing happens.
void AnnounceToTessary() {
  const plat::Hwnd tessary = plat::FindWindow(plat::U16View(kTessaryWindow), plat::U16View(kTessaryWindow));
  if (tessary != plat::Hwnd::None)
    plat::PostMessage(tessary, kTessaryAnnounceMessage, plat::WParam(MainWindow), 0);
}

}  // namespace

// Returns 1 whatever was found: a missing picture is left empty and loading goes on. The order
// matters, because later steps read the folder, pictures, widths and speeds that earlier ones set.
// LoadLanguage in turn builds on the button pictures and bars made here.
int LoadGraphics() {
  const int s = ScreenScaleShift;
  if (DebugOn) DebugText(u"Start loading gfx");

  // The program file's folder: its path cut at the last backslash.
  const plat::U16 programFile = plat::GetProgramFilePath();
  // "\Apps\Player\player.exe" becomes "\Apps\Player"; a path without a backslash is kept whole.
  const size_t cut = programFile.rfind(u'\\');
  ProgramFolder = cut == plat::U16::npos ? programFile : programFile.substr(0, cut);
  // A program file directly in the root, such as "\player.exe", is cut to nothing, so the root
  // itself is put back.
  if (ProgramFolder.empty()) ProgramFolder.push_back(u'\\');
  SetPictureTempPaths(ProgramFolder);

  LoadSkinPicture(TopBarImage, u"sttopbar.png");
  // The device's OEM name goes to the log whatever DebugOn says.
  DebugText(plat::GetOemInfo());

  // This first picture serves only to measure the address; the full credit line replaces it two
  // lines down, so its width has to be taken in between.
  RenderCredit(CreditImage, 13 << s, kCreditAddress);
  CreditTailWidth = CreditImage.Width;
  RenderCredit(CreditImage, TextHeight, kCreditText);

  MakeStrip(PanelStrip, PanelStripHeight);

  for (const NaturalPicture& p : kSongBarPictures) LoadSkinPicture(*p.picture, p.name);
  LoadSkinPicture(BackButtonImage, u"pback.png");
  // Each button gets its own pixels, because LoadLanguage later draws a different caption into
  // each and may widen them by different amounts. The copies must therefore be made while the
  // picture is still blank.
  for (Bitmap* copy : {&PlaylistsButtonImage, &ArtistsButtonImage, &AlbumsButtonImage})
    if (!orvan::CopyBitmapRect(*copy, BackButtonImage, 0, 0, 0, 0, 0)) orvan::BitmapRelease(*copy, false);
  // Now Playing sits at the opposite end of the header, so its button is the back button mirrored.
  if (!orvan::MirrorBitmap(NowPlayingButtonImage, BackButtonImage)) orvan::BitmapRelease(NowPlayingButtonImage, false);

  LoadSkinPicture(SongBarButtonsImage, u"pubuttons.png");
  SongBarButtonHalf = SongBarButtonsImage.Width / 2;
  for (SongBarText* text : {&SongTitleText, &SongArtistText, &SongAlbumText}) {
    // Leaves room for half of the buttons picture and a gap on either side. With a 480 pixel
    // screen, s = 1 and a picture 160 wide, the box is 480 - 8 - 160 = 312 wide and starts at 80 +
    // 4 = 84. It ends at 396, again 84 from the edge.
    text->boxWidth = ScreenWidth - (4 << s) - SongBarButtonsImage.Width;
    text->boxX = SongBarButtonHalf + (2 << s);
  }

  // Both speeds grow with the screen's scale: a ScaledPixel of 2 gives 0.6 and 0.8. They must be
  // set before HeaderBarInit below, which is handed MarqueeTextSpeed.
  SlowMarqueeSpeed = float(double(ScaledPixel) * 0.3);
  MarqueeTextSpeed = float(double(ScaledPixel) * 0.4);

  LoadSkinPicture(DefaultCoverImage, u"pmusic.png", orvan::kFitInside, CoverSize);
  // The small cover is optional. Its file is looked for here because LoadSkinPicture tries no
  // second name; without it the large cover is fitted into the thumbnail's box.
  const plat::U16 smallCover = SkinFilePath(u"pmusics.png");
  LoadSkinPicture(DefaultThumbImage, !smallCover.empty() && plat::FileExists(smallCover) ? u"pmusics.png" : u"pmusic.png",
                  orvan::kFitInside, ThumbSize);

  for (const NaturalPicture& p : kLaterPictures) {
    LoadSkinPicture(*p.picture, p.name);
    // The picture holds its icons side by side, so one icon is the width divided by the frame
    // count. An empty picture gives 0.
    if (p.picture == &ConnectionIconsImage) ConnectionIconWidth = ConnectionIconsImage.Width / kConnectionIconFrames;
  }

  orvan::BrushSetColor(BlackBrush, orvan::MakeColor(MainScreen, 0, 0, 0));
  orvan::BrushSetColor(LightBrush, orvan::MakeColor(MainScreen, 230, 230, 230));
  orvan::BrushSetColor(BlueBrush, orvan::MakeColor(MainScreen, 45, 100, 255));

  ReadPhoneSignal();
  AnnounceToTessary();

  // Takes TopBarImage and PressedImage, so both must be loaded by now.
  HeaderBarInit(HeaderBar, MainScreen, 0, StatusBarHeight, ScreenWidth, 36 << s, 2 << s, 32, 60, MarqueeTextSpeed,
                TopBarImage, PressedImage);
  // As high as the bottom bar's caption boxes in LoadLanguage, also 40 scaled pixels; change the
  // two together.
  MakeStrip(BotBarStrip, 40 << s);

  // Whole-number division: pixels left over beyond equal frames belong to no frame.
  ShuffleFrameWidth = ShuffleImage.Width / kShuffleFrames;
  RepeatFrameWidth = RepeatImage.Width / kRepeatFrames;
  SlideBarMargin = 4 << s;

  // Comes last, when the song bar's pictures, text boxes and margin are all set.
  ResizeSongBar();
  return 1;
}
