// The media player's automation interfaces that its UI plug-ins speak: the
// player core they are handed (IWMPCore) with its transport, media and
// playlist objects, and the plug-in itself (IWMPPluginUI). Plain C++
// interfaces with the phone's calling shapes: every method returns an
// HRESULT and hands results back through out parameters. There is no
// component runtime behind them; objects are made by class id through
// CreateInstance (components.h).
#pragma once

#include <cstdint>

#include "platform/media/media_control.h"
#include "platform/window/window.h"

namespace plat {

// S_OK, S_FALSE and the common failures are in media_control.h.
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = int32_t(0x80040111u), REGDB_E_CLASSNOTREG = int32_t(0x80040154u),
                         CO_E_NOTINITIALIZED = int32_t(0x800401F0u), CO_E_CLASSSTRING = int32_t(0x800401F3u),
                         DISP_E_UNKNOWNNAME = int32_t(0x80020006u), DISP_E_BADPARAMCOUNT = int32_t(0x8002000Eu),
                         DISP_E_BADINDEX = int32_t(0x8002000Bu);
// The top bit of an HRESULT marks failure, so the sign alone decides: S_FALSE (1) counts as
// success, while 0x80040154 is negative as an int32_t and fails.
inline bool Succeeded(HResult hr) { return hr >= 0; }

// The fields add up to 4 + 2 + 2 + 8 = 16 bytes with no padding between them, and a default-made
// Guid equals GUID_NULL.
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0, data3 = 0;
  uint8_t data4[8] = {};
  // Compares every field, including each byte of data4, so ids that share a long prefix still
  // differ.
  friend bool operator==(const Guid&, const Guid&) = default;
};

