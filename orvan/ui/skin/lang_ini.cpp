/*
 * Turns the bytes of a translation file into lines and looks texts up in them by key. Opening
 * reads the file once and hands its bytes to the parser; each lookup then scans the parsed lines
 * and falls back to a default. The fuzz entry runs the same parser and lookup on arbitrary bytes.
 */
#include "orvan/ui/skin/lang_ini.h"

#include <cstdlib>

#include "platform/fs/fs_file.h"

LangIni ParseLangIni(const uint8_t* data, size_t size) {
  LangIni file;
  const size_t units = size / 2;
  plat::U16 line;
  for (size_t i = 0; i < units; ++i) {
    const char16_t c = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    line.push_back(c);
    // Testing after the push keeps the "\n" in its line and means that no empty line is stored.
    if (c == u'\n' || line.size() == kLangIniLineUnits) {
      file.lines.push_back(std::move(line));
      line.clear();
    }
  }
  if (!line.empty()) file.lines.push_back(std::move(line));
  return file;
}

bool OpenLangIni(plat::U16View path, LangIni* file) {
  plat::File in;
  if (!in.Open(path, plat::File::Mode::Read)) return false;
  std::vector<uint8_t> bytes(kLangIniMaxBytes);
  // Shrinks the buffer to what was read, so the parser does not take the unread rest for text.
  bytes.resize(in.Read(bytes.data(), bytes.size()));
  *file = ParseLangIni(bytes.data(), bytes.size());
  return true;
}

namespace {

void CopyCut(plat::U16View text, plat::U16* destination, int limit) {
  // A limit of 30 keeps 29 units; 1 or less gives an empty text.
  const size_t keep = limit > 0 ? size_t(limit - 1) : 0;
  destination->assign(text.substr(0, keep));
}

}  // namespace

void ReadIniValue(const LangIni* file, plat::U16View key, plat::U16* destination, plat::U16View defaultText,
                  int limit) {
  if (file && !key.empty()) {
    for (const plat::U16& stored : file->lines) {
      // A line's text ends at a zero unit, as a line reader's string does.
      plat::U16View line(stored);
      line = line.substr(0, line.find(u'\0'));
      const size_t at = line.find(key);
      if (at == plat::U16View::npos) continue;
      // A key with nothing after it yields an empty text, not the default.
      plat::U16View value = line.substr(at + key.size());
      value = value.substr(0, value.find(u'\r'));
      CopyCut(value, destination, limit);
      return;
    }
  }
  CopyCut(defaultText, destination, limit);
}

// Aborts when a line or a value breaks its length bound or a value still holds "\r".
int FuzzLangIni(const uint8_t* data, size_t size) {
  const LangIni file = ParseLangIni(data, size);
  for (const plat::U16& line : file.lines)
    if (line.empty() || line.size() > kLangIniLineUnits) abort();
  const struct {
    const char16_t* key;
    int limit;
  } keys[] = {{u"s_Shuffle=", 30}, {u"s_ShuffleAlbums=", 30}, {u"s_BrowseHints=", 80}, {u"=", 2}, {u"s_Up=", 1}};
  for (const auto& k : keys) {
    plat::U16 value = u"x";
    ReadIniValue(&file, k.key, &value, u"a default text longer than some limits", k.limit);
    if (value.size() >= size_t(k.limit) && !(k.limit <= 1 && value.empty())) abort();
    if (value.find(u'\r') != plat::U16::npos) abort();
  }
  return 0;
}
