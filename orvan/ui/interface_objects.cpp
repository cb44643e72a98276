/*
 * Derives the interface's pixel sizes from the screen density and owns the global pictures,
 * brushes and widgets that the screens share. InitInterfaceSizes chooses a shift of 0 or 1 and
 * works out each size from it, so it must run before code that reads those sizes or calls Scaled.
 * The row pictures are held in three parallel arrays that SizeRowRings allocates together, so one
 * slot number is valid in all three.
 */
#include "orvan/ui/interface_objects.h"

#include "orvan/core/state/player_state.h"
#include "orvan/ui/about/about_page.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/lists/list_screens.h"
#include "orvan/ui/menu/popup_menu.h"
#include "platform/system/system.h"

// One translation unit, so these are constructed in the order written and
// destroyed in the reverse order.

uint8_t SlideGap = 1;
uint8_t ScaledPixel = 1;
int32_t StatusBarHeight = 16;

void InitInterfaceSizes() {
  // The screen's horizontal dots per inch; -1 when there is no screen to ask.
  const int dpi = plat::GetScreenDpi();
  // An answer of -1 counts as a low density, so the sizes stay unshifted when no screen can be
  // asked.
  ScreenScaleShift = dpi >= 192 ? 1 : 0;
  const int s = ScreenScaleShift;
  // With a shift of 1 the rows become 56 pixels high, the top bar 100 and the status bar 32.
  TrackRowHeight = 28 << s;
  SlideGap = uint8_t(1 << s);
  ScaledPixel = uint8_t(1 << s);
  TopBarHeight = 50 << s;
  StatusBarHeight = 16 << s;
}

int Scaled(int n) { return n << ScreenScaleShift; }

orvan::Bitmap ScreenSnapshot1, ScreenSnapshot2, WorkImage, BotBarStrip, SystemIconsImage, OperatorImage, CreditImage,
    ClockImage, ConnectionIconsImage, TopBarImage, NowPlayingButtonImage, FlipFrameImage, SongBarImage,
    SongBarButtonsImage, CoverImage, TrackListBackImage, DefaultCoverImage, DefaultThumbImage, PlayImage, PauseImage,
    ForwardImage, BackwardImage, PressedImage, SmallPlayImage, SmallPauseImage, SmallCoverImage, PanelStrip,
    CoverReflectionImage, BarOnImage, BarOffImage, BarButtonImage, AlbumBackImage, SmallBarOnImage, SmallBarOffImage,
    TrackIndexImage, ElapsedTimeImage, RemainingTimeImage, RepeatImage, ShuffleImage, SubButtonImage,
    SmallBarButtonImage, RotationImage, FlowAlbumCaptionImage, FlowSongTitleImage, FlowArtistCaptionImage,
    FlowInfoPanelImage;

// Null until SizeRowRings is first called with a positive count.
std::unique_ptr<orvan::Bitmap[]> RowTextImages;
std::unique_ptr<orvan::Bitmap[]> RowNumberImages;
std::unique_ptr<orvan::Bitmap[]> RowTimeImages;
int RowRingSlots = 0;

void SizeRowRings(int slots) {
  // The rings only grow: an equal or smaller request keeps the pictures already drawn.
  if (slots <= RowRingSlots) return;
  RowTextImages = std::make_unique<orvan::Bitmap[]>(size_t(slots));
  RowNumberImages = std::make_unique<orvan::Bitmap[]>(size_t(slots));
  RowTimeImages = std::make_unique<orvan::Bitmap[]>(size_t(slots));
  // Raised last, so if an allocation throws, the old count still fits all three arrays.
  RowRingSlots = slots;
}

orvan::Bitmap FlowPlayImage, FlowPauseImage, FlowInfoImage, FolderIconImage, CanvasImage, BackButtonImage,
    AlbumsButtonImage, ArtistsButtonImage, PlaylistsButtonImage, ArrowImage, PlayingMarkImage, ListShuffleImage,
    ListShuffleAlbumsImage, BrowserHeaderStrip, BrowseHintImage;

orvan::Brush BatteryBrush, LightBrush, BlackBrush, BlueBrush;

SongBarText SongTitleText, SongArtistText, SongAlbumText;
BotButton BotButtons[kBotButtonCount];

ScrollList SongsList, AlbumsList, SubSongsList, ArtistsList, ArtistAlbumsList, PlaylistsList, PlaylistEntriesList;

MarqueeLabelRecord MarqueeLabel;
HeaderBarRecord HeaderBar;
PopupMenuRecord PopupMenu;
AboutPageRecord AboutPage;