// Interface ids.
inline constexpr Guid IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// This id differs from IID_IUnknown in data1 alone, so a lookup has to compare whole ids, not just
// their tails.
inline constexpr Guid IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid IID_IConnectionPointContainer{0xB196B284, 0xBAB4, 0x101A,
                                                    {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid IID_IWMPCore{0xD84CCA99, 0xCCE2, 0x11D2, {0x9E, 0xCC, 0x00, 0x00, 0xF8, 0x08, 0x59, 0x81}};
inline constexpr Guid IID_IWMPControls{0x74C09E02, 0xF828, 0x11D2, {0xA7, 0x4B, 0x00, 0xA0, 0xC9, 0x05, 0xF3, 0x6E}};
inline constexpr Guid IID_IWMPMedia{0x94D55E95, 0x3FAC, 0x11D3, {0xB1, 0x55, 0x00, 0xC0, 0x4F, 0x79, 0xFA, 0xA6}};
inline constexpr Guid IID_IWMPPlaylist{0xD5F0F4F1, 0x130C, 0x11D3, {0xB1, 0x4E, 0x00, 0xC0, 0x4F, 0x79, 0xFA, 0xA6}};
inline constexpr Guid IID_IWMPPluginUI{0x4C5E8F9F, 0xAD3E, 0x4BF9, {0x97, 0x53, 0xFC, 0xD3, 0x0D, 0x6D, 0x38, 0xDD}};
inline constexpr Guid GUID_NULL{};

using Bstr = char16_t*;  // text handed across the interfaces; null is empty
using VariantBool = int16_t;
using DispId = int32_t;
// In COM automation this is the id GetIDsOfNames stores for a name the object does not know.
inline constexpr DispId DISPID_UNKNOWN = -1;
inline constexpr uint16_t VT_EMPTY = 0, VT_I4 = 3, VT_DISPATCH = 9;
struct IDispatch;
// vt says which value field counts; the other is to be ignored. The fields lie side by side, not
// in a union, so setting one does not disturb the other. pdispVal is a plain pointer: copying a
// Variant adds no reference and destroying one releases none.
struct Variant {
  uint16_t vt = VT_EMPTY;
  int32_t lVal = 0;
  IDispatch* pdispVal = nullptr;
};
// The array is borrowed, not owned. COM automation stores arguments last first: for a call f(1,
// 7), args[0] holds 7 and args[1] holds 1.
struct DispatchArgs {
  Variant* args = nullptr;
  uint32_t argCount = 0;
};

// The order of virtual methods fixes their vtable slots, and a derived interface continues after
// its base. With 3 methods here and 4 in IDispatch, IWMPControls::get_isAvailable takes slot 7
// counted from 0, and play slot 8. Caller and implementer must be built from the same order.
struct IUnknown {
  // By COM's rule a successful query hands out a pointer that already carries a reference, which
  // the caller must release.
  virtual HResult QueryInterface(const Guid& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  // After giving up its own reference a caller must not use the pointer again, whatever count
  // comes back.
  virtual uint32_t Release() = 0;

 protected:
  // Protected and not virtual: deleting through an interface pointer does not compile, so holders
  // can end their use only with Release, and no destructor takes a vtable slot. The interfaces
  // below repeat this for the same reasons.
  ~IUnknown() = default;
};

// Serves callers that know a method only by its name: GetIDsOfNames turns the name into an id, and
// Invoke runs the method behind that id.
struct IDispatch : IUnknown {
  virtual HResult GetTypeInfoCount(uint32_t* count) = 0;
  virtual HResult GetTypeInfo(uint32_t index, uint32_t locale, void** info) = 0;
  // names and ids are parallel arrays of count entries, so the caller must provide room for count
  // ids.
  virtual HResult GetIDsOfNames(const Guid& iid, const char16_t* const* names, uint32_t count, uint32_t locale,
                                DispId* ids) = 0;
  virtual HResult Invoke(DispId id, const Guid& iid, uint32_t locale, uint16_t flags, DispatchArgs* params,
                         Variant* result, void* exception, uint32_t* argError) = 0;

 protected:
  ~IDispatch() = default;
};

struct IConnectionPoint;
struct IConnectionPointContainer : IUnknown {
  virtual HResult EnumConnectionPoints(void** points) = 0;
  // IConnectionPoint is only declared in this header, so code that sees no more than this can pass
  // the pointer on but not call through it.
  virtual HResult FindConnectionPoint(const Guid& iid, IConnectionPoint** point) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

// Declared ahead because the two interfaces refer to each other: isMemberOf takes a playlist, and
// the playlist's methods take and return media.
struct IWMPPlaylist;

struct IWMPMedia : IDispatch {
  // Asks the object itself because two different pointers may stand for the same media item. COM's
  // true is -1, not 1, so test the result against 0.
  virtual HResult get_isIdentical(IWMPMedia* other, VariantBool* same) = 0;
  virtual HResult get_sourceURL(Bstr* url) = 0;
  virtual HResult get_name(Bstr* name) = 0;
  virtual HResult put_name(const char16_t* name) = 0;
  virtual HResult get_imageSourceWidth(int32_t* width) = 0;
  virtual HResult get_imageSourceHeight(int32_t* height) = 0;
  virtual HResult get_markerCount(int32_t* count) = 0;
  virtual HResult getMarkerTime(int32_t marker, double* time) = 0;
  virtual HResult getMarkerName(int32_t marker, Bstr* name) = 0;
  virtual HResult get_duration(double* seconds) = 0;
  virtual HResult get_durationString(Bstr* text) = 0;
  virtual HResult get_attributeCount(int32_t* count) = 0;
  virtual HResult getAttributeName(int32_t index, Bstr* name) = 0;
  virtual HResult getItemInfo(const char16_t* name, Bstr* value) = 0;
  virtual HResult setItemInfo(const char16_t* name, const char16_t* value) = 0;
  virtual HResult getItemInfoByAtom(int32_t atom, Bstr* value) = 0;
  virtual HResult isMemberOf(IWMPPlaylist* playlist, VariantBool* member) = 0;
  virtual HResult isReadOnlyItem(const char16_t* name, VariantBool* readOnly) = 0;

 protected:
  ~IWMPMedia() = default;
};

struct IWMPPlaylist : IDispatch {
  virtual HResult get_count(int32_t* count) = 0;
  virtual HResult get_name(Bstr* name) = 0;
  virtual HResult put_name(const char16_t* name) = 0;
  virtual HResult get_attributeCount(int32_t* count) = 0;
  virtual HResult get_attributeName(int32_t index, Bstr* name) = 0;
  // Indexes count from 0, so the last valid one is get_count's result minus 1. A returned item
  // carries a reference that the caller releases.
  virtual HResult get_Item(int32_t index, IWMPMedia** media) = 0;
  virtual HResult getItemInfo(const char16_t* name, Bstr* value) = 0;
  virtual HResult setItemInfo(const char16_t* name, const char16_t* value) = 0;
  // Has the same name as the media item's method but compares whole playlists; the parameter type
  // keeps the two apart.
  virtual HResult get_isIdentical(IWMPPlaylist* other, VariantBool* same) = 0;
  virtual HResult clear() = 0;
  virtual HResult insertItem(int32_t index, IWMPMedia* media) = 0;
  virtual HResult appendItem(IWMPMedia* media) = 0;
  virtual HResult removeItem(IWMPMedia* media) = 0;
  virtual HResult moveItem(int32_t from, int32_t to) = 0;

 protected:
  ~IWMPPlaylist() = default;
};

struct IWMPControls : IDispatch {
  virtual HResult get_isAvailable(const char16_t* item, VariantBool* available) = 0;
  virtual HResult play() = 0;
  virtual HResult stop() = 0;
  virtual HResult pause() = 0;
  virtual HResult fastForward() = 0;
  virtual HResult fastReverse() = 0;
  virtual HResult get_currentPosition(double* seconds) = 0;
  // Positions are seconds in a double, so 90.5 means one and a half minutes and half a second.
  virtual HResult put_currentPosition(double seconds) = 0;
  virtual HResult get_currentPositionString(Bstr* text) = 0;
  virtual HResult next() = 0;
  virtual HResult previous() = 0;
  virtual HResult get_currentItem(IWMPMedia** media) = 0;
  virtual HResult put_currentItem(IWMPMedia* media) = 0;
  virtual HResult get_currentMarker(int32_t* marker) = 0;
  virtual HResult put_currentMarker(int32_t marker) = 0;
  virtual HResult playItem(IWMPMedia* media) = 0;

 protected:
  ~IWMPControls() = default;
};

// Companion objects the core hands out but this player has none of.
struct IWMPSettings;
// Incomplete types are enough here, since the core's getters only pass pointers to them; nothing
// can be called through such a pointer.
struct IWMPMediaCollection;
struct IWMPPlaylistCollection;
struct IWMPNetwork;
struct IWMPCdromCollection;
struct IWMPClosedCaption;
struct IWMPError;

// The root a plug-in starts from: get_controls leads to the transport, get_currentMedia to the
// playing item and get_currentPlaylist to the list. Each object reached this way is counted
// separately and needs its own Release.
struct IWMPCore : IDispatch {
  virtual HResult close() = 0;
  virtual HResult get_URL(Bstr* url) = 0;
  virtual HResult put_URL(const char16_t* url) = 0;
  virtual HResult get_openState(int32_t* state) = 0;
  virtual HResult get_playState(int32_t* state) = 0;
  virtual HResult get_controls(IWMPControls** controls) = 0;
  virtual HResult get_settings(IWMPSettings** settings) = 0;
  virtual HResult get_currentMedia(IWMPMedia** media) = 0;
  virtual HResult put_currentMedia(IWMPMedia* media) = 0;
  virtual HResult get_mediaCollection(IWMPMediaCollection** collection) = 0;
  virtual HResult get_playlistCollection(IWMPPlaylistCollection** collection) = 0;
  virtual HResult get_versionInfo(Bstr* version) = 0;
  virtual HResult launchURL(const char16_t* url) = 0;
  virtual HResult get_network(IWMPNetwork** network) = 0;
  virtual HResult get_currentPlaylist(IWMPPlaylist** playlist) = 0;
  virtual HResult put_currentPlaylist(IWMPPlaylist* playlist) = 0;
  virtual HResult get_cdromCollection(IWMPCdromCollection** collection) = 0;
  virtual HResult get_closedCaption(IWMPClosedCaption** caption) = 0;
  virtual HResult get_isOnline(VariantBool* online) = 0;
  virtual HResult get_error(IWMPError** error) = 0;
  virtual HResult get_status(Bstr* status) = 0;

 protected:
  ~IWMPCore() = default;
};

// Derives from IUnknown directly, so a plug-in offers no calls by name through this interface.
struct IWMPPluginUI : IUnknown {
  // Has to come before anything that drives the player, because the core given here is the
  // plug-in's only way to the controls and the playlist in this interface.
  virtual HResult SetCore(IWMPCore* core) = 0;
  virtual HResult Create(Hwnd parent, Hwnd* window) = 0;
  virtual HResult Destroy() = 0;
  virtual HResult DisplayPropertyPage(Hwnd parent) = 0;
  virtual HResult GetProperty(const char16_t* name, Variant* value) = 0;
  virtual HResult SetProperty(const char16_t* name, const Variant* value) = 0;
  virtual HResult TranslateAccelerator(Msg* msg) = 0;

 protected:
  ~IWMPPluginUI() = default;
};

}  // namespace plat
