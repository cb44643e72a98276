/*
 * Gives scripts a way to drive the player as its messages and list taps would. The cmd and app
 * commands check their numbers and post to the script window, which PreMessageLoop sets, while
 * play looks the song up in LibrarySongs and calls the tap handler directly. A refused command
 * returns its error text.
 */
#include "orvan/app/script_commands.h"

#include <string>
#include <vector>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/lists/list_screens.h"
#include "platform/run/script.h"
#include "platform/text/ustring.h"
#include "platform/window/window.h"

namespace {

// The top of the WM_APP range, which begins at 0x8000: 0xBFFF - 0x8000 is the 16383 named in the
// error text.
constexpr uint32_t kLastAppMessage = 0xBFFF;

bool Number(const std::string& text, long long* out) { return plat::ParseScriptNumber(text, out); }

// Posting only queues the message, so a script command can return before the player has acted on
// it.
std::string Post(uint32_t message, long long wParam, long long lParam) {
  if (!plat::PostMessage(plat::GetScriptWindow(), message, plat::WParam(wParam), plat::LParam(lParam)))
    return "no main window";
  return "";
}

}  // namespace

void RegisterPlayerScriptCommands() {
  plat::RegisterScriptCommand("cmd", "cmd ID [LPARAM]", [](const std::vector<std::string>& a) -> std::string {
    long long id = 0, lParam = 0;
    // The size test comes before a[1] is read, because LPARAM may be left out and then stays 0.
    if (!Number(a[0], &id) || id < 0 || id > 0xFFFFFFFFLL || (a.size() > 1 && !Number(a[1], &lParam)))
      return "expects a command id and a number";
    return Post(plat::WM_COMMAND, id, lParam);
  });
  plat::RegisterScriptCommand("app", "app N WPARAM LPARAM", [](const std::vector<std::string>& a) -> std::string {
    long long n = 0, wParam = 0, lParam = 0;
    if (!Number(a[0], &n) || !Number(a[1], &wParam) || !Number(a[2], &lParam))
      return "expects three numbers";
    if (n < 0 || n > kLastAppMessage - plat::WM_APP) return "N is 0 to 16383";
    return Post(plat::WM_APP + uint32_t(n), wParam, lParam);
  });
  plat::RegisterScriptCommand("play", "play PATH ...", [](const std::vector<std::string>& a) -> std::string {
    // The path's words, as a script line splits them.
    std::string joined;
    for (const std::string& word : a) joined += (joined.empty() ? "" : " ") + word;
    plat::U16 path = plat::FromUtf8(joined);
    bool inLibrary = false;
    for (const plat::U16& song : LibrarySongs) inLibrary = inLibrary || song == path;
    // Checked before the tap, so a path outside the library is reported and changes nothing.
    if (!inLibrary) return "not a song of the library: " + joined;
    TapSongsListRow(path);
    return "";
  });
  RegisterListScriptCommands();
}
