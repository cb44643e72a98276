// The list pages' script commands:
//   page N        the bottom-bar button of list page N (0 to 3) released
//   row TEXT...   a tap on the first row of the shown list with that text
#include <string>
#include <vector>

#include "orvan/core/state/settings.h"
#include "orvan/ui/lists/list_screens.h"
#include "platform/run/script.h"
#include "platform/text/ustring.h"

namespace {

int FindRowByText(const ScrollList& list, plat::U16View text) {
  int index = 0;
  for (const ScrollListEntry& row : list.rows) {
    if (row.text == text) return index;
    ++index;
  }
  return -1;
}

}  // namespace

void RegisterListScriptCommands() {
  plat::RegisterScriptCommand("page", "page N", [](const std::vector<std::string>& a) -> std::string {
    long long page = -1;
    if (!plat::ParseScriptNumber(a[0], &page) || page < 0 || page > 3) return "N is a list page, 0 to 3";
    ShowListPage(int(page));
    return "";
  });
  plat::RegisterScriptCommand("row", "row TEXT ...", [](const std::vector<std::string>& a) -> std::string {
    std::string joined;
    for (const std::string& word : a) joined += (joined.empty() ? "" : " ") + word;
    const uint8_t state = Settings.ScreenState;
    ScrollList* list = ActiveList(state);
    if (!list) return "no list is shown";
    const plat::U16 text = plat::FromUtf8(joined);
    const int row = FindRowByText(*list, text);
    if (row < 0) return "no row reads: " + joined;
    // As a finger's tap leaves it: the row pressed, then the press ended.
    list->pressedRow = row;
    TapListRow(state, text);
    ScrollListCancelPress(*list);
    return "";
  });
}
