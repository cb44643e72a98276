// One SDL window with its renderer and streaming RGB565 texture, and the
// video subsystem held for as long as the window lives.
#pragma once

#include <SDL.h>

#include <string>

namespace plat {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() { Close(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // A window showing a texture of tw x th pixels, each zoom x zoom window
  // pixels; a zoom of 0 takes the largest whole one (at least 1) that keeps
  // the window's height within 80 % of the desktop's.
  bool Open(const char* title, int tw, int th, int zoom, std::string* error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // Resizes the window and the texture (after a turn of the display).
  bool Resize(int w, int h, int tw, int th);
  // Puts the picture (tw x th RGB565 pixels) in the window, uploading only
  // its rows [firstRow, firstRow + rows): the texture keeps the others.
  void Show(const uint16_t* pixels, int firstRow, int rows);
  // Renders the last picture again and reads the window's pixels (RGB565).
  bool Read(int* w, int* h, std::string* pixels);

  Uint32 Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  SDL_Window* Handle() const { return window_; }
  int Zoom() const { return zoom_; }
  int TextureWidth() const { return textureWidth_; }
  int TextureHeight() const { return textureHeight_; }

 private:
  bool MakeTexture(int tw, int th);

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int zoom_ = 1;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace plat
