#include "orvan/core/remotes/dummy_wmp_core.h"

#include "orvan/core/remotes/remote_keys.h"
#include "orvan/core/state/window_ids.h"

using plat::DispId;
using plat::Guid;
using plat::HResult;

// Has static storage, so pointers to it outlive any single core, unlike the media inside a
// playlist.
CDummyWMPMedia DummyWMPMedia;

namespace {

// Writes an out value; a null out parameter is refused.
template <class T, class V>
HResult Put(T* out, V value, HResult result) {
  // This check overrides the caller's result, so even a getter that would report S_FALSE or a
  // refusal gives E_POINTER here.
  if (!out) return plat::E_POINTER;
  *out = value;
  return result;
}

// GetTypeInfoCount reports 0, so every index is out of range and the index needs no check.
HResult NoTypeInfo(void** info) { return Put(info, nullptr, plat::DISP_E_BADINDEX); }

// S_OK means only that the command was handed on: the call does not wait for the player to act and
// does not report whether it did.
HResult PostCommand(uint32_t command) {
  PostToPlayerWindow(plat::WM_COMMAND, command);
  return plat::S_OK;
}

// Folds only A to Z, so the result does not depend on the locale; other characters must match
// exactly.
bool SameNameNoCase(const char16_t* name, const char16_t* known) {
  for (; *name && *known; ++name, ++known) {
    char16_t a = *name, b = *known;
    if (a >= u'A' && a <= u'Z') a = char16_t(a - u'A' + u'a');
    if (b >= u'A' && b <= u'Z') b = char16_t(b - u'A' + u'a');
    if (a != b) return false;
  }
  // The loop stops at the shorter name, so both must have ended here: "clos" against "close"
  // matches four characters but fails because 'e' is left.
  return *name == 0 && *known == 0;
}

struct DispatchEntry {
  const char16_t* name;
  DispId id;
};
// An id added here also needs a place in Invoke, which has its own list of accepted ids.
constexpr DispatchEntry kDispatchTable[] = {
    {u"close", kDispClose}, {u"get_controls", kDispGetControls}, {u"get_currentPlaylist", kDispGetCurrentPlaylist}};

}  // namespace

