// Screenshots from whole runs: the player and orvan-screen, headless, with
// scripts that save the display and turn it.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_device.h"

namespace {

int RunProgram(const std::string& program, const std::string& args) {
  const std::string command = std::string(ORVAN_BINARY_DIR) + "/" + program + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

bool ReadPng(const std::string& path, Picture* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out->width = image.width;
  out->height = image.height;
  out->rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
}

std::string Script(const test::TempDevice& device, const std::string& lines) {
  const std::string path = device.root() + "/script.txt";
  std::ofstream(path) << lines;
  return path;
}

}  // namespace

TEST(Shots, PlayerRunSavesTheDisplay) {
  test::TempDevice device;
  const std::string shot = device.root() + "/player.png";
  const std::string args = "--headless --virtual-time --device '" + device.deviceHost() + "' --card '" +
                           device.cardHost() + "' --screen 240x320 --script '" +
                           Script(device, "wait 500\nshot " + shot + "\nquit\n") + "'";
  ASSERT_EQ(RunProgram("orvan", args), 0);
  Picture picture;
  ASSERT_TRUE(ReadPng(shot, &picture));
  EXPECT_EQ(picture.width, 240u);
  EXPECT_EQ(picture.height, 320u);
}

TEST(Shots, TestCardTurnsWithTheDisplay) {
  test::TempDevice device;
  const std::string upright = device.root() + "/upright.png", turned = device.root() + "/turned.png";
  const std::string args = "--headless --virtual-time --device '" + device.deviceHost() + "' --screen 240x320 --script '" +
                           Script(device, "wait 400\nshot " + upright + "\nrotate 90\nwait 100\nshot " + turned +
                                              "\nwindow-shot " + turned + "\nquit\n") +
                           "'";
  // Without a window the window shot fails the script.
  EXPECT_EQ(RunProgram("orvan-screen", args), 2);
  Picture a, b;
  ASSERT_TRUE(ReadPng(upright, &a));
  ASSERT_TRUE(ReadPng(turned, &b));
  EXPECT_EQ(a.width, 240u);
  EXPECT_EQ(a.height, 320u);
  EXPECT_EQ(b.width, 320u);
  EXPECT_EQ(b.height, 240u);
  // The colour bars run along the top whichever way the display is held:
  // red at the left end, magenta at the right.
  for (const Picture* p : {&a, &b}) {
    const uint8_t* left = &p->rgb[(4 * p->width + 4) * 3];
    const uint8_t* right = &p->rgb[(4 * p->width + p->width - 5) * 3];
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[1], 0);
    EXPECT_EQ(right[0], 255);
    EXPECT_EQ(right[2], 255);
    EXPECT_EQ(right[1], 0);
  }
}

TEST(Shots, BarsOnTheDevicesSkinAndRegistry) {
  test::TempDevice device;
  const std::string gfx = device.deviceHost() + "/Program Files/Orvan";
  ASSERT_EQ(std::system(("mkdir -p '" + gfx + "' && cp -r '" + ORVAN_BINARY_DIR + "/skin/0' '" + gfx + "/gfx'").c_str()),
            0);
  ASSERT_EQ(RunProgram("orvan-reg", "--device '" + device.deviceHost() +
                                        "' set 'HKLM\\System\\State\\Phone' 'Current Operator Name' sz:TestNet"),
            0);
  const std::string closed = device.root() + "/closed.png", open = device.root() + "/open.png";
  const std::string run = "--bars --battery 20 --headless --virtual-time --device '" + device.deviceHost() +
                          "' --card '" + device.cardHost() + "' --screen 240x320 --script '";
  ASSERT_EQ(RunProgram("orvan-screen", run + Script(device, "wait 200\nshot " + closed + "\nquit\n") + "'"), 0);
  ASSERT_EQ(RunProgram("orvan-screen", "--menu 5 " + run + Script(device, "wait 600\nshot " + open + "\nquit\n") + "'"),
            0);
  Picture bars, menu;
  ASSERT_TRUE(ReadPng(closed, &bars));
  ASSERT_TRUE(ReadPng(open, &menu));
  ASSERT_EQ(bars.width, 240u);
  ASSERT_EQ(bars.height, 320u);
  auto at = [](const Picture& p, int x, int y) { return &p.rgb[(size_t(y) * p.width + size_t(x)) * 3]; };
  // A white page between a dark header and a dark bottom bar whose Songs
  // cell is tinted blue.
  EXPECT_EQ(at(bars, 120, 160)[0], 255);
  EXPECT_LT(at(bars, 120, 50)[0], 80);
  EXPECT_LT(at(bars, 5, 316)[2], 80);
  EXPECT_GT(at(bars, 70, 316)[2], at(bars, 70, 316)[0] + 40);
  // The red battery fill at 20 percent.
  const uint8_t* fill = at(bars, 223, 8);
  EXPECT_GT(fill[0], 150);
  EXPECT_LT(fill[1], 80);
  // With the menu open the page is darkened and the menu's buttons stand at
  // the bottom.
  EXPECT_LT(at(menu, 120, 58)[0], 160);
  EXPECT_NE(at(menu, 120, 300)[0], at(bars, 120, 300)[0]);
}
