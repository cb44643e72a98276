// Writes the seed corpus of the "orvan2.tag" reader into the folder given:
// files as the writer makes them and the damaged forms the reader meets.
#include <string>

#include "orvan/core/caches/folder_cache_format.h"
#include "support/seed_files.h"

int main(int argc, char** argv) {
  const std::string folder = seeds::FolderArgument(argc, argv);
  if (folder.empty()) return 2;
  seeds::Save(folder, "three_rows", EncodeTitleCache({{0, u"a", 61}, {0, u"", 0}, {0, u"c", 3600}}));
  std::vector<TitleRow> many(255);
  for (size_t i = 0; i < many.size(); ++i) many[i] = {0, plat::U16(i % 130, u't'), uint32_t(i * 1000)};
  seeds::Save(folder, "full", EncodeTitleCache(many));
  std::vector<uint8_t> cut = EncodeTitleCache({{0, u"one", 1}, {0, u"two", 2}});
  cut.resize(cut.size() - 3);
  seeds::Save(folder, "cut_row", cut);
  seeds::Save(folder, "count_past_end", {9, 1, 4, 'a', 0, 0, 0, 0, 0, 0, 1});
  return 0;
}
