// The player core handed to the media player's UI plug-ins in place of the
// real control's: every transport call on its controls becomes a WM_COMMAND
// posted to the player's window (of class and title "Orvan"); its media and
// playlist objects are empty. Nothing reaches the real control through it.
//
// The objects keep no changing state, so plug-ins may call them from any
// thread. Every method writes its out values (zero or null when it has
// nothing to give); QueryInterface answers only the object's own
// interfaces; the core's automation side resolves "close", "get_controls"
// and "get_currentPlaylist" and refuses other names. There is no reference
// counting: the owner deletes the core.
#pragma once

#include <memory>

#include "platform/components/wmp_interfaces.h"

// The class factory's facts: the class id, the ProgID, and the type
// library (the IWMPCore id, version 1.0) the automation side names.
inline constexpr plat::Guid kDummyWMPCoreClsid{0xB6A993E4, 0xBFAA, 0x452C,
                                               {0x99, 0x8F, 0xBB, 0x4F, 0x6D, 0x6E, 0x07, 0x25}};
inline constexpr char16_t kDummyWMPCoreProgId[] = u"dummy.WMPCore";
inline constexpr plat::Guid kDummyWMPCoreTypeLibrary = plat::IID_IWMPCore;
inline constexpr int kDummyWMPCoreTypeLibraryMajor = 1, kDummyWMPCoreTypeLibraryMinor = 0;

// The automation dispatch table.
inline constexpr plat::DispId kDispClose = 1, kDispGetControls = 2, kDispGetCurrentPlaylist = 3;

// The companions' IUnknown and automation sides: no reference counting,
// their own interfaces only, no type information, no names, no members.
template <class Interface, const plat::Guid& kOwnIid>
class DummyCompanion : public Interface {
 public:
  plat::HResult QueryInterface(const plat::Guid& iid, void** out) override {
    if (!out) return plat::E_POINTER;
    if (iid == plat::IID_IUnknown || iid == plat::IID_IDispatch || iid == kOwnIid) {
      *out = static_cast<Interface*>(this);
      return plat::S_OK;
    }
    *out = nullptr;
    return plat::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  plat::HResult GetTypeInfoCount(uint32_t* count) override {
    if (!count) return plat::E_POINTER;
    *count = 0;
    return plat::S_OK;
  }
  plat::HResult GetTypeInfo(uint32_t, uint32_t, void** info) override {
    if (!info) return plat::E_POINTER;
    *info = nullptr;
    return plat::DISP_E_BADINDEX;
  }
  plat::HResult GetIDsOfNames(const plat::Guid&, const char16_t* const*, uint32_t count, uint32_t,
                              plat::DispId* ids) override {
    if (count > 0 && !ids) return plat::E_POINTER;
    for (uint32_t i = 0; i < count; i++) ids[i] = plat::DISPID_UNKNOWN;
    return plat::DISP_E_UNKNOWNNAME;
  }
  plat::HResult Invoke(plat::DispId, const plat::Guid&, uint32_t, uint16_t, plat::DispatchArgs*,
                       plat::Variant* result, void*, uint32_t* argError) override {
    if (result) *result = {};
    if (argError) *argError = 0;
    return plat::DISP_E_MEMBERNOTFOUND;
  }

 protected:
  ~DummyCompanion() = default;
};

class CDummyWMPMedia final : public DummyCompanion<plat::IWMPMedia, plat::IID_IWMPMedia> {
 public:
  plat::HResult get_isIdentical(plat::IWMPMedia*, plat::VariantBool* same) override;
  plat::HResult get_sourceURL(plat::Bstr* url) override;
  plat::HResult get_name(plat::Bstr* name) override;
  plat::HResult put_name(const char16_t*) override { return plat::S_OK; }
  plat::HResult get_imageSourceWidth(int32_t* width) override;
  plat::HResult get_imageSourceHeight(int32_t* height) override;
  plat::HResult get_markerCount(int32_t* count) override;
  plat::HResult getMarkerTime(int32_t, double* time) override;
  plat::HResult getMarkerName(int32_t, plat::Bstr* name) override;
  plat::HResult get_duration(double* seconds) override;
  plat::HResult get_durationString(plat::Bstr* text) override;
  plat::HResult get_attributeCount(int32_t* count) override;
  plat::HResult getAttributeName(int32_t, plat::Bstr* name) override;
  plat::HResult getItemInfo(const char16_t*, plat::Bstr* value) override;
  plat::HResult setItemInfo(const char16_t*, const char16_t*) override { return plat::S_OK; }
  plat::HResult getItemInfoByAtom(int32_t, plat::Bstr* value) override;
  plat::HResult isMemberOf(plat::IWMPPlaylist*, plat::VariantBool* member) override;
  plat::HResult isReadOnlyItem(const char16_t*, plat::VariantBool* readOnly) override;
};

class CDummyWMPPlaylist final : public DummyCompanion<plat::IWMPPlaylist, plat::IID_IWMPPlaylist> {
 public:
  plat::HResult get_count(int32_t* count) override;
  plat::HResult get_name(plat::Bstr* name) override;
  plat::HResult put_name(const char16_t*) override { return plat::S_OK; }
  plat::HResult get_attributeCount(int32_t* count) override;
  plat::HResult get_attributeName(int32_t, plat::Bstr* name) override;
  // The playlist's own empty media, whatever the index.
  plat::HResult get_Item(int32_t, plat::IWMPMedia** media) override;
  plat::HResult getItemInfo(const char16_t*, plat::Bstr* value) override;
  plat::HResult setItemInfo(const char16_t*, const char16_t*) override { return plat::S_OK; }
  plat::HResult get_isIdentical(plat::IWMPPlaylist*, plat::VariantBool* same) override;
  plat::HResult clear() override { return plat::S_OK; }
  plat::HResult insertItem(int32_t, plat::IWMPMedia*) override { return plat::S_OK; }
  plat::HResult appendItem(plat::IWMPMedia*) override { return plat::S_OK; }
  plat::HResult removeItem(plat::IWMPMedia*) override { return plat::S_OK; }
  plat::HResult moveItem(int32_t, int32_t) override { return plat::S_OK; }

