// Writes the seed corpus of the "orvan1.tag" reader into the folder given:
// files as the writer makes them and the damaged forms the reader meets.
#include <string>

#include "orvan/core/caches/folder_cache_format.h"
#include "support/seed_files.h"

int main(int argc, char** argv) {
  const std::string folder = seeds::FolderArgument(argc, argv);
  if (folder.empty()) return 2;
  seeds::Save(folder, "album_a", EncodeTagCache(u"A", u""));
  seeds::Save(folder, "both", EncodeTagCache(u"Disc \u00E9", u"Band \U0001F3B5"));
  seeds::Save(folder, "longest", EncodeTagCache(plat::U16(200, u'x'), plat::U16(200, u'y')));
  std::vector<uint8_t> cut = EncodeTagCache(u"Album", u"Artist");
  cut.resize(cut.size() - 3);
  seeds::Save(folder, "cut_artist", cut);
  seeds::Save(folder, "odd_count_no_zero", {3, 'A', 0, 'B', 5, 'C', 0, 'D', 0, 'E'});
  return 0;
}
