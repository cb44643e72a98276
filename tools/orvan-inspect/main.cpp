// orvan-inspect: what the player sees in music files.
//
//   orvan-inspect [--cover OUT] [--exact-picture] FILE...
//
// Prints one JSON object a line for each file: its type (0 none, 1 MP3,
// 3 WAV, 4 AAC or MP4), duration in whole seconds, bitrate in kbit/s and
// the tags, and whether a cover picture was written to OUT. Unrecognised
// files are reported with type 0; the exit code is 0 unless the command
// line is wrong. Pictures are extracted the way the player does by default
// (fast: unsynchronised JPEGs as stored); --exact-picture removes the
// unsynchronisation.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "orvan/inspect/audio_file.h"
#include "platform/fs/fs.h"
#include "platform/text/ustring.h"

namespace {

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string JsonField(const char16_t* field) { return JsonText(plat::ToUtf8(plat::U16View(field))); }

// The host's root is mounted as the device root, so a host file name
// becomes the device path of the same file.
plat::U16 DevicePathOf(const std::string& hostPath) {
  std::error_code error;
  std::string absolute = std::filesystem::absolute(hostPath, error).lexically_normal().string();
  if (error) absolute = hostPath;
  plat::U16 path = plat::FromUtf8(absolute);
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  while (path.size() > 1 && path.back() == u'\\') path.pop_back();
  return path;
}

int Usage() {
  std::fprintf(stderr, "usage: orvan-inspect [--cover OUT] [--exact-picture] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cover;
  bool fastPicture = true;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--cover") {
      if (++i >= argc) return Usage();
      cover = argv[i];
    } else if (arg == "--exact-picture") {
      fastPicture = false;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else if (arg == "--") {
      for (++i; i < argc; ++i) files.push_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();

  plat::MountFolder(u"\\", "/");
  plat::SetFsLogSink([](plat::U16View line) { std::fprintf(stderr, "orvan-inspect: %s\n", plat::ToUtf8(line).c_str()); });
  AudioInspector = CreateAudioFileInfo();
  if (AudioInspector == nullptr) return 1;
  plat::U16 coverPath = cover.empty() ? plat::U16() : DevicePathOf(cover);
  for (const std::string& file : files) {
    TagInfo tags{};
    bool coverWritten = false;
    int type, duration, bitrate;
    {
      AudioSession session;
      OpenAudioFile(session, DevicePathOf(file));
      type = session.Info().Type;
      duration = GetAudioFileDuration(session);
      bitrate = session.Info().Bitrate;
      ReadAudioFileTags(session, &tags, fastPicture ? 1 : 0, coverPath, &coverWritten);
    }
    std::printf("{\"path\":%s,\"type\":%d,\"duration\":%d,\"bitrate\":%d,\"title\":%s,\"artist\":%s,"
                "\"album\":%s,\"year\":%d,\"track\":%d,\"genre\":%s,\"comment\":%s,\"cover\":%s}\n",
                JsonText(file).c_str(), type, duration, bitrate, JsonField(tags.Title).c_str(),
                JsonField(tags.Artist).c_str(), JsonField(tags.Album).c_str(), int(tags.Year), int(tags.Track),
                JsonField(tags.Genre).c_str(), JsonField(tags.Comment).c_str(), coverWritten ? "true" : "false");
  }
  DestroyAudioFileInfo(AudioInspector);
  AudioInspector = nullptr;
  return 0;
}
