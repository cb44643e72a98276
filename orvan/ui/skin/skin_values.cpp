/*
 * Defines the values that LoadGraphics works out for the screens, zero until then.
 */
#include "orvan/ui/skin/skin_values.h"

int SongBarButtonHalf = 0;
int ConnectionIconWidth = 0;
int ShuffleFrameWidth = 0;
int RepeatFrameWidth = 0;
int SlideBarMargin = 0;
float SlowMarqueeSpeed = 0;
float MarqueeTextSpeed = 0;
int CreditTailWidth = 0;
uint8_t PhoneSignalLevel = 0;
