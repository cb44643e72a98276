// The debug program prints what the player sees in music files.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "support/aac_builder.h"
#include "support/audio_bytes.h"
#include "support/mp4_builder.h"
#include "support/run_program.h"
#include "support/temp_device.h"

using namespace audio_bytes;

namespace {

// Runs the real orvan-inspect binary through the shell on files built in a temporary device
// folder, then compares its whole standard output with the expected JSON lines. The paths are host
// paths, so they appear in the output as given.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Appends a nonzero exit code to the output, so one string comparison checks both; a successful
// run adds nothing. Standard error is dropped.
std::string RunInspect(const std::string& arguments) {
  std::string line = std::string(ORVAN_BINARY_DIR) + "/orvan-inspect " + arguments + " 2>/dev/null";
  test::ProgramRun run = test::RunProgram(line);
  if (run.code != 0) run.out += "<exit " + std::to_string(run.code) + ">";
  return run.out;
}

}  // namespace

TEST(OrvanInspect, OneJsonLineForEveryFile) {
  test::TempDevice device;
  const uint32_t word = MpegWord(1, 3, 9, 0);
  Bytes jpeg = FakeJpeg(5000);
  Bytes song = Id3Tag(3, {Id3Frame(3, "TIT2", Utf16Le(u"Caf\u00e9 \"Live\"")), Id3Frame(3, "TPE1", Latin1("Band")),
                          Id3Frame(3, "TALB", Latin1("Album")), Id3Frame(3, "TRCK", Latin1("2/9")),
                          Id3Frame(3, "APIC", ApicData(0, "image/jpeg", {0}, jpeg))});
  // 3828 frames of 1152 samples at 44.1 kHz last 99.997 s, hence the expected duration of 99. The
  // 1,668 bytes over that time are about 133 bits a second, hence bitrate 0.
  Append(song, XingFrame(word, 417, 32, 3828));  // 100 s; the bit rate counts the 1,668 audio bytes alone
  Append(song, Frames(word, 417, 3));
  device.Write("a.mp3", Text(song));
  // Zero bytes hold no MPEG frame, so type and duration stay 0 while the tag at the end still
  // supplies the texts.
  Bytes old(400, 0);
  Append(old, Id3v1("Old", "Someone", "Record", "1987", 4));
  device.Write("b.mp3", Text(old));
  device.Write("notes.txt", "plain text\n");

  // Opens a shell quote that the uses below close after the file name.
  const std::string root = "'" + device.root() + "/";
  EXPECT_EQ(RunInspect("--cover " + root + "cover.jpg' " + root + "a.mp3' " + root + "b.mp3' " + root + "notes.txt'"),
            "{\"path\":\"" + device.root() +
                "/a.mp3\",\"type\":1,\"duration\":99,\"bitrate\":0,\"title\":\"Caf\xC3\xA9 \\\"Live\\\"\","
                "\"artist\":\"Band\",\"album\":\"Album\",\"year\":0,\"track\":2,\"genre\":\"\",\"comment\":\"\","
                "\"cover\":true}\n"
                "{\"path\":\"" + device.root() +
                "/b.mp3\",\"type\":0,\"duration\":0,\"bitrate\":0,\"title\":\"Old\",\"artist\":\"Someone\","
                "\"album\":\"Record\",\"year\":1987,\"track\":4,\"genre\":\"\",\"comment\":\"\",\"cover\":false}\n"
                "{\"path\":\"" + device.root() +
                "/notes.txt\",\"type\":0,\"duration\":0,\"bitrate\":0,\"title\":\"\",\"artist\":\"\",\"album\":\"\","
                "\"year\":0,\"track\":0,\"genre\":\"\",\"comment\":\"\",\"cover\":false}\n");
  // Only a.mp3 carries a picture; the files after it must leave the saved cover untouched.
  EXPECT_EQ(device.Read("cover.jpg"), Text(jpeg));
  // Without arguments nothing may reach standard output, and the exit code is 2.
  EXPECT_EQ(RunInspect(""), "<exit 2>");
}

TEST(OrvanInspect, AacFamilyFiles) {
  test::TempDevice device;
  mp4build::M4aTags tags;
  tags.title = "Caf\xC3\xA9";
  tags.artist = "Band";
  tags.album = "Album";
  tags.comment = "Note";
  tags.date = "2004-05-12";
  tags.track = 3;
  // The gnre number is one more than the ID3v1 genre index, so 18 means index 17, Rock.
  tags.genreNumber = 18;
  // 8,820,000 units at 44,100 a second give 200 s.
  device.Write("a.m4a", Text(mp4build::M4a(44100, 8820000, tags)));
  // 100 s of silent ADTS frames at 44.1 kHz.
  device.Write("b.aac", Text(aacbuild::Repeat(aacbuild::AdtsFrame(aacbuild::SilentBlock(1)), 4307)));
  const std::string root = "'" + device.root() + "/";
  // The 4307 AAC frames of 1024 samples last 100.008 s; one fewer would give 99.985 s and could
  // print as 99. The year 2004 comes from the front of the full date.
  EXPECT_EQ(RunInspect("--cover " + root + "cover.jpg' " + root + "a.m4a' " + root + "b.aac'"),
            "{\"path\":\"" + device.root() +
                "/a.m4a\",\"type\":4,\"duration\":200,\"bitrate\":0,\"title\":\"Caf\xC3\xA9\",\"artist\":\"Band\","
                "\"album\":\"Album\",\"year\":2004,\"track\":3,\"genre\":\"Rock\",\"comment\":\"Note\",\"cover\":false}\n"
                "{\"path\":\"" + device.root() +
                "/b.aac\",\"type\":4,\"duration\":100,\"bitrate\":0,\"title\":\"\",\"artist\":\"\",\"album\":\"\","
                "\"year\":0,\"track\":0,\"genre\":\"\",\"comment\":\"\",\"cover\":false}\n");
}
