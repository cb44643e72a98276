// The core handed to UI plug-ins: its transport calls arrive as the
// player's commands, every answer is written, and its objects answer only
// for themselves.
#include "orvan/core/remotes/dummy_wmp_core.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/components/components.h"
#include "support/command_recorder.h"

namespace {

using plat::HResult;

class DummyCore : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    window = test::MakeRecorderWindow();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use controls
    // without a null check.
    ASSERT_EQ(core->get_controls(&controls), plat::S_OK);
    ASSERT_NE(controls, nullptr);
  }
  void TearDown() override { plat::ResetWindowSystem(); }
  // Commands are posted, not sent, so they wait in the queue until the pump delivers them to the
  // recorder; reading the ids without pumping first would miss them.
  std::vector<uint32_t> Posted() {
    test::PumpFor(window, 0);
    return test::RecordedIds();
  }

  plat::Hwnd window = plat::Hwnd::None;
  // Member initialisers run before SetUp, so the core exists before the recorder window does and
  // cannot have taken hold of that window when it was created.
  std::unique_ptr<CDummyWMPCore> core = CreateDummyWMPCore();
  plat::IWMPControls* controls = nullptr;
};

struct Transport {
  const char* name;
  std::function<HResult(plat::IWMPControls*)> call;
  uint32_t command;
};
// play, stop and pause share 101 because that command toggles between playing and paused. The
// other four calls each have an id of their own.
const Transport kTransport[] = {
    {"play", [](auto* c) { return c->play(); }, 101},
    {"stop", [](auto* c) { return c->stop(); }, 101},
    {"pause", [](auto* c) { return c->pause(); }, 101},
    {"next", [](auto* c) { return c->next(); }, 102},
    {"previous", [](auto* c) { return c->previous(); }, 103},
    {"fastForward", [](auto* c) { return c->fastForward(); }, 105},
    {"fastReverse", [](auto* c) { return c->fastReverse(); }, 106},
};

TEST_F(DummyCore, EachTransportCallPostsItsCommandToThePlayerWindow) {
  for (const Transport& t : kTransport) {
    // The recorder accumulates, so it is emptied for each row; otherwise the second row would
    // compare {101, 101} with {101}.
    test::RecordedCommands().clear();
    EXPECT_EQ(t.call(controls), plat::S_OK) << t.name;
    // Comparing the whole list also catches a command posted twice or an extra one beside the
    // expected id.
    EXPECT_EQ(Posted(), std::vector<uint32_t>{t.command}) << t.name;
  }
}

TEST_F(DummyCore, WithThePlayerWindowGoneTransportCallsPostNothingAndSucceed) {
  // A missing window is not an error for the plug-in: each call still returns S_OK. The ids are
  // read directly afterwards because no window is left to pump.
  plat::DestroyWindow(window);
  for (const Transport& t : kTransport) EXPECT_EQ(t.call(controls), plat::S_OK) << t.name;
  EXPECT_TRUE(test::RecordedIds().empty());
}

