// The AAC-family reader as the audio file object calls it.
#include "orvan/inspect/aac.h"

#include "orvan/inspect/aac_probe.h"

int OpenAac(AudioFileInfo& info, const std::shared_ptr<ByteSource>& source, plat::U16View path) {
  CloseAacState(info);
  if (!source || !IsAacFileName(path)) return 0;
  auto probe = std::make_shared<AacProbeState>();
  if (!info.AacConfigSeen) info.AacConfigSeen = std::make_shared<AacConfigMemo>();
  if (OpenMp4Audio(*probe, source, info.AacConfigSeen.get()) != 0 && OpenRawAac(*probe, source) != 0) return 0;
  ClearStreamFields(info);
  info.Type = kAudioAac;
  info.TotalSamples = probe->DurationMs;
  // The probe keeps its decoder and file until the object is closed.
  info.AacProbe = std::move(probe);
  return 1;
}

void CloseAacState(AudioFileInfo& info) { info.AacProbe.reset(); }
