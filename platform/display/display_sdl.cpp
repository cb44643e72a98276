// The SDL window back end: frames into the window, window events into pen
// and key messages. UI thread only.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/display_panel.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_window.h"
#include "platform/display/sdl_window.h"
#include "platform/run/config.h"
#include "platform/system/power.h"
#include "platform/system/system.h"
#include "platform/text/ustring.h"

namespace plat {
namespace {

struct WindowState {
  SdlWindow window;
  std::thread::id uiThread;
  int zoom = 1;
  bool penDown = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  std::atomic<bool> stale{false};  // a frame arrived off the UI thread
  // The program's window is minimised: the window is iconified, or, with no
  // window manager to do that, stays dark until a click brings it back.
  bool iconified = false;
  std::atomic<int> pendingMinimize{-1};  // asked off the UI thread: 0 or 1
  DisplayPicture shown;              // what the window's texture holds
  DisplayWindowCounts counts;
};

// Built on the first call and kept until the program exits, when the window's destructor closes
// it.
WindowState& State() {
  static WindowState state;
  return state;
}

// Before StartDisplayWindow has run, uiThread holds the default id, which matches no running
// thread, so the answer is false everywhere.
bool OnUiThread() { return std::this_thread::get_id() == State().uiThread; }

// The current picture into the window, resizing it when the display turned.
// Only the rows that changed since the last present are uploaded, and a
// frame that changed nothing is not presented at all; whole, when the window
// must be drawn again (exposed, just opened).
void ShowFrame(bool whole = false) {
  WindowState& s = State();
  if (!s.window.IsOpen()) return;
  s.stale = false;
  s.counts.frames++;
  panel::RowBand band = panel::RefreshPicture(s.shown);
  if (s.shown.width != s.window.TextureWidth() || s.shown.height != s.window.TextureHeight()) {
    s.window.Resize(s.shown.width * s.zoom, s.shown.height * s.zoom, s.shown.width, s.shown.height);
    whole = true;
  }
  if (whole) band = panel::RowBand{0, s.shown.height};
  if (band.Empty()) return;
  s.window.Show(s.shown.pixels.data(), band.first, band.end - band.first);
  s.counts.presents++;
  s.counts.rowsUploaded += uint64_t(band.end - band.first);
}

// Declared ahead because OnFrame drains events through it, while Handle itself can come back to
// ShowFrame.
void Handle(const SDL_Event& e);

// The panel's frame sink, called on whichever thread showed the frame. Only the UI thread may
// touch the renderer, so other threads just leave a mark.
void OnFrame() {
  if (OnUiThread()) {
    ShowFrame();
    // Blocking animations present without reading messages: the window's
    // events are still taken in, and wait in the queue.
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
  } else {
    State().stale = true;  // shown by the next pump on the UI thread
  }
}

// Input is dropped when no sink is set.
void Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (DisplayMessageSink sink = panel::MessageSink()) sink(message, wParam, lParam);
}

// A pen position in screen pixels of the turned display, clamped to it.
intptr_t PenParam(double x, double y) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With zoom
  // 2, a mouse at (101, 50) arrives as (50.5, 25.0), becomes pixel (50, 25) and packs to 25 *
  // 65536 + 50 = 1638450.
  const ScreenMetrics m = GetScreenMetrics();
  const int32_t px = std::clamp(int32_t(x), 0, std::max(m.width - 1, 0));
  const int32_t py = std::clamp(int32_t(y), 0, std::max(m.height - 1, 0));
  return intptr_t((uint32_t(py) << 16) | uint32_t(px));
}

uint32_t KeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kVkReturn;
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_UP: return kVkUp;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_DOWN: return kVkDown;
    case SDLK_LGUI: return kVkLWin;
    case SDLK_RGUI: return kVkRWin;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kVkControl;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F8) return kVkF1 + uint32_t(key - SDLK_F1);
  if (key == SDLK_F11) return kVkDisplayKey;
  if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return uint32_t(key);
  if (key == SDLK_SPACE) return 0x20;
  return 0;
}

