// Other components of the phone that the player meets: the object runtime
// that makes objects by class id, the media player's UI plug-ins (stand-ins
// that call the core they are handed from a thread of their own), and the
// windows of other components (the AVRCP plug-in's control window, the HTC
// remote plug-in's window, the platform media player's window, the sister
// program Lumet), each owned by a thread of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/components/wmp_interfaces.h"
#include "platform/text/ustring.h"

namespace plat {

// --- the object runtime ---
// Entering and leaving are counted; objects can be made only while entered.
HResult CoInitializeEx();
void CoUninitialize();
int CoInitializedCount();
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hex digits in any case;
// CO_E_CLASSSTRING for anything else.
HResult ClsidFromString(U16View text, Guid* clsid);
U16 StringFromClsid(const Guid& clsid);
// Registry key names reach ClsidFromString: the fuzzer's entry (UTF-16LE).
int FuzzClsidFromString(const uint8_t* data, size_t size);
// Makes an object of the class in this process and asks it for iid; *out is
// null on failure. REGDB_E_CLASSNOTREG for a class nobody provides.
HResult CoCreateInstance(const Guid& clsid, const Guid& iid, void** out);

// --- the UI plug-in stand-ins ---
// Two plug-in classes the object runtime can make. Each made plug-in runs a
// thread of its own; SetCore keeps the core it is handed, and the calls of
// CallUiPlugins reach that core from the plug-in's thread. The AVRCP
// plug-in's Create also opens its control window (ForeignWindowRole::Avrcp).
inline constexpr Guid kFakeA2dpPluginClsid{0x6E1F0A01, 0x0A2D, 0x4B01, {0x9A, 0x01, 0, 0, 0, 0, 0xA2, 0xD9}};
inline constexpr Guid kFakeAvrcpPluginClsid{0x6E1F0A02, 0x0A2D, 0x4B01, {0x9A, 0x01, 0, 0, 0, 0, 0xAC, 0x9C}};
// A class that is listed but cannot be made (its object refuses IWMPPluginUI).
inline constexpr Guid kBrokenPluginClsid{0x6E1F0A03, 0x0A2D, 0x4B01, {0x9A, 0x01, 0, 0, 0, 0, 0xBA, 0xD0}};
// The plug-ins alive now (made and not yet released).
int LiveUiPluginCount();
// What the AVRCP plug-in (the headset's keys come through it) does with its
// core: a transport call ("play", "stop",
// "pause", "next", "previous", "fastForward", "fastReverse") on the
// controls it gets from get_controls, or "playlist": get_currentPlaylist,
// get_Item 7, get_isIdentical on that item. Every live AVRCP plug-in that
// has a core runs it on its thread; the call returns when all have. "" or the
// error text (an unknown method, no plug-in with a core, a failed call).
std::string CallUiPlugins(const std::string& method);

// --- other components' windows ---
enum class ForeignWindowRole { Avrcp, Htc, Wmp, Lumet };
// The role by its script name (avrcp, htc, wmp, lumet); false when unknown.
bool ParseForeignWindowRole(const std::string& name, ForeignWindowRole* role);
// Creates the role's window on its own thread when it does not exist
// (hidden) and returns it.
Hwnd OpenForeignWindow(ForeignWindowRole role);
Hwnd ForeignWindow(ForeignWindowRole role);  // None when not open
// Shows (opening it first) or hides the role's window. The platform
// player's window draws itself when shown: its thread erases and paints it
// before ShowForeignWindow returns.
void ShowForeignWindow(ForeignWindowRole role, bool show);
// Delivers a message to the role's window on its thread and returns when it
// was handled; false when the window is not open.
bool DeliverToForeignWindow(ForeignWindowRole role, uint32_t message, WParam wParam, LParam lParam);
// Every message the role's own window procedure received, in order (the
// ones a hook swallowed never reach it).
std::vector<uint32_t> ForeignWindowMessages(ForeignWindowRole role);

// The message the Bluetooth stack of the Broadcom kind posts to the hidden
// window of its media-player plug-in.
inline constexpr uint32_t kBroadcomPluginMessage = 1524;

// Ends the foreign windows' threads and forgets the plug-in stand-ins'
// records; the runtime's count back to 0 (tests, and the launcher at exit).
void ResetComponents();

// Registers the script commands plugin, foreign-window, avrcp, htc and
// broadcom.
void RegisterComponentScriptCommands();

}  // namespace plat
