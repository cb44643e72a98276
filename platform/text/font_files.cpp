/*
 * Finds font files through fontconfig for the text drawing code. A face name is resolved by a
 * single best match, while a missing character is resolved by walking a sorted list of faces until
 * one holds it. Both paths share one lazily built configuration and its lock, and both report
 * failure as an empty string. Sorted lists and per-character answers are kept until the process
 * ends, so fonts installed later do not change an answer already given.
 */
#include "platform/text/font_files.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/handle.h"
#include "platform/text/fontconfig_config.h"

namespace plat::fonts {
namespace {

bool IsFile(const std::string& path) {
  // The error_code overload keeps a missing or unreadable path from throwing; it just yields
  // false, as does an empty path.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

using FontSet = Handle<FcFontSet, FcFontSetDestroy>;

// fontconfig's configuration and what was asked of it, under one lock.
struct Fontconfig {
  std::mutex lock;
  FontconfigConfig config;
  // Declared after config so that the sets are destroyed before the configuration they came from.
  std::map<std::pair<std::string, bool>, FontSet> sorted;  // (family, bold) -> faces nearest first
  std::map<std::tuple<std::string, bool, char32_t>, std::string> characters;  // -> file
};

Fontconfig& GetFontconfig() {
  static Fontconfig fontconfig;
  return fontconfig;
}

// A pattern asking for a scalable face of the family at the weight, with
// the configuration's substitutions.
FcPattern* Ask(FcConfig* config, const std::string& family, bool bold) {
  // The caller owns the returned pattern and must destroy it.
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// fontconfig's best match for a family at a weight; "" when it has none.
std::string Match(const std::string& family, bool bold) {
  Fontconfig& fc = GetFontconfig();
  // The mutex is not recursive, so code already holding it must not call Match.
  std::lock_guard<std::mutex> hold(fc.lock);
  if (fc.config.get() == nullptr) return "";
  FcPattern* pattern = Ask(fc.config.get(), family, bold);
  if (pattern == nullptr) return "";
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(fc.config.get(), pattern, &result);
  // The path belongs to the matched pattern, so it is copied out before that pattern is destroyed.
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return IsFile(file) ? file : "";
}

// A face that can stand in for a character: scalable outlines (monochrome
// rendering draws them), not a colour face, the file's first face.
bool Usable(FcPattern* font, char32_t code, std::string* file) {
  FcCharSet* charset = nullptr;
  FcBool scalable = FcFalse, colour = FcFalse;
  int index = 0;
  FcChar8* path = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !FcCharSetHasChar(charset, code))
    return false;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  // A face that does not state the colour property passes, whereas one that does not state
  // scalability is refused above.
  if (FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour) return false;
  // OpenFreeTypeFace opens index 0, so a later face of a collection would load as a different
  // font.
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return false;
  *file = reinterpret_cast<const char*>(path);
  return IsFile(*file);
}

}  // namespace

std::string FallbackFontFile(bool bold) { return Match(kFallbackFamily, bold); }

std::string FontFileFor(U16View face, bool bold) {
  if (EqualNoCase(face, u"Tahoma")) {
    const std::string wine = std::string(kWineFontFolder) + (bold ? "/tahomabd.ttf" : "/tahoma.ttf");
    if (IsFile(wine)) return wine;
  }
  // Tahoma without its wine file skips the family match and goes straight to the fallback family,
  // as does an empty name.
  if (!face.empty() && !EqualNoCase(face, u"Tahoma")) {
    std::string file = Match(ToUtf8(face), bold);
    if (!file.empty()) return file;
  }
  return FallbackFontFile(bold);
}

std::string CharacterFontFile(U16View face, bool bold, char32_t code) {
  Fontconfig& fc = GetFontconfig();
  std::lock_guard<std::mutex> hold(fc.lock);
  if (fc.config.get() == nullptr) return "";
  const std::string family = ToUtf8(face);
  const auto key = std::make_tuple(family, bold, code);
  if (auto found = fc.characters.find(key); found != fc.characters.end()) return found->second;
  auto sorted = fc.sorted.find({family, bold});
  if (sorted == fc.sorted.end()) {
    FcFontSet* set = nullptr;
    if (FcPattern* pattern = Ask(fc.config.get(), family, bold)) {
      FcResult result = FcResultNoMatch;
      // FcFalse turns trimming off, so faces adding no new characters stay in the list; Usable may
      // refuse an earlier face that covers the same ones.
      set = FcFontSort(fc.config.get(), pattern, FcFalse, nullptr, &result);
      FcPatternDestroy(pattern);
    }
    // A null set is stored too, so a failed sort is not repeated for this family and weight.
    sorted = fc.sorted.emplace(std::make_pair(family, bold), FontSet(set)).first;
  }
  std::string file;
  if (FcFontSet* set = sorted->second.get()) {
    for (int i = 0; i < set->nfont; ++i) {
      if (Usable(set->fonts[i], code, &file)) break;
      // Usable may have written a path before its final file check failed.
      file.clear();
    }
  }
  // An empty answer is remembered as well, sparing another walk for a character no face has.
  fc.characters.emplace(key, file);
  return file;
}

}  // namespace plat::fonts
