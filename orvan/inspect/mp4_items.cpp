/*
 * Walks the item list of an MP4 file and appends a name/value pair to the reader's tag list for
 * what each item holds. Mp4ReadItemList steps over the items and hands each body to
 * Mp4ReadTagItem, which steps over the children in the same way. Number items add their pairs as
 * soon as their "data" child is read, while a text item adds its pair after its last child. Both
 * walks place the stream themselves after every step, so a child may be read in part or not at
 * all.
 */
#include "orvan/inspect/mp4_items.h"

#include <cstdio>
#include <new>
#include <utility>

#include "orvan/inspect/mp4_atoms.h"
#include "orvan/inspect/mp4_genres.h"
#include "orvan/inspect/mp4_stream.h"

int Mp4AddTag(Mp4TagList& tags, std::string_view name, std::string_view value) {
  if (name.empty()) return 0;
  // Both strings are built before push_back touches the list, and a push_back that cannot grow
  // leaves the list as it was, so 0 means nothing was added.
  try {
    tags.push_back(Mp4Tag{std::string(name), std::string(value)});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

std::string Mp4DefaultTagName(int itemType) {
  switch (itemType) {
    case kAtomItemName: return "title";
    case kAtomItemArtist: return "artist";
    case kAtomItemWriter: return "writer";
    case kAtomItemAlbum: return "album";
    case kAtomItemDate: return "date";
    case kAtomItemTool: return "tool";
    case kAtomItemComment: return "comment";
    case kAtomItemGenre: return "genre";
    case kAtomTrkn: return "track";
    case kAtomDisk: return "disc";
    case kAtomCpil: return "compilation";
    case kAtomGnre: return "genre";
    case kAtomTmpo: return "tempo";
    case kAtomCovr: return "cover";
    default: return "unknown";
  }
}

static std::string Decimal(unsigned value, const char* format = "%u") {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A number item's value. True when the item is complete (nothing of it is
// kept as text), also when the number adds no pair.
static bool ReadNumberValue(Mp4File& file, Mp4TagList& tags, int itemType, uint64_t valueBytes) {
  if (itemType == kAtomTrkn || itemType == kAtomDisk) {
    if (valueBytes < 8) return false;
    // The value is four 16-bit fields with the number and the total in the middle: 00 00 00 03 00
    // 0C 00 00 gives track "3" and totaltracks "12".
    Mp4ReadU16(file);
    uint16_t number = Mp4ReadU16(file), total = Mp4ReadU16(file);
    Mp4ReadU16(file);
    bool track = itemType == kAtomTrkn;
    Mp4AddTag(tags, track ? "track" : "disc", Decimal(number));
    // A total of 0 adds no pair, while a number of 0 is still stored as "0".
    if (total != 0) Mp4AddTag(tags, track ? "totaltracks" : "totaldiscs", Decimal(total));
    return true;
  }
  if (valueBytes < 2) return false;
  uint16_t number = Mp4ReadU16(file);
  if (itemType == kAtomTmpo) {
    // The precision pads to five digits, so 120 becomes "00120 BPM".
    Mp4AddTag(tags, "tempo", Decimal(number, "%.5u BPM"));
  } else if (const char* genre = GenreName(int(number) - 1)) {
    // Stored numbers start at 1: 1 asks for entry 0, while 0 asks for entry -1, gets null and adds
    // no pair.
    Mp4AddTag(tags, "genre", genre);
  }
  return true;
}

static bool IsNumberItem(int itemType) {
  return itemType == kAtomTrkn || itemType == kAtomDisk || itemType == kAtomGnre ||
         itemType == kAtomTmpo;
}

void Mp4ReadTagItem(Mp4File& file, int itemType, uint64_t length) {
  const uint64_t start = Mp4GetPosition(file);
  uint64_t used = 0;
  std::string ownName, text;
  bool named = false, hasText = false, complete = false;
  // The subtraction is unsigned, so used must never pass length; the fit test below has to stop
  // the walk before that happens.
  while (length - used >= 8) {
    Mp4AtomHeader child = Mp4ReadAtomHeader(file);
    if (!Mp4AtomFits(child, length - used)) break;
    const uint64_t body = child.Size - child.HeaderLength;
    if (child.Type == kAtomName && body >= 4) {
      Mp4ReadU32(file);  // version and flags
      std::string name;
      if (Mp4ReadText(file, body - 4, &name)) {
        ownName = std::move(name);
        named = true;
      }
    } else if (child.Type == kAtomData && body >= 8) {
      Mp4ReadU32(file);  // version and flags (the value's type)
      Mp4ReadU32(file);  // reserved (locale)
      const uint64_t valueBytes = body - 8;
      if (IsNumberItem(itemType)) {
        // The call stands left of || so that it runs for every "data" child, even after an earlier
        // one was complete.
        complete = ReadNumberValue(file, file.Tags, itemType, valueBytes) || complete;
      } else {
        std::string value;  // a later "data" child replaces an earlier one
        if (Mp4ReadText(file, valueBytes, &value)) {
          text = std::move(value);
          hasText = true;
        }
      }
    }
    used += child.Size;
    // Seeks from the item's start rather than from where the child's reader stopped, which also
    // skips children of other types.
    Mp4Seek(file, start + used);
  }
  // Waiting until here lets "name" come before or after "data". An item whose own name is empty
  // adds nothing, because Mp4AddTag refuses it.
  if (hasText && !complete) Mp4AddTag(file.Tags, named ? ownName : Mp4DefaultTagName(itemType), text);
}

void Mp4ReadItemList(Mp4File& file, uint64_t length) {
  const uint64_t start = Mp4GetPosition(file);
  uint64_t used = 0;
  while (length - used >= 8) {
    Mp4AtomHeader item = Mp4ReadAtomHeader(file);
    if (!Mp4AtomFits(item, length - used)) break;
    Mp4ReadTagItem(file, item.Type, item.Size - item.HeaderLength);
    used += item.Size;
    Mp4Seek(file, start + used);
  }
}