void ApplyMinimize(bool minimized) {
  WindowState& s = State();
  if (!s.window.IsOpen() || s.iconified == minimized) return;
  s.iconified = minimized;
  if (minimized) {
    SDL_MinimizeWindow(s.window.Handle());
  } else {
    SDL_RestoreWindow(s.window.Handle());
    SDL_RaiseWindow(s.window.Handle());
    s.shown = DisplayPicture{};  // the next frame is presented whole
  }
}

// The user brings the iconified window back: the program's window is asked
// to the front.
void BringBack() {
  WindowState& s = State();
  if (!s.iconified) return;
  s.iconified = false;
  s.shown = DisplayPicture{};  // the next frame is presented whole
  Send(kMsgDesktopRestored, 0, 0);
}

void Rotate() {
  // Indexed by the current orientation code, each entry being the turn that follows it. A code
  // above 4 is taken as 0, which keeps the index inside the five entries.
  static const uint8_t kNext[5] = {kOrientation90, kOrientation180, kOrientation270, 0, kOrientation0};
  const uint8_t now = GetDisplayOrientation();
  SetDisplayOrientation(kNext[now <= 4 ? now : 0]);
  // Redraws at once, so the window takes its new shape without waiting for the program's next
  // frame.
  ShowFrame();
}

void Handle(const SDL_Event& e) {
  WindowState& s = State();
  const double zoom = double(s.zoom);
  switch (e.type) {
    case SDL_QUIT: Send(kMsgClose, 0, 0); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) Send(kMsgClose, 0, 0);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) ShowFrame(true);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !s.iconified) {
        s.iconified = true;
        Send(kMsgDesktopMinimized, 0, 0);
      }
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) BringBack();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || s.penDown) break;
      if (s.iconified) {  // the click that brings the window back is not a tap
        BringBack();
        break;
      }
      s.penDown = true;
      Send(kMsgLButtonDown, kMkLButton, PenParam(e.button.x / zoom, e.button.y / zoom));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !s.penDown) break;
      Send(kMsgMouseMove, kMkLButton, PenParam(e.motion.x / zoom, e.motion.y / zoom));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.penDown) break;
      s.penDown = false;
      Send(kMsgLButtonUp, 0, PenParam(e.button.x / zoom, e.button.y / zoom));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger is the pen; its position is a fraction of the window.
      const ScreenMetrics m = GetScreenMetrics();
      const intptr_t at = PenParam(e.tfinger.x * m.width, e.tfinger.y * m.height);
      if (e.type == SDL_FINGERDOWN && s.iconified) {
        BringBack();
      } else if (e.type == SDL_FINGERDOWN && !s.fingerDown && !s.penDown) {
        s.fingerDown = true;
        s.finger = e.tfinger.fingerId;
        Send(kMsgLButtonDown, kMkLButton, at);
      } else if (s.fingerDown && e.tfinger.fingerId == s.finger) {
        if (e.type == SDL_FINGERMOTION) {
          Send(kMsgMouseMove, kMkLButton, at);
        } else if (e.type == SDL_FINGERUP) {
          s.fingerDown = false;
          Send(kMsgLButtonUp, 0, at);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F9) {
        if (!e.key.repeat) Rotate();
        break;
      }
      if (e.key.keysym.sym == SDLK_F12) {
        if (!e.key.repeat) PressPowerButton();
        break;
      }
      if (const uint32_t vk = KeyCode(e.key.keysym.sym))
        Send(kMsgKeyDown, vk, intptr_t(1 | (e.key.repeat ? (1u << 30) : 0u)));
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_F9 || e.key.keysym.sym == SDLK_F12) break;
      if (const uint32_t vk = KeyCode(e.key.keysym.sym)) Send(kMsgKeyUp, vk, intptr_t(0xC0000001u));
      break;
    default: break;
  }
}

}  // namespace

bool StartDisplayWindow(std::string* error) {
  WindowState& s = State();
  if (s.window.IsOpen()) return true;
  s.uiThread = std::this_thread::get_id();
  const ScreenMetrics screen = GetScreenMetrics();
  if (!s.window.Open("Orvan", screen.width, screen.height, std::clamp(GetConfig().zoom, 0, 8), error)) return false;
  s.zoom = s.window.Zoom();
  s.shown = DisplayPicture{};
  s.counts = DisplayWindowCounts{};
  panel::SetFrameSink(OnFrame);
  ShowFrame(true);
  return true;
}

