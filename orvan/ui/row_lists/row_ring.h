// The row-cache lists: the folder browser's folder list, the Now Playing
// track list and the album flow's track list. They draw the rows of
// FolderList (whichever screen loaded it last) from one shared ring of
// pre-rendered row pictures: only the rows that can be on screen are
// rendered, and a scroll of k rows renders only the k rows that come in.
//
// Offsets are pixels, 0 at the top and negative once scrolled down; a
// list's limit is its most negative offset (0: the list does not scroll);
// its overscroll mark is set while it is past 0 or its limit and returning.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "orvan/ui/input/pen_state.h"
#include "platform/text/font.h"
#include "platform/text/ustring.h"

// The ring: capacity (rows held), the slot of the first cached row (-1: the
// ring is invalid and fills from the list's start), and that row's index in
// FolderList (the ring's head).
extern int RowRingCapacity;
extern int RowRingCursor;
extern int RowRingFirst;
// A folder row's has-sub-folder flag, by slot.
extern std::vector<uint8_t> RowSubfolderFlags;
// Rows rendered into the ring since start (what a scroll costs).
extern uint32_t RowRenderCount;

// The Now Playing track list holds the current album's titles.
extern uint8_t AlbumTitlesLoaded;

// Per-list scroll state.
extern int FolderListOffset, FolderListMin;
extern uint8_t FolderOverscroll;
extern int TrackListOffset, TrackListMin;
extern uint8_t TrackOverscroll;
extern int FlowTrackListOffset, FlowTrackListMin;
extern uint8_t FlowTrackOverscroll;

// The folder list's scrollbar: alpha (0..12), the offset that maps to the
// bar's end (negative), and the thumb's length.
extern uint8_t FolderScrollbarAlpha;
extern int FolderScrollRange;
extern int FolderThumbLength;

// The ring made invalid and set up for a list of count rows; both offsets
// back to 0.
void ResetRowCache(int count);

// How one list renders a row into a slot.
using RowRenderer = std::function<void(int slot, int entry, const plat::Font& font)>;
// Brings the ring to hold the rows from index scrolled / TrackRowHeight on
// (scrolled = -offset, at least 0).
void FillRowRing(int scrolled, const RowRenderer& render);
// Draws a list of rowCount rows at offset, its first row's top at firstTop
// with offset 0: the list's fill brings the ring to the rows in view, then
// drawRow runs for each slot in ring order with the row's top y.
void DrawRowRing(int offset, int rowCount, int firstTop, void (*fill)(int scrolled),
                 const std::function<void(int slot, int y)>& drawRow);
// One scroll step of delta pixels (positive moves the rows up) on a list
// with that limit, offset and overscroll mark; returns the new offset.
int ScrollRowList(int delta, int limit, int& offset, uint8_t& overscroll);

// One track row (white): its number, its title on one line within width
// (ending in "..." when it is wider), and its duration (none for 0 seconds).
void RenderTrackRow(int slot, int width, const plat::Font& font, int number, plat::U16View title, int seconds);
// The row's text in its top y, or no row when the picture's top is under
// the bars.
bool RowTextVisible(int y, int textHeight);

// The members.
void FillFolderRowCache(int scrolled);
void FillTrackRowCache(int scrolled);
void FillAlbumTrackRowCache(int scrolled);
void DrawNowPlayingTrackList(int offset);
void DrawAlbumTrackList(int offset);
int ScrollFolderList(int delta);
int ScrollTrackList(int delta);
int ScrollAlbumFlowTrackList(int delta);
void ComputeFolderListMetrics(int count);
void DrawFolderScrollbar();

// The row-cache lists' scroll offsets back to 0.
void ResetRowCacheScroll();
// The folder list's scroll limits and row cache for a new number of
// folder-browser rows, and its overscroll mark off.
void SetFolderListRows(int rowCount);
void ClearFolderOverscroll();
// The Now Playing track list back to its top with a new scroll limit; the
// album's titles are to be loaded again.
void ResetTrackList(int minOffset);
// The current album's title rows now (LoadCurrentAlbumTitles); they are
// marked loaded.
void LoadTrackListTitles();
// Size TrackListBackImage for the Now Playing track list.
void SizeTrackListBackground();
// Reset the shared title-row ring for a new FolderList of rowCount title
// rows, both offsets back to 0.
void ResetTitleRowRing(int rowCount);
// The album-flow track list back to its top, with its scroll limits for
// rowCount rows.
void SetFlowTrackListRows(int rowCount);
