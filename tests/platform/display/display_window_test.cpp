// The window back end on SDL's dummy video driver: frames reach the window,
// the pen and keys become messages, the rotate key turns the display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/display_setup.h"
#include "platform/display/display_shot.h"
#include "platform/display/display_window.h"
#include "platform/run/config.h"
#include "platform/run/script.h"
#include "platform/window/window.h"

using namespace plat;

namespace {

struct Message {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};
std::vector<Message> g_messages;
void Collect(uint32_t message, uintptr_t wParam, intptr_t lParam) { g_messages.push_back({message, wParam, lParam}); }

// Writes a picture into the panel through the raw frame buffer.
std::vector<uint16_t> PaintPanel() {
  // Works for panels whose rows are packed 16-bit pixels: a row is copied in one piece and only
  // strideY is used to reach the next.
  RawFrameBufferRecord raw;
  EXPECT_TRUE(GetRawFrameBuffer(&raw));
  std::vector<uint16_t> picture(size_t(raw.width) * size_t(raw.height));
  // Scatters the index over 16 bits so that a shifted or swapped pixel shows up: pixel 0 is 0x0000
  // and pixel 1 is 0x6EF3.
  for (size_t i = 0; i < picture.size(); i++) picture[i] = uint16_t(i * 2654435761u >> 7);
  for (int y = 0; y < raw.height; y++)
    std::memcpy(raw.frame + y * raw.strideY, picture.data() + size_t(y) * size_t(raw.width), size_t(raw.width) * 2);
  // Counts as one frame, and is what makes an open window look at the panel again.
  RawFrameBufferWritten();
  return picture;
}

// Opens a 12 x 20 display at zoom 2 in a window for each test and collects the messages it sends
// in g_messages. The configuration must be in place before the window starts, and the sink before
// any event is pushed.
class DisplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when video is initialised, so this must come before
    // StartDisplayWindow.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GetConfig().screenWidth = 12;
    GetConfig().screenHeight = 20;
    GetConfig().zoom = 2;
    GetDisplaySetup() = DisplaySetup{};
    ResetDisplay();
    g_messages.clear();
    SetDisplayMessageSink(Collect);
    std::string error;
    // A skip here keeps the test body from running, but TearDown still does, so the sink and the
    // zoom are put back.
    if (!StartDisplayWindow(&error)) GTEST_SKIP() << "no SDL video: " << error;
  }
  void TearDown() override {
    StopDisplayWindow();
    SetDisplayMessageSink(nullptr);
    // Tests outside this fixture share the configuration and expect no zoom.
    GetConfig().zoom = 1;
    ResetDisplay();
  }
  // Queues one event and handles it at once, so its effects can be checked as soon as this
  // returns. SDL_PushEvent gives 1 when the event was queued and 0 when a filter dropped it.
  void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    PumpDisplayWindow();
  }
  // Makes a motion or left button event at a place in window pixels, which are zoomed. SDL_Event
  // is a union, so the type decides which member gets the coordinates.
  SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
  }
};

}  // namespace

TEST_F(DisplayWindow, ShowsEachFrameZoomed) {
  const std::vector<uint16_t> picture = PaintPanel();
  int32_t w = 0, h = 0;
  std::string shown;
  ASSERT_TRUE(ReadDisplayWindow(&w, &h, &shown));
  // 12 x 20 at zoom 2.
  ASSERT_EQ(w, 24);
  ASSERT_EQ(h, 40);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      uint16_t p;
      std::memcpy(&p, shown.data() + (size_t(y) * size_t(w) + size_t(x)) * 2, 2);
      // Each picture pixel covers a 2 x 2 block: window pixel (5, 3) shows picture pixel (2, 1),
      // index 1 * 12 + 2 = 14.
      ASSERT_EQ(p, picture[size_t(y / 2) * 12 + size_t(x / 2)]) << x << "," << y;
    }
  }
}