void StopDisplayWindow() {
  panel::SetFrameSink(nullptr);
  State().window.Close();
  State().penDown = State().fingerDown = false;
  State().iconified = false;
}

const char* DisplayWindowKeys() {
  return "  the mouse is the pen; arrows, Return, Escape, F1-F8, A-Z, 0-9 and Space are the\n"
         "  phone's keys; F9 turns the display; F11 is the display key (0xC3); F12 is the\n"
         "  power button (the display off, or on again)\n";
}

bool DisplayWindowOpen() { return State().window.IsOpen(); }

void MinimizeDisplayWindow(bool minimized) {
  if (OnUiThread()) {
    State().pendingMinimize = -1;
    ApplyMinimize(minimized);
  } else {
    State().pendingMinimize = minimized ? 1 : 0;
  }
}

DisplayWindowCounts GetDisplayWindowCounts() { return State().counts; }

void PumpDisplayWindow() {
  WindowState& s = State();
  if (!s.window.IsOpen() || !OnUiThread()) return;
  if (const int pending = s.pendingMinimize.exchange(-1); pending >= 0) ApplyMinimize(pending == 1);
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  if (s.stale) ShowFrame();
}

bool ReadDisplayWindow(int32_t* width, int32_t* height, std::string* rgb565) {
  WindowState& s = State();
  if (!s.window.IsOpen() || !OnUiThread()) return false;
  int w = 0, h = 0;
  if (!s.window.Read(&w, &h, rgb565)) return false;
  // An iconified window shows nothing on the desktop.
  if (SDL_GetWindowFlags(s.window.Handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
    rgb565->assign(rgb565->size(), '\0');
  *width = w;
  *height = h;
  return true;
}

int ShowWindowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags) {
  WindowState& s = State();
  if (!s.window.IsOpen() || !OnUiThread()) return 0;
  static const struct {
    int id;
    const char* label;
  } kLabels[] = {{IDOK, "OK"},        {IDCANCEL, "Cancel"}, {IDABORT, "Abort"}, {IDRETRY, "Retry"},
                 {IDIGNORE, "Ignore"}, {IDYES, "Yes"},       {IDNO, "No"}};
  const std::vector<int> ids = MessageBoxButtons(flags);
  const int answer = DefaultMessageBoxAnswer(flags);
  const bool cancellable = std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end();
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (int id : ids) {
    SDL_MessageBoxButtonData b{};
    b.buttonid = id;
    for (const auto& l : kLabels)
      if (l.id == id) b.text = l.label;
    if (id == answer) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (id == IDCANCEL || (!cancellable && ids.size() == 1)) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(b);
  }
  uint32_t kind = SDL_MESSAGEBOX_INFORMATION;
  if ((flags & MB_ICONMASK) == MB_ICONERROR) kind = SDL_MESSAGEBOX_ERROR;
  else if ((flags & MB_ICONMASK) == MB_ICONWARNING) kind = SDL_MESSAGEBOX_WARNING;
  // SDL draws the text as it is, one line a line: broken into lines that
  // fit within the screen (the X core fonts are about 8 pixels a
  // character), and no longer than reads well.
  SDL_DisplayMode mode;
  const int screenWidth = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 ? mode.w : 640;
  const size_t columns = size_t(std::clamp(screenWidth * 4 / 5 / 8, 20, 72));
  const std::string title = ToUtf8(caption), message = ToUtf8(WrapMessageBoxText(text, columns));
  SDL_MessageBoxData box{};
  box.flags = kind | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = nullptr;  // centred on the screen: SDL places a box over its window off to one side
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = int(buttons.size());
  box.buttons = buttons.data();
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "message box not shown: %s\n", SDL_GetError());
    return 0;
  }
  if (pressed < 0) return 0;
  return pressed;
}

}  // namespace plat
