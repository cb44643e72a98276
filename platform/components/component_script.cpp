// Script commands that act as the phone's other components: a UI plug-in
// calling the player core, other components' windows shown and hidden, a
// headset's AVRCP keys, the HTC remote's messages and the Broadcom stack's
// plug-in message.
#include "platform/components/components.h"
#include "platform/run/script.h"

namespace plat {
namespace {

bool Number(const std::string& text, long long min, long long max, long long* out) {
  return ParseScriptNumber(text, out) && *out >= min && *out <= max;
}

std::string ForeignWindowCommand(const std::vector<std::string>& a) {
  ForeignWindowRole role;
  if (!ParseForeignWindowRole(a[0], &role)) return "the window is avrcp, htc, wmp or lumet";
  if (a[1] != "show" && a[1] != "hide") return "show or hide";
  ShowForeignWindow(role, a[1] == "show");
  return "";
}

std::string AvrcpCommand(const std::vector<std::string>& a) {
  long long code = 0;
  if (!Number(a[0], 0, 0x7F, &code)) return "the pass-through operation is 0 to 0x7F";
  if (a[1] != "down" && a[1] != "up") return "down or up";
  // The control window hears WM_APP+1 with the operation, bit 7 set on release.
  const WParam w = WParam(code) | (a[1] == "up" ? 0x80 : 0);
  if (!DeliverToForeignWindow(ForeignWindowRole::Avrcp, WM_APP + 1, w, 0)) return "no AVRCP control window";
  return "";
}

std::string HtcCommand(const std::vector<std::string>& a) {
  long long message = 0;
  if (!Number(a[0], 0, 0xFFFF, &message)) return "the message number is 0 to 0xFFFF";
  if (!DeliverToForeignWindow(ForeignWindowRole::Htc, uint32_t(message), 0, 0)) return "no HTC plug-in window";
  return "";
}

std::string BroadcomCommand(const std::vector<std::string>& a) {
  long long w = 0;
  if (!Number(a[0], 0, 0xFFFFFFFFLL, &w)) return "the wParam is a number";
  Hwnd plugin = FindWindow(U16View(u"BROADCOM_BT_WMP_PLUGIN"), U16View(u"Media Player"));
  if (plugin == Hwnd::None) return "no Broadcom plug-in window";
  PostMessage(plugin, kBroadcomPluginMessage, WParam(w), 0);
  return "";
}

}  // namespace

void RegisterComponentScriptCommands() {
  RegisterScriptCommand("plugin", "plugin METHOD", [](const std::vector<std::string>& a) {
    return CallUiPlugins(a[0]);
  });
  RegisterScriptCommand("foreign-window", "foreign-window avrcp|htc|wmp|lumet show|hide", ForeignWindowCommand);
  RegisterScriptCommand("avrcp", "avrcp CODE down|up", AvrcpCommand);
  RegisterScriptCommand("htc", "htc MSG", HtcCommand);
  RegisterScriptCommand("broadcom", "broadcom WPARAM", BroadcomCommand);
}

}  // namespace plat
