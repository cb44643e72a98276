/*
 * Picks a font file in a fixed order: the Tahoma files in kWineFontFolder, then fontconfig's match
 * for the family, then its match for kFallbackFamily. Match does the fontconfig queries for both
 * later steps, and IsFile drops paths that are not regular files.
 */
#include "platform/text/font_files.h"

#include <filesystem>
#include <mutex>

#include "platform/text/fontconfig_config.h"

namespace plat::fonts {
namespace {

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// fontconfig's best match for a family at a weight; "" when it has none.
std::string Match(const std::string& family, bool bold) {
  // The configuration is loaded on the first call and kept for later ones; the lock lets one
  // thread at a time query it.
  static std::mutex lock;
  static FontconfigConfig config;
  std::lock_guard<std::mutex> hold(lock);
  if (config.get() == nullptr) return "";
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return "";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config.get(), pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  // The path points into the matched pattern, so it is copied before that pattern is destroyed.
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return IsFile(file) ? file : "";
}

}  // namespace

std::string FallbackFontFile(bool bold) { return Match(kFallbackFamily, bold); }

std::string FontFileFor(U16View face, bool bold) {
  if (EqualNoCase(face, u"Tahoma")) {
    const std::string wine = std::string(kWineFontFolder) + (bold ? "/tahomabd.ttf" : "/tahoma.ttf");
    if (IsFile(wine)) return wine;
  }
  // An empty face, or Tahoma without its wine file, goes straight to the fallback family.
  if (!face.empty() && !EqualNoCase(face, u"Tahoma")) {
    std::string file = Match(ToUtf8(face), bold);
    if (!file.empty()) return file;
  }
  return FallbackFontFile(bold);
}

}  // namespace plat::fonts
