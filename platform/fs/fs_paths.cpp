// Joining device paths, wildcard patterns and the special folders.
#include "platform/fs/fs.h"
#include "platform/fs/fs_host.h"
#include "platform/text/format.h"

namespace plat {

bool JoinPath(U16View folder, U16View name, U16* out) {
  U16 joined;
  joined.reserve(folder.size() + name.size() + 1);
  if (folder != u"\\") joined = folder;
  joined += u'\\';
  joined += name;
  if (joined.size() > kMaxPath) {
    FsLog(Format(u"path too long, left alone: %s\\%s", folder, name));
    return false;
  }
  *out = std::move(joined);
  return true;
}

bool MatchWildcard(U16View pattern, U16View name) {
  // Also matches names without a dot, which the general match below would refuse.
  if (pattern == u"*.*") return true;
  // Greedy match with one backtrack point: the last '*' seen.
  size_t p = 0, n = 0;
  // On a mismatch the last star takes one more character and matching resumes after it. For *ab
  // against aab, the star first takes nothing, b fails against the second a, then the star takes
  // one a and ab fits.
  size_t starP = U16View::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != U16View::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // The name is used up here, so whatever is left of the pattern besides stars means no match.
  return p == pattern.size();
}

U16 GetSpecialFolder(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::MyMusic:
      return u"\\My Documents\\My Music";
    case SpecialFolder::ProgramFolder:
      return u"\\Program Files\\Orvan";
  }
  return u"\\";
}

}  // namespace plat
