/*
 * Shows an RGB565 picture in a desktop window by way of a streaming texture that the renderer
 * stretches over the whole window. Opening acquires the video subsystem, window, renderer and
 * texture in that order, and Close gives them back in reverse; it also cleans up after an opening
 * that failed halfway. The texture keeps the picture between calls, so a frame can upload a few
 * rows and a read can draw everything again.
 */
#include "platform/display/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// Integer division rounds down to a whole zoom: a desktop 1080 high allows 864, and 864 / 320
// gives 2 for a texture 320 high. A texture taller than the allowance would give 0, so 1 is the
// floor.
int ZoomForDesktop(int textureHeight) {
  SDL_DisplayMode mode;
  if (textureHeight <= 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.h <= 0) return 1;
  return std::max(1, mode.h * 4 / 5 / textureHeight);
}

}  // namespace

bool SdlWindow::Open(const char* title, int tw, int th, int zoom, std::string* error) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Remembers that this object holds the subsystem, so that Close quits it once and only after a
  // successful init.
  video_ = true;
  // Without a display SDL falls back to drivers that show nothing; they are
  // used only when asked for by name (tests ask for "dummy").
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
    if (error) *error = "no display to show a window on";
    Close();
    return false;
  }
  zoom_ = zoom > 0 ? zoom : ZoomForDesktop(th);
  const int w = tw * zoom_, h = th * zoom_;
  // SDL reads the scale hint when a texture is created, so it must be set before MakeTexture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // zoomed pixels stay sharp
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");    // fingers arrive once, as fingers
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_SHOWN);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing where no accelerated renderer can be made.
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window_ || !renderer_ || !MakeTexture(tw, th)) {
    // The message is copied before Close, whose SDL calls could replace it.
    if (error) *error = SDL_GetError();
    Close();
    return false;
  }
  return true;
}

// The texture belongs to the renderer and the renderer to the window, hence this order. With the
// handles reset, a second call does nothing.
void SdlWindow::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_ = false;
}

// A new texture takes over nothing from the old one, so the next Show should pass all rows. On
// failure the sizes become 0 and Show and Read do nothing.
bool SdlWindow::MakeTexture(int tw, int th) {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, tw, th);
  textureWidth_ = texture_ ? tw : 0;
  textureHeight_ = texture_ ? th : 0;
  return texture_ != nullptr;
}

bool SdlWindow::Resize(int w, int h, int tw, int th) {
  if (!window_) return false;
  SDL_SetWindowSize(window_, w, h);
  return MakeTexture(tw, th);
}

void SdlWindow::Show(const uint16_t* pixels, int firstRow, int rows) {
  if (!texture_ || firstRow < 0 || rows <= 0 || firstRow + rows > textureHeight_) return;
  const SDL_Rect band{0, firstRow, textureWidth_, rows};
  // pixels is the start of the whole picture, not of the band. At width 240 and firstRow 10 the
  // source starts 2400 pixels in, and each row is 480 bytes.
  SDL_UpdateTexture(texture_, &band, pixels + size_t(firstRow) * size_t(textureWidth_), textureWidth_ * 2);
  // The whole window is drawn even for a small band, because the back buffer's contents are not
  // kept after a present.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool SdlWindow::Read(int* w, int* h, std::string* pixels) {
  if (!texture_ || SDL_GetRendererOutputSize(renderer_, w, h) != 0) return false;
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  // The size is in output pixels, zoom included: 480 x 640 needs 614400 bytes.
  pixels->assign(size_t(*w) * size_t(*h) * 2, '\0');
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB565, pixels->data(), *w * 2) == 0;
}

}  // namespace plat