// A poisoned out value is overwritten with nothing (zero or null); the
// result is the core's fixed answer.
TEST_F(DummyCore, EveryGetterWritesItsOutValue) {
  // A recognisable non-null value that is compared but never dereferenced; a getter that forgets
  // to write leaves it in place and fails the null check.
  void* const kPoison = reinterpret_cast<void*>(0x5A5A);
  // Every call starts from a fresh poison value. The void** slot is cast to each getter's own
  // pointer type, so one helper serves strings and interfaces alike.
  auto pointerOut = [&](const char* name, HResult expected, auto call) {
    void* out = kPoison;
    EXPECT_EQ(call(&out), expected) << name;
    EXPECT_EQ(out, nullptr) << name;
  };
  using V = void**;
  pointerOut("get_URL", plat::S_OK, [&](V o) { return core->get_URL(reinterpret_cast<plat::Bstr*>(o)); });
  pointerOut("get_versionInfo", plat::S_OK, [&](V o) { return core->get_versionInfo(reinterpret_cast<plat::Bstr*>(o)); });
  pointerOut("get_status", plat::S_OK, [&](V o) { return core->get_status(reinterpret_cast<plat::Bstr*>(o)); });
  // S_FALSE is a success code, so a caller that tests only for failure goes on with a null
  // pointer; the null written here is what tells it that there is no object.
  pointerOut("get_settings", plat::S_FALSE,
             [&](V o) { return core->get_settings(reinterpret_cast<plat::IWMPSettings**>(o)); });
  pointerOut("get_mediaCollection", plat::S_FALSE,
             [&](V o) { return core->get_mediaCollection(reinterpret_cast<plat::IWMPMediaCollection**>(o)); });
  pointerOut("get_playlistCollection", plat::S_FALSE,
             [&](V o) { return core->get_playlistCollection(reinterpret_cast<plat::IWMPPlaylistCollection**>(o)); });
  pointerOut("get_network", plat::S_FALSE,
             [&](V o) { return core->get_network(reinterpret_cast<plat::IWMPNetwork**>(o)); });
  pointerOut("get_cdromCollection", plat::S_FALSE,
             [&](V o) { return core->get_cdromCollection(reinterpret_cast<plat::IWMPCdromCollection**>(o)); });
  pointerOut("get_closedCaption", plat::S_FALSE,
             [&](V o) { return core->get_closedCaption(reinterpret_cast<plat::IWMPClosedCaption**>(o)); });
  pointerOut("get_error", plat::S_FALSE, [&](V o) { return core->get_error(reinterpret_cast<plat::IWMPError**>(o)); });
  // Index 0 is already out of range, in agreement with the count of 0 that GetTypeInfoCount gives
  // below.
  pointerOut("GetTypeInfo", plat::DISP_E_BADINDEX, [&](V o) { return core->GetTypeInfo(0, 0, o); });
  pointerOut("controls get_currentPositionString", plat::S_OK,
             [&](V o) { return controls->get_currentPositionString(reinterpret_cast<plat::Bstr*>(o)); });

  int32_t state = 77;
  EXPECT_EQ(core->get_openState(&state), plat::S_OK);
  EXPECT_EQ(state, 0);
  // Poisoned again before each getter, since the 0 left by the previous one would hide a missing
  // write.
  state = 77;
  EXPECT_EQ(core->get_playState(&state), plat::S_OK);
  EXPECT_EQ(state, 0);
  state = 77;
  EXPECT_EQ(controls->get_currentMarker(&state), plat::S_OK);
  EXPECT_EQ(state, 0);
  // VariantBool uses -1 for true, so starting from true shows that the getter itself wrote false.
  plat::VariantBool flag = -1;
  EXPECT_EQ(core->get_isOnline(&flag), plat::S_FALSE);
  EXPECT_EQ(flag, 0);
  flag = -1;
  // The answer is false for next even though controls->next() posts 102, so availability says
  // nothing about whether the call works.
  EXPECT_EQ(controls->get_isAvailable(u"next", &flag), plat::S_OK);
  EXPECT_EQ(flag, 0);
  double position = 9.5;
  EXPECT_EQ(controls->get_currentPosition(&position), plat::S_OK);
  EXPECT_EQ(position, 0.0);
  uint32_t count = 9;
  EXPECT_EQ(core->GetTypeInfoCount(&count), plat::S_OK);
  EXPECT_EQ(count, 0u);
  // A null out parameter is refused rather than written through.
  EXPECT_EQ(core->get_controls(nullptr), plat::E_POINTER);
  EXPECT_EQ(controls->get_currentItem(nullptr), plat::E_POINTER);
}

TEST_F(DummyCore, MediaComesFromTheOneGlobalAndThePlaylistsOwn) {
  plat::IWMPMedia* current = nullptr;
  ASSERT_EQ(core->get_currentMedia(&current), plat::S_OK);
  // Compared by address: the core's current media and the controls' current item must be the same
  // global object, not two equal ones.
  EXPECT_EQ(current, &DummyWMPMedia);
  plat::IWMPMedia* item = nullptr;
  ASSERT_EQ(controls->get_currentItem(&item), plat::S_OK);
  EXPECT_EQ(item, &DummyWMPMedia);

  plat::IWMPPlaylist* playlist = nullptr;
  ASSERT_EQ(core->get_currentPlaylist(&playlist), plat::S_OK);
  ASSERT_NE(playlist, nullptr);
  plat::IWMPMedia* first = nullptr;
  plat::IWMPMedia* far = nullptr;
  ASSERT_EQ(playlist->get_Item(0, &first), plat::S_OK);
  // The index is not checked against the count: 0 and -40000 give the same object, although
  // get_count reports 0 items below.
  ASSERT_EQ(playlist->get_Item(-40000, &far), plat::S_OK);
  EXPECT_EQ(first, far);
  EXPECT_NE(first, &DummyWMPMedia);
  plat::VariantBool same = -1;
  // The playlist's media is a different object from the global one, and get_isIdentical has to
  // report that as false while still succeeding.
  EXPECT_EQ(first->get_isIdentical(&DummyWMPMedia, &same), plat::S_OK);
  EXPECT_EQ(same, 0);
  plat::Bstr name = reinterpret_cast<plat::Bstr>(0x5A5A);
  EXPECT_EQ(first->get_name(&name), plat::S_OK);
  EXPECT_EQ(name, nullptr);
  int32_t items = 5;
  EXPECT_EQ(playlist->get_count(&items), plat::S_OK);
  EXPECT_EQ(items, 0);
}

