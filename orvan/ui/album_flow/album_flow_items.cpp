/*
 * Owns the album table and rebuilds it as a whole. AssignAF works under FlowLoadLock: it frees the
 * old array, builds item 0 as the shared default cover and gives one item to each album folder.
 * AlbumFlowAssigned turns 1 only after the paths are in place, and FlowItem answers null while it
 * is 0.
 */
#include "orvan/ui/album_flow/album_flow_items.h"

#include <algorithm>

#include "orvan/core/library/library_lists.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/interface_objects.h"

std::unique_ptr<AlbumFlowItem[]> AlbumFlowItems;
int AlbumFlowItemCount = 0;
int AlbumFlowCount = 0;
std::atomic<uint8_t> AlbumFlowAssigned{0};
std::mutex FlowLoadLock;

// The pointer holds only until the next AssignAF, which frees the array it points into.
AlbumFlowItem* FlowItem(int n) {
  if (!AlbumFlowAssigned.load() || n < 1 || n > AlbumFlowCount) return nullptr;
  return &AlbumFlowItems[size_t(n)];
}

void AssignAF(int albumCount) {
  std::lock_guard lock(FlowLoadLock);
  AlbumFlowCount = std::max(albumCount, 0);
  if (DebugOn) DebugPrint(u"AssignAF %d", AlbumFlowCount);
  if (AlbumFlowAssigned.load()) {
    AlbumFlowItems.reset();
    AlbumFlowItemCount = 0;
    AlbumFlowAssigned.store(0);
  }
  if (AlbumFlowCount == 0) return;

  // 3 albums give max(4, 6) = 6 items; 10 albums give 11.
  AlbumFlowItemCount = std::max(AlbumFlowCount + 1, kMinFlowItems);
  AlbumFlowItems = std::make_unique<AlbumFlowItem[]>(size_t(AlbumFlowItemCount));

  // Item 0: the default cover at the flow's cover width. A default cover
  // that did not load (width 0) leaves it empty.
  AlbumFlowItem& fallback = AlbumFlowItems[0];
  const orvan::Bitmap& source = DefaultCoverImage;
  if (source.Width > 0 && source.Height > 0 && FlowCoverSize > 0) {
    // Keeps the proportions: 300 x 200 at cover width 120 gives height 80. The product is 64-bit
    // so that large pictures cannot overflow it.
    const int32_t height = int32_t(int64_t(FlowCoverSize) * source.Height / source.Width);
    if (height > 0) orvan::ResizeBitmap(fallback.Cover, orvan::MainScreen, source, FlowCoverSize, height, 0);
  }

  // albumCount may exceed the folder list; albums past its end keep an empty Folder.
  const int folders = std::min(AlbumFlowCount, FolderCount());
  for (int i = 0; i < folders; ++i) {
    plat::U16View path = AlbumFolders[size_t(i)].Text;
    AlbumFlowItems[size_t(i) + 1].Folder = plat::U16(path.substr(0, std::min(path.size(), plat::kMaxPath)));
    if (DebugOn) DebugText(path);
  }
  AlbumFlowAssigned.store(1);
}
