// Writes the seed corpus of the lang.ini reader into the folder given: a
// whole translation as an editor saves it, and the odd forms the reader meets.
#include <string>

#include "support/seed_files.h"

namespace {

std::vector<uint8_t> Utf16le(const std::u16string& text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(uint8_t(c & 0xFF));
    bytes.push_back(uint8_t(c >> 8));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = seeds::FolderArgument(argc, argv);
  if (folder.empty()) return 2;
  seeds::Save(folder, "german",
              Utf16le(u"\uFEFFs_NoService=Kein Netz\r\ns_FlightMode=Flugmodus\r\ns_AllSongs=Alle Titel\r\n"
                      u"s_ShuffleAlbums=Alben mischen\r\ns_Shuffle=Mischen\r\n"
                      u"s_BrowseHints=Ordner antippen, um die Bibliothek zu setzen\r\ns_Songs=Titel\r\n"
                      u"s_Up=Zur\u00FCck\r\ns_NowPlaying=Jetzt l\u00E4uft\r\n"));
  seeds::Save(folder, "lf_only", Utf16le(u"s_Cancel=Abbruch\ns_Quit=Ende\n"));
  seeds::Save(folder, "long_line", Utf16le(std::u16string(300, u'-') + u"s_Shuffle=" + std::u16string(90, u'z')));
  std::vector<uint8_t> odd = Utf16le(u"s_Up=\U0001F3B5");
  odd.push_back(0x41);
  seeds::Save(folder, "odd_byte_surrogates", odd);
  seeds::Save(folder, "zero_unit", Utf16le(std::u16string(u"s_Quit=") + u'\0' + u"x\r\ns_Shuffle=\r"));
  seeds::Save(folder, "empty", {});
  return 0;
}