TEST_F(DummyCore, EachObjectAnswersOnlyItsOwnInterfaces) {
  plat::IWMPPlaylist* playlist = nullptr;
  core->get_currentPlaylist(&playlist);
  // own lists the interfaces that the object must grant; each other id in the list below must be
  // refused.
  struct Case {
    const char* name;
    plat::IUnknown* object;
    std::vector<plat::Guid> own;
  };
  const Case cases[] = {
      {"core", static_cast<plat::IWMPCore*>(core.get()),
       {plat::IID_IUnknown, plat::IID_IDispatch, plat::IID_IWMPCore, plat::IID_IConnectionPointContainer}},
      {"controls", controls, {plat::IID_IUnknown, plat::IID_IDispatch, plat::IID_IWMPControls}},
      {"media", static_cast<plat::IWMPMedia*>(&DummyWMPMedia),
       {plat::IID_IUnknown, plat::IID_IDispatch, plat::IID_IWMPMedia}},
      {"playlist", playlist, {plat::IID_IUnknown, plat::IID_IDispatch, plat::IID_IWMPPlaylist}},
  };
  // IID_IWMPPluginUI is in no object's own list, so even the core, which grants four interfaces,
  // has a refusal of that kind to prove.
  const plat::Guid all[] = {plat::IID_IUnknown,    plat::IID_IDispatch, plat::IID_IConnectionPointContainer,
                            plat::IID_IWMPCore,    plat::IID_IWMPControls, plat::IID_IWMPMedia,
                            plat::IID_IWMPPlaylist, plat::IID_IWMPPluginUI};
  for (const Case& c : cases) {
    for (const plat::Guid& iid : all) {
      // Poisoned for each query, because a refusal must write null as well as return
      // E_NOINTERFACE.
      void* out = reinterpret_cast<void*>(0x5A5A);
      const bool own = std::find(c.own.begin(), c.own.end(), iid) != c.own.end();
      EXPECT_EQ(c.object->QueryInterface(iid, &out), own ? plat::S_OK : plat::E_NOINTERFACE)
          << c.name << " " << plat::ToUtf8(plat::StringFromClsid(iid));
      if (own) EXPECT_NE(out, nullptr) << c.name;
      else EXPECT_EQ(out, nullptr) << c.name;
    }
  }
  void* asCore = nullptr;
  core->QueryInterface(plat::IID_IWMPCore, &asCore);
  // The out value is a bare void* that callers cast straight back, so it must be the exact address
  // of the IWMPCore base; the address of another base would break their calls.
  EXPECT_EQ(asCore, static_cast<plat::IWMPCore*>(core.get()));
  // The connection points lead back to the core and offer none.
  void* container = nullptr;
  core->QueryInterface(plat::IID_IConnectionPointContainer, &container);
  auto* points = static_cast<plat::IConnectionPointContainer*>(container);
  plat::IConnectionPoint* point = reinterpret_cast<plat::IConnectionPoint*>(0x5A5A);
  EXPECT_EQ(points->FindConnectionPoint(plat::IID_IWMPCore, &point), plat::CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point, nullptr);
  // Asking the container for the core must give the same pointer as asking the core directly, so a
  // plug-in can move between the two interfaces.
  void* back = nullptr;
  EXPECT_EQ(points->QueryInterface(plat::IID_IWMPCore, &back), plat::S_OK);
  EXPECT_EQ(back, asCore);
}