// Frames that change nothing are neither uploaded nor presented; a frame
// that changes one band of rows uploads that band alone, and the window then
// shows the whole new picture.
TEST_F(DisplayWindow, PresentsOnlyWhatChanged) {
  // The window from SetUp has the small size and zoom 2, so it is closed and a new one opened on
  // the larger panel.
  StopDisplayWindow();
  GetConfig().screenWidth = 48;
  GetConfig().screenHeight = 64;
  GetConfig().zoom = 1;
  ResetDisplay();
  std::string error;
  ASSERT_TRUE(StartDisplayWindow(&error)) << error;
  // The counters are compared as differences from here on, which leaves out the opening picture.
  const DisplayWindowCounts opened = GetDisplayWindowCounts();
  EXPECT_EQ(opened.presents, 1u);  // the window's first picture, whole
  EXPECT_EQ(opened.rowsUploaded, 64u);

  std::vector<uint16_t> picture = PaintPanel();
  // Nine more frames with the same pixels: with the one from PaintPanel that makes ten frames, but
  // only the first has anything to present.
  for (int i = 0; i < 9; i++) RawFrameBufferWritten();
  DisplayWindowCounts counts = GetDisplayWindowCounts();
  EXPECT_EQ(counts.frames - opened.frames, 10u);
  EXPECT_EQ(counts.presents - opened.presents, 1u);
  EXPECT_EQ(counts.rowsUploaded - opened.rowsUploaded, 64u);

  RawFrameBufferRecord raw;
  ASSERT_TRUE(GetRawFrameBuffer(&raw));
  for (int y = 30; y < 50; y++)
    for (int x = 0; x < 48; x += 7) {
      // Flipping all bits is certain to change the pixel. Only every seventh pixel changes, yet
      // rows 30 to 49 all count, so 20 rows are uploaded. The expected picture gets the same
      // change, for the comparison at the end.
      picture[size_t(y) * 48 + size_t(x)] ^= 0xFFFF;
      std::memcpy(raw.frame + y * raw.strideY + x * raw.strideX, &picture[size_t(y) * 48 + size_t(x)], 2);
    }
  RawFrameBufferWritten();
  const DisplayWindowCounts band = GetDisplayWindowCounts();
  EXPECT_EQ(band.presents - counts.presents, 1u);
  EXPECT_EQ(band.rowsUploaded - counts.rowsUploaded, 20u);
  int32_t w = 0, h = 0;
  std::string shown;
  ASSERT_TRUE(ReadDisplayWindow(&w, &h, &shown));
  // The sizes must match first, because memcmp reads that many bytes from both.
  ASSERT_EQ(shown.size(), picture.size() * 2);
  EXPECT_EQ(std::memcmp(shown.data(), picture.data(), shown.size()), 0);
}

TEST_F(DisplayWindow, PenMovesOnlyWhilePressedAndIsClamped) {
  Push(Mouse(SDL_MOUSEMOTION, 4, 4));  // not pressed: nothing
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 6));
  // Far outside the window on both sides: x is held at the last column, 11, and y at 0.
  Push(Mouse(SDL_MOUSEMOTION, 400, -8));
  Push(Mouse(SDL_MOUSEBUTTONUP, 22, 39));
  Push(Mouse(SDL_MOUSEMOTION, 4, 4));
  ASSERT_EQ(g_messages.size(), 3u);
  EXPECT_EQ(g_messages[0].message, kMsgLButtonDown);
  EXPECT_EQ(g_messages[0].wParam, kMkLButton);
  // lParam holds y in the high word and x in the low word, in display pixels: window (10, 6) at
  // zoom 2 is (5, 3).
  EXPECT_EQ(g_messages[0].lParam, intptr_t((3 << 16) | 5));
  EXPECT_EQ(g_messages[1].message, kMsgMouseMove);
  EXPECT_EQ(g_messages[1].lParam, intptr_t((0 << 16) | 11));
  EXPECT_EQ(g_messages[2].message, kMsgLButtonUp);
  // Window (22, 39) halves to (11, 19), the bottom right pixel.
  EXPECT_EQ(g_messages[2].lParam, intptr_t((19 << 16) | 11));
}

