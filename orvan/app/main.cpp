// orvan: the player program.
#include "orvan/app/message_loop.h"
#include "orvan/app/player_window.h"
#include "orvan/app/script_commands.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/interface_objects.h"
#include "platform/fs/fs.h"
#include "platform/media/media_gstreamer.h"
#include "platform/media/media_scripted.h"
#include "platform/registry/registry.h"
#include "platform/run/config.h"
#include "platform/run/launcher.h"

int main(int argc, char** argv) {
  RegisterPlayerScriptCommands();
  plat::ProgramInfo info{"orvan", "0.72", "a finger-operated music player"};
  return plat::RunLauncher(argc, argv, info, [] {
    // The scripted engine's record lives as long as the run.
    static std::shared_ptr<plat::ScriptedMedia> scripted;
    if (plat::GetConfig().media == "scripted") scripted = plat::UseScriptedMediaControl();
    else plat::UseGStreamerMediaControl();
    InitInterfaceSizes();
    InitDebugLog();
    // What the file system and the registry have to say goes to our log.
    plat::SetFsLogSink([](plat::U16View line) {
      if (DebugOn) DebugText(line);
    });
    // A registry that cannot be written loses this run's settings: said in
    // the log whatever DebugOn says, and the run ends with an error.
    plat::SetRegWriteFailureSink([](plat::U16View line) { DebugText(line); });
    int result = RunPlayerModule(Module);
    CloseDebugLog();
    return plat::RegWriteFailed() ? 1 : result;
  });
}