 private:
  CDummyWMPMedia media_;
};

class CDummyWMPControls final : public DummyCompanion<plat::IWMPControls, plat::IID_IWMPControls> {
 public:
  plat::HResult get_isAvailable(const char16_t*, plat::VariantBool* available) override;
  // play, stop and pause all toggle (101); fastForward plays a random song
  // (105); fastReverse is posted as 106, which the window ignores.
  plat::HResult play() override;
  plat::HResult stop() override;
  plat::HResult pause() override;
  plat::HResult fastForward() override;
  plat::HResult fastReverse() override;
  plat::HResult get_currentPosition(double* seconds) override;
  plat::HResult put_currentPosition(double) override { return plat::S_OK; }
  plat::HResult get_currentPositionString(plat::Bstr* text) override;
  plat::HResult next() override;
  plat::HResult previous() override;
  plat::HResult get_currentItem(plat::IWMPMedia** media) override;
  plat::HResult put_currentItem(plat::IWMPMedia*) override { return plat::S_OK; }
  plat::HResult get_currentMarker(int32_t* marker) override;
  plat::HResult put_currentMarker(int32_t) override { return plat::S_OK; }
  plat::HResult playItem(plat::IWMPMedia*) override { return plat::S_OK; }
};

class CDummyWMPCore final : public plat::IWMPCore {
 public:
  plat::HResult QueryInterface(const plat::Guid& iid, void** out) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  plat::HResult GetTypeInfoCount(uint32_t* count) override;
  plat::HResult GetTypeInfo(uint32_t, uint32_t, void** info) override;
  plat::HResult GetIDsOfNames(const plat::Guid& iid, const char16_t* const* names, uint32_t count, uint32_t,
                              plat::DispId* ids) override;
  plat::HResult Invoke(plat::DispId id, const plat::Guid& iid, uint32_t, uint16_t, plat::DispatchArgs* params,
                       plat::Variant* result, void*, uint32_t* argError) override;
  plat::HResult close() override { return plat::S_OK; }
  plat::HResult get_URL(plat::Bstr* url) override;
  plat::HResult put_URL(const char16_t*) override { return plat::S_OK; }
  plat::HResult get_openState(int32_t* state) override;
  plat::HResult get_playState(int32_t* state) override;
  plat::HResult get_controls(plat::IWMPControls** controls) override;
  plat::HResult get_settings(plat::IWMPSettings** settings) override;
  plat::HResult get_currentMedia(plat::IWMPMedia** media) override;
  plat::HResult put_currentMedia(plat::IWMPMedia*) override { return plat::S_FALSE; }
  plat::HResult get_mediaCollection(plat::IWMPMediaCollection** collection) override;
  plat::HResult get_playlistCollection(plat::IWMPPlaylistCollection** collection) override;
  plat::HResult get_versionInfo(plat::Bstr* version) override;
  plat::HResult launchURL(const char16_t*) override { return plat::S_OK; }
  plat::HResult get_network(plat::IWMPNetwork** network) override;
  plat::HResult get_currentPlaylist(plat::IWMPPlaylist** playlist) override;
  plat::HResult put_currentPlaylist(plat::IWMPPlaylist*) override { return plat::S_FALSE; }
  plat::HResult get_cdromCollection(plat::IWMPCdromCollection** collection) override;
  plat::HResult get_closedCaption(plat::IWMPClosedCaption** caption) override;
  plat::HResult get_isOnline(plat::VariantBool* online) override;
  plat::HResult get_error(plat::IWMPError** error) override;
  plat::HResult get_status(plat::Bstr* status) override;

 private:
  // The connection-point side the automation object offers; the core fires
  // no events, so it has no connection points.
  class ConnectionPoints final : public plat::IConnectionPointContainer {
   public:
    explicit ConnectionPoints(CDummyWMPCore* core) : core_(core) {}
    plat::HResult QueryInterface(const plat::Guid& iid, void** out) override { return core_->QueryInterface(iid, out); }
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    plat::HResult EnumConnectionPoints(void** points) override;
    plat::HResult FindConnectionPoint(const plat::Guid&, plat::IConnectionPoint** point) override;

   private:
    CDummyWMPCore* core_;
  };

  ConnectionPoints connectionPoints_{this};
  std::unique_ptr<CDummyWMPControls> controls_ = std::make_unique<CDummyWMPControls>();
  std::unique_ptr<CDummyWMPPlaylist> playlist_ = std::make_unique<CDummyWMPPlaylist>();
};

// The one empty media object of the run: the current media of the core and
// the current item of every controls object.
extern CDummyWMPMedia DummyWMPMedia;

// The runtime class's creation: a new core, owned by the caller.
std::unique_ptr<CDummyWMPCore> CreateDummyWMPCore();