TEST_F(DisplayWindow, KeysAndTheRotateKey) {
  Push(Key(SDL_KEYDOWN, SDLK_LEFT));
  Push(Key(SDL_KEYUP, SDLK_LEFT));
  Push(Key(SDL_KEYDOWN, SDLK_F3));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN));
  ASSERT_EQ(g_messages.size(), 4u);
  EXPECT_EQ(g_messages[0].message, kMsgKeyDown);
  EXPECT_EQ(g_messages[0].wParam, kVkLeft);
  EXPECT_EQ(g_messages[1].message, kMsgKeyUp);
  // Function keys are numbered in a row, so F3 is two after F1.
  EXPECT_EQ(g_messages[2].wParam, kVkF1 + 2);
  EXPECT_EQ(g_messages[3].wParam, kVkReturn);
  g_messages.clear();
  PaintPanel();
  Push(Key(SDL_KEYDOWN, SDLK_F9));
  EXPECT_EQ(GetDisplayOrientation(), kOrientation90);
  // The rotate key is used up by the window: the program sees the changed setting but no key
  // message.
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0].message, kMsgSettingChange);
  EXPECT_EQ(g_messages[0].wParam, kSettingChangeDisplay);
  int32_t w = 0, h = 0;
  std::string shown;
  ASSERT_TRUE(ReadDisplayWindow(&w, &h, &shown));
  // The 12 x 20 picture is now 20 x 12, and the window has followed it at zoom 2.
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 24);
  // The pen now reports turned coordinates, clamped to the turned size.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 39, 23));
  // Window (39, 23) halves to (19, 11), the last pixel of the turned picture.
  EXPECT_EQ(g_messages.back().lParam, intptr_t((11 << 16) | 19));
}

TEST_F(DisplayWindow, TheDisplayKeyAndThePowerButton) {
  Push(Key(SDL_KEYDOWN, SDLK_F11));
  Push(Key(SDL_KEYUP, SDLK_F11));
  ASSERT_EQ(g_messages.size(), 2u);
  EXPECT_EQ(g_messages[0].message, kMsgKeyDown);
  EXPECT_EQ(g_messages[0].wParam, kVkDisplayKey);
  EXPECT_EQ(g_messages[1].message, kMsgKeyUp);
  EXPECT_EQ(g_messages[1].wParam, kVkDisplayKey);
  // The power button is the system's, not a key the program reads: it
  // darkens the display, and a second press lights it again.
  g_messages.clear();
  ASSERT_TRUE(DisplayPoweredOn());
  Push(Key(SDL_KEYDOWN, SDLK_F12));
  // The release does nothing; if it also switched the power, the display would be lit again at the
  // next check.
  Push(Key(SDL_KEYUP, SDLK_F12));
  EXPECT_FALSE(DisplayPoweredOn());
  Push(Key(SDL_KEYDOWN, SDLK_F12));
  EXPECT_TRUE(DisplayPoweredOn());
  EXPECT_TRUE(g_messages.empty());
}

// Needs no window, so it does without the fixture: the shot is taken from the display itself. Both
// it and WritePngRgb565 return an empty string on success and the reason otherwise.
TEST(DisplayShot, SavesWhatTheDisplayShows) {
  GetConfig().screenWidth = 6;
  GetConfig().screenHeight = 4;
  ResetDisplay();
  const std::vector<uint16_t> picture = PaintPanel();
  const std::string path = ::testing::TempDir() + "display_shot.png";
  ASSERT_EQ(SaveDisplayShot(path), "");
  png_image image{};
  // libpng refuses to read into an image record whose version is not set.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // Set after the header is read, since that call fills in the file's own format. PNG_IMAGE_SIZE
  // depends on it: 6 * 4 * 3 = 72 bytes here.
  image.format = PNG_FORMAT_RGB;
  ASSERT_EQ(image.width, 6u);
  ASSERT_EQ(image.height, 4u);
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // Only the bits the 16-bit pixel really has are compared, so how the rest of each byte is filled
  // is left open. Pixel 1, 0x6EF3, must give red 13, green 55 and blue 19.
  for (size_t i = 0; i < picture.size(); i++) {
    const uint16_t p = picture[i];
    ASSERT_EQ(rgb[i * 3] >> 3, p >> 11) << i;
    ASSERT_EQ(rgb[i * 3 + 1] >> 2, (p >> 5) & 63) << i;
    ASSERT_EQ(rgb[i * 3 + 2] >> 3, p & 31) << i;
  }
  EXPECT_EQ(WritePngRgb565(path, 0, 0, {}), "no picture to save");
  EXPECT_NE(WritePngRgb565("/nonexistent-folder/x.png", 1, 1, {0}), "");
  std::remove(path.c_str());
}

