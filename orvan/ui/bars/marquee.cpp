#include "orvan/ui/bars/marquee.h"

#include "platform/system/clock.h"

using namespace orvan;

void MarqueeStartScrolling(MarqueeState& m) {
  m.scrolling = 1;
  m.textPos = 0;
  m.pauseCount = 0;
  m.scrollOffset = 0;
}

void MarqueeStandAt(MarqueeState& m, float x) {
  m.scrolling = 0;
  m.scrollOffset = 0;
  m.textPos = x;
}

void DrawMarqueeText(MarqueeState& m, const Bitmap& text, Screen& screen, int originX, int boxX, int y, int boxWidth,
                     uint32_t alpha) {
  if (!m.scrolling) {
    BlitRectToView(text, screen, originX + int(m.textPos), y, 0, 0, 0, 0, BLIT_KEYED, alpha);
    return;
  }
  const uint32_t now = plat::GetTickCount();
  const int divisor = m.marqueeDivisor > 0 ? m.marqueeDivisor : 60;
  const float step = float(now - m.lastTick) / float(divisor) * m.marqueeSpeed;
  bool move = true;
  if (m.scrollOffset == 0) {
    move = ++m.pauseCount > kMarqueePauseFrames;
    if (move) m.pauseCount = 0;
  }
  if (move) {
    m.scrollOffset += step;
    m.textPos -= step;
  }
  // A width of 0 would mean the whole picture to the blit: an empty box
  // draws nothing.
  if (boxWidth > 0) {
    if (m.scrollOffset < float(text.Width))
      BlitRectToView(text, screen, boxX, y, boxWidth, 0, int(m.scrollOffset), 0, BLIT_KEYED, alpha);
    const int d = int(m.textPos);
    if (d >= 0) {
      if (boxWidth - d > 0) BlitRectToView(text, screen, boxX + d, y, boxWidth - d, 0, 0, 0, BLIT_KEYED, alpha);
    } else {
      // A late frame moved the second copy past the box's left edge: its
      // part inside the box is drawn, the rest stays cut off.
      BlitRectToView(text, screen, boxX, y, boxWidth, 0, -d, 0, BLIT_KEYED, alpha);
    }
  }
  if (m.textPos <= 0) {
    m.scrollOffset = 0;
    m.textPos = float(boxWidth / 5) + float(text.Width);
  }
  m.lastTick = now;
}
