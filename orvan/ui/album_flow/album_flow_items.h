// The album table: one AlbumFlowItem per album folder, in AlbumFolders
// order. The album flow draws it and loads its names and covers; the
// Artists and Albums lists take their albums from it.
//
// Threads: the UI thread and the album flow's cache thread both fill items.
// FlowLoadLock is held around the whole load of one item and around every
// rebuild of the table, so the cache thread reads AlbumFlowItems and
// AlbumFlowCount afresh under it for each item. An item's LoadState is
// written last, once its names and cover are complete.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "orvan/graphics/bitmap.h"
#include "platform/text/ustring.h"

struct AlbumFlowItem {
  plat::U16 Folder;  // full path of the album folder (at most 260 units); fixed when the table is built
  plat::U16 Album;   // at most 254 units
  plat::U16 Artist;  // at most 254 units
  int32_t X = 0;     // left edge of the warped picture on the screen
  int32_t Y = 0;     // top edge of the warped picture
  // 0 not loaded; 1 loaded by the cache thread, not yet shaped for its
  // slot; 2 loaded by the UI thread, or shaped by it since.
  std::atomic<uint8_t> LoadState{0};
  orvan::Bitmap Cover;   // fitted into a FlowCoverSize square, or a copy of item 0's
  orvan::Bitmap Warped;  // warped for its slot, with its reflection
  uint8_t WarpStep = 0;  // 0 flat (centre) to 4 (side slot)
  // What Warped was made for, so a warp asked for again is reused; and the
  // same picture in the view's memory order (a turned view), which is what
  // the flow draws. The UI thread's, like Warped.
  struct WarpKey {
    const uint16_t* source = nullptr;  // the cover's pixels (its own or item 0's)
    int32_t width = 0, height = 0;
    int8_t side = -1;  // left, right, or the flat full-size centre
    int8_t step = -1;
    uint8_t rotation = 0;  // of the view
    bool operator==(const WarpKey&) const = default;
  } Made;
  orvan::Bitmap WarpedView;
};

// Load states.
inline constexpr uint8_t kFlowNotLoaded = 0, kFlowLoadedByCache = 1, kFlowLoadedByUi = 2;

// The table, max(AlbumFlowCount + 1, kMinFlowItems) items while
// AlbumFlowAssigned is 1: item 0 holds the default cover and is never
// loaded; items 1 to AlbumFlowCount are the albums; any further items stay
// empty. Written only under FlowLoadLock.
extern std::unique_ptr<AlbumFlowItem[]> AlbumFlowItems;
extern int AlbumFlowItemCount;
extern int AlbumFlowCount;
extern std::atomic<uint8_t> AlbumFlowAssigned;
extern std::mutex FlowLoadLock;

inline constexpr int kMinFlowItems = 6;

// The item of album n (1 to AlbumFlowCount), or null (UI thread).
AlbumFlowItem* FlowItem(int n);

// AssignAF (services.h) rebuilds the table for albumCount albums from
// AlbumFolders; none when albumCount is 0.

// Rebuild the album table for albumCount albums from AlbumFolders.
void AssignAF(int albumCount);