TEST_F(DisplayWindow, InputReachesTheWindowInFrontThroughTheQueue) {
  ResetWindowSystem();
  ASSERT_TRUE(RegisterWindowClass(u"Front", DefWindowProc));
  const Hwnd front = CreateWindow(u"Front", u"Front", 0, 0, 0, 12, 20, Hwnd::None);
  ASSERT_NE(front, Hwnd::None);
  SetForegroundWindow(front);
  // From here on input arrives as posted messages for the foreground window, so it is read with
  // PeekMessage and not from g_messages.
  ConnectDisplayToWindows();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 6, 8));
  Push(Key(SDL_KEYDOWN, SDLK_F9));
  std::vector<Msg> got;
  Msg msg;
  while (PeekMessage(&msg, true)) got.push_back(msg);
  // Other messages may follow, but the pen and the setting change must be the first two, in the
  // order they were pushed.
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, front);
  EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[0].lParam, LParam((4 << 16) | 3));
  EXPECT_EQ(got[1].message, WM_SETTINGCHANGE);
  EXPECT_EQ(got[1].wParam, WParam(0x3002));
  // A disabled window drops the pen.
  EnableWindow(front, false);
  Push(Mouse(SDL_MOUSEBUTTONUP, 6, 8));
  // Empties the whole queue, so a pen message behind others would be found too.
  bool pen = false;
  while (PeekMessage(&msg, true)) pen = pen || msg.message == WM_LBUTTONUP;
  EXPECT_FALSE(pen);
  ResetWindowSystem();
}

namespace {

std::vector<std::pair<uint32_t, WParam>> g_mainSeen;
// Notes just activation, focus and pen-down messages, so the sequences below can be compared
// exactly while painting and the like go by unseen. Everything still goes to DefWindowProc, which
// does the default handling.
LResult MainProc(Hwnd h, uint32_t m, WParam w, LParam l) {
  if (m == WM_ACTIVATE || m == WM_SETFOCUS || m == WM_KILLFOCUS || m == WM_LBUTTONDOWN) g_mainSeen.push_back({m, w});
  return DefWindowProc(h, m, w, l);
}

}  // namespace

TEST_F(DisplayWindow, TheDesktopsMinimiseAndRestoreReachTheMainWindow) {
  ResetWindowSystem();
  ASSERT_TRUE(RegisterWindowClass(u"Main", MainProc));
  const Hwnd main = CreateWindow(u"Main", u"Main", 0, 0, 0, 12, 20, Hwnd::None);
  SetScriptWindow(main);
  ShowWindow(main, SW_SHOW);
  ConnectDisplayToWindows();
  // Delivers what was posted. Pen messages wait in the queue until this runs, unlike the
  // activation and focus messages checked right after a push.
  auto drain = [] {
    Msg msg;
    while (PeekMessage(&msg, true)) DispatchMessage(msg);
  };
  using Seen = std::vector<std::pair<uint32_t, WParam>>;

  // The window manager iconified the window: the main window is minimised
  // as the phone's minimise button does it.
  g_mainSeen.clear();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(e);
  EXPECT_TRUE(IsIconic(main));
  // The high word of wParam, here 1, says that the window is minimised while it loses activation.
  EXPECT_EQ(g_mainSeen, (Seen{{WM_ACTIVATE, WA_INACTIVE | 0x10000}, {WM_KILLFOCUS, 0}}));
  // Restored from the task bar, it comes to the front with its activation
  // and focus.
  g_mainSeen.clear();
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  Push(e);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_EQ(GetForegroundWindow(), main);
  EXPECT_EQ(g_mainSeen, (Seen{{WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}}));

  // The program minimised itself; with no window manager the window stays
  // on the desktop, and the click on it brings the program back without
  // being a tap.
  ShowWindow(main, SW_MINIMIZE);
  // Cleared after the minimise, so its own deactivation and focus loss are not taken for effects
  // of the click.
  g_mainSeen.clear();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 6, 8));
  Push(Mouse(SDL_MOUSEBUTTONUP, 6, 8));
  // Needed to prove the click was swallowed: a forwarded pen-down would still be in the queue and
  // would only now reach MainProc.
  drain();
  EXPECT_FALSE(IsIconic(main));
  EXPECT_EQ(g_mainSeen, (Seen{{WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}}));
  // Back in front, a click is the pen again.
  g_mainSeen.clear();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 6, 8));
  drain();
  EXPECT_EQ(g_mainSeen, (Seen{{WM_LBUTTONDOWN, kMkLButton}}));
  SetScriptWindow(Hwnd::None);
  ResetWindowSystem();
}
