// The interface's global objects: the skin pictures, the pictures made from
// them, the text pictures, the work pictures, the brushes and the widgets.
// Each is one global instance with static lifetime. Construction only makes
// an empty state (0 x 0 pictures, colour 0, empty widgets); the skin loader,
// the language loader and the screens fill them while the program runs, and
// the destructors only free memory.
//
// Objects are declared here in the order of their construction; a widget
// type's own header declares its instances next to the type, and their
// definitions stand in interface_objects.cpp at their place in that order.
#pragma once

#include <cstdint>
#include <memory>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/primitives.h"

// The interface sizes, QVGA values shifted by ScreenScaleShift; set right
// after the shift (InitInterfaceSizes). TopBarHeight and TrackRowHeight are
// in player_state.h beside the layout metrics start-up derives from them.
extern uint8_t SlideGap;
extern uint8_t ScaledPixel;
extern int32_t StatusBarHeight;
// Sets ScreenScaleShift (1 from 192 dots per inch, else 0) and the sizes:
// TrackRowHeight, SlideGap, ScaledPixel, TopBarHeight, StatusBarHeight.
void InitInterfaceSizes();
// A QVGA size (n pixels) on this screen: n shifted by ScreenScaleShift.
int Scaled(int n);

// The single pictures, in construction order.
extern orvan::Bitmap ScreenSnapshot1, ScreenSnapshot2, WorkImage, BotBarStrip, SystemIconsImage, OperatorImage,
    CreditImage, ClockImage, ConnectionIconsImage, TopBarImage, NowPlayingButtonImage, FlipFrameImage, SongBarImage,
    SongBarButtonsImage, CoverImage, TrackListBackImage, DefaultCoverImage, DefaultThumbImage, PlayImage, PauseImage,
    ForwardImage, BackwardImage, PressedImage, SmallPlayImage, SmallPauseImage, SmallCoverImage, PanelStrip,
    CoverReflectionImage, BarOnImage, BarOffImage, BarButtonImage, AlbumBackImage, SmallBarOnImage, SmallBarOffImage,
    TrackIndexImage, ElapsedTimeImage, RemainingTimeImage, RepeatImage, ShuffleImage, SubButtonImage,
    SmallBarButtonImage, RotationImage, FlowAlbumCaptionImage, FlowSongTitleImage, FlowArtistCaptionImage,
    FlowInfoPanelImage;

// The row picture rings of the row-cache lists, RowRingSlots slots each:
// as many as the tallest list can show (RowRingMax), made by SizeRowRings.
extern std::unique_ptr<orvan::Bitmap[]> RowTextImages;
extern std::unique_ptr<orvan::Bitmap[]> RowNumberImages;
extern std::unique_ptr<orvan::Bitmap[]> RowTimeImages;
extern int RowRingSlots;
// The rings with at least `slots` slots each (pictures of a remade ring
// start empty).
void SizeRowRings(int slots);

// Further pictures.
extern orvan::Bitmap FlowPlayImage, FlowPauseImage, FlowInfoImage, FolderIconImage, CanvasImage, BackButtonImage,
    AlbumsButtonImage, ArtistsButtonImage, PlaylistsButtonImage, ArrowImage, PlayingMarkImage, ListShuffleImage,
    ListShuffleAlbumsImage, BrowserHeaderStrip, BrowseHintImage;

// The brushes (colour 0 until the skin sets them).
extern orvan::Brush BatteryBrush, LightBrush, BlackBrush, BlueBrush;

// The scale shift and the interface sizes derived from it.
void InitInterfaceSizes();