// --- CDummyWMPMedia ---
HResult CDummyWMPMedia::get_isIdentical(plat::IWMPMedia*, plat::VariantBool* same) { return Put(same, 0, plat::S_OK); }
// In COM a null BSTR counts as an empty string, so a caller can read it as no text and has nothing
// to free.
HResult CDummyWMPMedia::get_sourceURL(plat::Bstr* url) { return Put(url, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::get_name(plat::Bstr* name) { return Put(name, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::get_imageSourceWidth(int32_t* width) { return Put(width, 0, plat::S_OK); }
HResult CDummyWMPMedia::get_imageSourceHeight(int32_t* height) { return Put(height, 0, plat::S_OK); }
HResult CDummyWMPMedia::get_markerCount(int32_t* count) { return Put(count, 0, plat::S_OK); }
HResult CDummyWMPMedia::getMarkerTime(int32_t, double* time) { return Put(time, 0.0, plat::S_OK); }
HResult CDummyWMPMedia::getMarkerName(int32_t, plat::Bstr* name) { return Put(name, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::get_duration(double* seconds) { return Put(seconds, 0.0, plat::S_OK); }
HResult CDummyWMPMedia::get_durationString(plat::Bstr* text) { return Put(text, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::get_attributeCount(int32_t* count) { return Put(count, 0, plat::S_OK); }
HResult CDummyWMPMedia::getAttributeName(int32_t, plat::Bstr* name) { return Put(name, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::getItemInfo(const char16_t*, plat::Bstr* value) { return Put(value, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::getItemInfoByAtom(int32_t, plat::Bstr* value) { return Put(value, nullptr, plat::S_OK); }
HResult CDummyWMPMedia::isMemberOf(plat::IWMPPlaylist*, plat::VariantBool* member) { return Put(member, 0, plat::S_OK); }
// Answers false for every attribute, in line with setItemInfo, which accepts any write with S_OK
// and drops it.
HResult CDummyWMPMedia::isReadOnlyItem(const char16_t*, plat::VariantBool* readOnly) {
  return Put(readOnly, 0, plat::S_OK);
}

// --- CDummyWMPPlaylist ---
HResult CDummyWMPPlaylist::get_count(int32_t* count) { return Put(count, 0, plat::S_OK); }
HResult CDummyWMPPlaylist::get_name(plat::Bstr* name) { return Put(name, nullptr, plat::S_OK); }
HResult CDummyWMPPlaylist::get_attributeCount(int32_t* count) { return Put(count, 0, plat::S_OK); }
HResult CDummyWMPPlaylist::get_attributeName(int32_t, plat::Bstr* name) { return Put(name, nullptr, plat::S_OK); }
// Succeeds even though get_count reports 0, so a caller that skips the count still gets a usable
// object. It is not the media that get_currentMedia returns, and it goes away with the playlist.
HResult CDummyWMPPlaylist::get_Item(int32_t, plat::IWMPMedia** media) {
  return Put(media, static_cast<plat::IWMPMedia*>(&media_), plat::S_OK);
}
HResult CDummyWMPPlaylist::getItemInfo(const char16_t*, plat::Bstr* value) { return Put(value, nullptr, plat::S_OK); }
// The argument is not looked at, so the answer is false even when a playlist is compared with
// itself.
HResult CDummyWMPPlaylist::get_isIdentical(plat::IWMPPlaylist*, plat::VariantBool* same) {
  return Put(same, 0, plat::S_OK);
}

// --- CDummyWMPControls ---
HResult CDummyWMPControls::get_isAvailable(const char16_t*, plat::VariantBool* available) {
  return Put(available, 0, plat::S_OK);
}
HResult CDummyWMPControls::play() { return PostCommand(kCmdPlayPause); }
HResult CDummyWMPControls::stop() { return PostCommand(kCmdPlayPause); }
HResult CDummyWMPControls::pause() { return PostCommand(kCmdPlayPause); }
HResult CDummyWMPControls::fastForward() { return PostCommand(kCmdRandom); }
HResult CDummyWMPControls::fastReverse() { return PostCommand(kCmdFastReverse); }
HResult CDummyWMPControls::get_currentPosition(double* seconds) { return Put(seconds, 0.0, plat::S_OK); }
HResult CDummyWMPControls::get_currentPositionString(plat::Bstr* text) { return Put(text, nullptr, plat::S_OK); }
HResult CDummyWMPControls::next() { return PostCommand(kCmdNext); }
HResult CDummyWMPControls::previous() { return PostCommand(kCmdPrevious); }
HResult CDummyWMPControls::get_currentItem(plat::IWMPMedia** media) {
  // The same address as the core's get_currentMedia, so a caller comparing the two pointers sees
  // one object.
  return Put(media, static_cast<plat::IWMPMedia*>(&DummyWMPMedia), plat::S_OK);
}
HResult CDummyWMPControls::get_currentMarker(int32_t* marker) { return Put(marker, 0, plat::S_OK); }

// --- CDummyWMPCore ---
HResult CDummyWMPCore::QueryInterface(const Guid& iid, void** out) {
  // The container is a member, not a base of the core, so it needs its own branch. Its
  // QueryInterface forwards back here, so asking either one for IUnknown gives the same pointer,
  // as COM identity requires.
  if (out && iid == plat::IID_IConnectionPointContainer) {
    *out = static_cast<plat::IConnectionPointContainer*>(&connectionPoints_);
    return plat::S_OK;
  }
  if (!out) return plat::E_POINTER;
  if (iid == plat::IID_IUnknown || iid == plat::IID_IDispatch || iid == plat::IID_IWMPCore) {
    *out = static_cast<plat::IWMPCore*>(this);
    return plat::S_OK;
  }
  *out = nullptr;
  return plat::E_NOINTERFACE;
}
// No type library is installed on the device for the automation side.
HResult CDummyWMPCore::GetTypeInfoCount(uint32_t* count) { return Put(count, 0u, plat::S_OK); }
HResult CDummyWMPCore::GetTypeInfo(uint32_t, uint32_t, void** info) { return NoTypeInfo(info); }
HResult CDummyWMPCore::GetIDsOfNames(const Guid&, const char16_t* const* names, uint32_t count, uint32_t,
                                     DispId* ids) {
  // With a count of 0 null arrays are accepted, and the call returns S_OK without touching them.
  if (count > 0 && (!ids || !names)) return plat::E_POINTER;
  HResult result = plat::S_OK;
  // An unknown name does not end the loop, so every id gets written: "CLOSE" and "foo" give 1 and
  // DISPID_UNKNOWN, with DISP_E_UNKNOWNNAME as the result.
  for (uint32_t i = 0; i < count; i++) {
    ids[i] = plat::DISPID_UNKNOWN;
    for (const DispatchEntry& e : kDispatchTable)
      if (names[i] && SameNameNoCase(names[i], e.name)) ids[i] = e.id;
    if (ids[i] == plat::DISPID_UNKNOWN) result = plat::DISP_E_UNKNOWNNAME;
  }
  return result;
}
HResult CDummyWMPCore::Invoke(DispId id, const Guid&, uint32_t, uint16_t, plat::DispatchArgs* params,
                              plat::Variant* result, void*, uint32_t* argError) {
  if (argError) *argError = 0;
  // Cleared before any check, so a refused call leaves an empty variant.
  if (result) *result = {};
  // Must come before the branches below, whose final else takes any remaining id for the playlist.
  if (id != kDispClose && id != kDispGetControls && id != kDispGetCurrentPlaylist)
    return plat::DISP_E_MEMBERNOTFOUND;
  // Null params count as no arguments.
  if (params && params->argCount != 0) return plat::DISP_E_BADPARAMCOUNT;
  // Handled before the result check because close returns no value, so a caller may pass a null
  // result for it.
  if (id == kDispClose) return close();
  if (!result) return plat::E_POINTER;
  // The variant holds an uncounted pointer; releasing it later is harmless because Release on
  // these objects does nothing.
  result->vt = plat::VT_DISPATCH;
  if (id == kDispGetControls) {
    plat::IWMPControls* controls = nullptr;
    get_controls(&controls);
    result->pdispVal = controls;
  } else {
    plat::IWMPPlaylist* playlist = nullptr;
    get_currentPlaylist(&playlist);
    result->pdispVal = playlist;
  }
  return plat::S_OK;
}
HResult CDummyWMPCore::get_URL(plat::Bstr* url) { return Put(url, nullptr, plat::S_OK); }
HResult CDummyWMPCore::get_openState(int32_t* state) { return Put(state, 0, plat::S_OK); }
HResult CDummyWMPCore::get_playState(int32_t* state) { return Put(state, 0, plat::S_OK); }
HResult CDummyWMPCore::get_controls(plat::IWMPControls** controls) {
  return Put(controls, static_cast<plat::IWMPControls*>(controls_.get()), plat::S_OK);
}
// S_FALSE is a success code, so a caller testing only for failure must still check the pointer for
// null; the other absent collections and objects below answer the same way.
HResult CDummyWMPCore::get_settings(plat::IWMPSettings** settings) { return Put(settings, nullptr, plat::S_FALSE); }
HResult CDummyWMPCore::get_currentMedia(plat::IWMPMedia** media) {
  return Put(media, static_cast<plat::IWMPMedia*>(&DummyWMPMedia), plat::S_OK);
}
HResult CDummyWMPCore::get_mediaCollection(plat::IWMPMediaCollection** collection) {
  return Put(collection, nullptr, plat::S_FALSE);
}
HResult CDummyWMPCore::get_playlistCollection(plat::IWMPPlaylistCollection** collection) {
  return Put(collection, nullptr, plat::S_FALSE);
}
HResult CDummyWMPCore::get_versionInfo(plat::Bstr* version) { return Put(version, nullptr, plat::S_OK); }
HResult CDummyWMPCore::get_network(plat::IWMPNetwork** network) { return Put(network, nullptr, plat::S_FALSE); }
HResult CDummyWMPCore::get_currentPlaylist(plat::IWMPPlaylist** playlist) {
  return Put(playlist, static_cast<plat::IWMPPlaylist*>(playlist_.get()), plat::S_OK);
}
HResult CDummyWMPCore::get_cdromCollection(plat::IWMPCdromCollection** collection) {
  return Put(collection, nullptr, plat::S_FALSE);
}
HResult CDummyWMPCore::get_closedCaption(plat::IWMPClosedCaption** caption) {
  return Put(caption, nullptr, plat::S_FALSE);
}
HResult CDummyWMPCore::get_isOnline(plat::VariantBool* online) { return Put(online, 0, plat::S_FALSE); }
HResult CDummyWMPCore::get_error(plat::IWMPError** error) { return Put(error, nullptr, plat::S_FALSE); }
HResult CDummyWMPCore::get_status(plat::Bstr* status) { return Put(status, nullptr, plat::S_OK); }

HResult CDummyWMPCore::ConnectionPoints::EnumConnectionPoints(void** points) {
  return Put(points, nullptr, plat::E_NOTIMPL);
}
// Refuses every event interface without looking at the id, so a plug-in cannot subscribe and has
// no connection to undo later.
HResult CDummyWMPCore::ConnectionPoints::FindConnectionPoint(const Guid&, plat::IConnectionPoint** point) {
  return Put(point, nullptr, plat::CONNECT_E_NOCONNECTION);
}

// The core's connection-point member keeps a raw pointer to the core. Moving the unique_ptr leaves
// the heap object in place, so that pointer stays valid.
std::unique_ptr<CDummyWMPCore> CreateDummyWMPCore() { return std::make_unique<CDummyWMPCore>(); }
