/*
 * Defines the shared screen state, which starts with nothing open, pressed or moving.
 */
#include "orvan/ui/screens/screen_state.h"

uint8_t PlaylistOpen = 0;
uint8_t ArtistOpen = 0;
uint8_t SubSongsOpen = 0;
uint8_t TrackListShown = 0;
uint8_t FolderRowPressed = 0;
int32_t FolderPressRect[4] = {};
float FlowSpeed = 0.0f;
uint8_t FlowMoveDirection = 0;
uint32_t LastFrameTick = 0;
