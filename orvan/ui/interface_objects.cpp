#include "orvan/ui/interface_objects.h"

#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/menu/popup_menu.h"

// One translation unit, so these are constructed in the order written and
// destroyed in the reverse order.

uint8_t SlideGap = 1;
uint8_t ScaledPixel = 1;
int32_t StatusBarHeight = 16;

orvan::Bitmap ScreenSnapshot1, ScreenSnapshot2, WorkImage, BotBarStrip, SystemIconsImage, OperatorImage, CreditImage,
    ClockImage, ConnectionIconsImage, TopBarImage, NowPlayingButtonImage, FlipFrameImage, SongBarImage,
    SongBarButtonsImage, CoverImage, TrackListBackImage, DefaultCoverImage, DefaultThumbImage, PlayImage, PauseImage,
    ForwardImage, BackwardImage, PressedImage, SmallPlayImage, SmallPauseImage, SmallCoverImage, PanelStrip,
    CoverReflectionImage, BarOnImage, BarOffImage, BarButtonImage, AlbumBackImage, SmallBarOnImage, SmallBarOffImage,
    TrackIndexImage, ElapsedTimeImage, RemainingTimeImage, RepeatImage, ShuffleImage, SubButtonImage,
    SmallBarButtonImage, RotationImage, FlowAlbumCaptionImage, FlowSongTitleImage, FlowArtistCaptionImage,
    FlowInfoPanelImage;

orvan::Bitmap RowTextImages[kRowRingSlots];
orvan::Bitmap RowNumberImages[kRowRingSlots];
orvan::Bitmap RowTimeImages[kRowRingSlots];

orvan::Bitmap FlowPlayImage, FlowPauseImage, FlowInfoImage, FolderIconImage, CanvasImage, BackButtonImage,
    AlbumsButtonImage, ArtistsButtonImage, PlaylistsButtonImage, ArrowImage, PlayingMarkImage, ListShuffleImage,
    ListShuffleAlbumsImage, BrowserHeaderStrip, BrowseHintImage;

orvan::Brush BatteryBrush, LightBrush, BlackBrush, BlueBrush;

SongBarText SongTitleText, SongArtistText, SongAlbumText;
BotButton BotButtons[kBotButtonCount];

// The seven lists stand here.

MarqueeLabelRecord MarqueeLabel;
HeaderBarRecord HeaderBar;
PopupMenuRecord PopupMenu;
// The About page stands here.