TEST_F(DummyCore, AutomationResolvesTheThreeNamesAndRefusesOthers) {
  // GET_CONTROLS is in capitals to show that letter case does not matter in the lookup.
  const char16_t* names[] = {u"close", u"GET_CONTROLS", u"get_currentPlaylist"};
  plat::DispId ids[3] = {};
  ASSERT_EQ(core->GetIDsOfNames(plat::GUID_NULL, names, 3, 0, ids), plat::S_OK);
  EXPECT_EQ(ids[0], kDispClose);
  EXPECT_EQ(ids[1], kDispGetControls);
  EXPECT_EQ(ids[2], kDispGetCurrentPlaylist);

  // One unknown name fails the whole call, yet the known name still gets its id. get_URL exists as
  // a method but is not offered by name, and close_ shows that a matching beginning is not enough.
  // The initial 7s reveal a slot left unwritten.
  const char16_t* mixed[] = {u"get_controls", u"get_URL", u"close_"};
  plat::DispId got[3] = {7, 7, 7};
  EXPECT_EQ(core->GetIDsOfNames(plat::GUID_NULL, mixed, 3, 0, got), plat::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(got[0], kDispGetControls);
  EXPECT_EQ(got[1], plat::DISPID_UNKNOWN);
  EXPECT_EQ(got[2], plat::DISPID_UNKNOWN);
  // The companions have no names at all.
  plat::DispId none = 7;
  EXPECT_EQ(controls->GetIDsOfNames(plat::GUID_NULL, names, 1, 0, &none), plat::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(none, plat::DISPID_UNKNOWN);

  plat::Variant result;
  EXPECT_EQ(core->Invoke(kDispGetControls, plat::GUID_NULL, 0, 0, nullptr, &result, nullptr, nullptr), plat::S_OK);
  EXPECT_EQ(result.vt, plat::VT_DISPATCH);
  EXPECT_EQ(result.pdispVal, static_cast<plat::IDispatch*>(controls));
  // A stale type is planted so that VT_EMPTY proves a failed Invoke clears the result instead of
  // leaving the earlier dispatch pointer looking valid.
  result.vt = 77;
  EXPECT_EQ(core->Invoke(42, plat::GUID_NULL, 0, 0, nullptr, &result, nullptr, nullptr),
            plat::DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(result.vt, plat::VT_EMPTY);
  // The id is one the core resolves, but the controls object has no automation members and refuses
  // it.
  EXPECT_EQ(controls->Invoke(kDispClose, plat::GUID_NULL, 0, 0, nullptr, &result, nullptr, nullptr),
            plat::DISP_E_MEMBERNOTFOUND);
}

TEST(ClassIds, TextFormRoundTripsAndRefusesMalformedNames) {
  plat::Guid clsid;
  // Hex digits are read in either case, while the text form is written back in capitals with
  // braces.
  ASSERT_EQ(plat::ClsidFromString(u"{b6a993e4-BFAA-452c-998F-BB4F6D6E0725}", &clsid), plat::S_OK);
  EXPECT_EQ(clsid, kDummyWMPCoreClsid);
  EXPECT_EQ(plat::StringFromClsid(clsid), u"{B6A993E4-BFAA-452C-998F-BB4F6D6E0725}");
  // Each text breaks one rule: empty, no braces, one digit short, one digit too many, a plus for a
  // hyphen, a G among the hex digits, and plain words.
  for (const char16_t* bad : {u"", u"B6A993E4-BFAA-452C-998F-BB4F6D6E0725", u"{B6A993E4-BFAA-452C-998F-BB4F6D6E072}",
                              u"{B6A993E4-BFAA-452C-998F-BB4F6D6E07250}", u"{B6A993E4+BFAA-452C-998F-BB4F6D6E0725}",
                              u"{B6A993E4-BFAA-452C-998G-BB4F6D6E0725}", u"A2DP plug-in"}) {
    // Set to a real id each time, so that GUID_NULL shows the refused parse cleared it.
    clsid = kDummyWMPCoreClsid;
    EXPECT_EQ(plat::ClsidFromString(bad, &clsid), plat::CO_E_CLASSSTRING) << plat::ToUtf8(bad);
    EXPECT_EQ(clsid, plat::GUID_NULL);
  }
}

}  // namespace
