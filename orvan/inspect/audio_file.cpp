/*
 * Opening a file tries the MP3, WAV and AAC readers in that order on one shared byte source and
 * stops at the first that accepts it. The stream fields that reader filled then give the duration.
 * Tags come from the source kept since the open, so they can be read even when no reader matched.
 * The free functions forward to the object behind a session, whose lock covers the whole sequence
 * and whose end closes the file.
 */
#include "orvan/inspect/audio_file.h"

#include <cassert>
#include <new>

#include "orvan/inspect/aac.h"
#include "orvan/inspect/file_access.h"
#include "orvan/inspect/id3_tags.h"
#include "orvan/inspect/mp3.h"
#include "orvan/inspect/wave.h"

AudioFileInfo* AudioInspector = nullptr;

void SetTagText(char16_t (&field)[kTagTextUnits], plat::U16View text) {
  size_t n = text.size() < kTagTextUnits - 1 ? text.size() : kTagTextUnits - 1;
  // Only a cut can split a pair. n is then 254, and if unit 253 is a high surrogate its partner is
  // lost, so it goes too and 253 units remain.
  if (n == kTagTextUnits - 1 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  for (size_t i = 0; i < n; ++i) field[i] = text[i];
  field[n] = 0;
}

void ClearStreamFields(AudioFileInfo& info) {
  info.TotalSamples = 0;
  info.MpegVersion = 0;
  info.Layer = 0;
  info.Channels = 0;
  info.SampleRate = 0;
  info.Bitrate = 0;
  info.FrameBytes = 0;
  info.SamplesPerFrame = 0;
}

AudioFileInfo::AudioFileInfo() : OpenSource(OpenFileSource) {}

AudioFileInfo::~AudioFileInfo() { Close(); }

void AudioFileInfo::CloseFile() { LockedFileClose(File); }

void AudioFileInfo::Close() {
  CloseFile();
  ReleaseWaveConverter(*this);
  CloseAacState(*this);
  ClearStreamFields(*this);
  Path.clear();
  PathSource.reset();
  Type = kAudioNone;
}

int AudioFileInfo::Open(plat::U16View path) {
  // Closing first means a failed open leaves no path, source or type of the previous file.
  Close();
  std::shared_ptr<ByteSource> source;
  try {
    if (OpenSource) source = OpenSource(path);
  } catch (const std::bad_alloc&) {
    source.reset();
  }
  if (!source) return 0;
  // Set before any reader runs, because ReadTags needs them even when all three decline.
  Path.assign(path);
  PathSource = source;

  // Each reader either succeeds or leaves nothing open behind it; running
  // out of memory inside one only moves on to the next.
  try {
    if (OpenMp3(*this, source)) return 1;
  } catch (const std::bad_alloc&) {
    CloseFile();
  }
  // Whatever a declining reader stored must not reach the next one or the caller.
  ClearStreamFields(*this);
  try {
    if (OpenWave(*this, source)) return 1;
  } catch (const std::bad_alloc&) {
    ReleaseWaveConverter(*this);
    CloseFile();
  }
  ClearStreamFields(*this);
  try {
    if (OpenAac(*this, source, path)) return 1;
  } catch (const std::bad_alloc&) {
    CloseAacState(*this);
  }
  ClearStreamFields(*this);
  Type = kAudioNone;
  return 0;
}

int AudioFileInfo::GetDurationSeconds() {
  switch (Type) {
    case kAudioAac:
      // TotalSamples holds milliseconds for this type: 61500 gives 61.
      return int(double(TotalSamples) * 0.001);
    case kAudioMp3:
    case kAudioWave:
      // Guards the division. 441000 samples at 44100 Hz give 10.
      if (SampleRate <= 0) return 0;
      return int(double(TotalSamples) / double(SampleRate));
    default:
      return 0;
  }
}

int AudioFileInfo::ReadTags(TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath, bool* coverWritten) {
  if (coverWritten) *coverWritten = false;
  if (Path.empty() || !OpenSource) return 0;
  try {
    // The MP4 walk of Open read the tags already.
    if (Type == kAudioAac && ReadKeptMp4Tags(*this, tags)) return 1;
    // The opener is called again only when Open left no source.
    std::shared_ptr<ByteSource> source = PathSource ? PathSource : OpenSource(Path);
    if (!source) return 0;
    if (Type == kAudioAac) {
      int result = ReadMp4TagsIfMp4(*source, tags);
      if (result != 0) return result;
    }
    return ReadId3Tags(*source, tags, fastPicture, coverPath, coverWritten);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

AudioFileInfo* CreateAudioFileInfo() { return new (std::nothrow) AudioFileInfo(); }

void DestroyAudioFileInfo(AudioFileInfo* info) { delete info; }

namespace {

AudioFileInfo& GlobalInspector() {
  assert(AudioInspector != nullptr);
  return *AudioInspector;
}

}  // namespace

AudioSession::AudioSession() : AudioSession(GlobalInspector()) {}

AudioSession::AudioSession(AudioFileInfo& info) : info_(info), hold_(info.SessionLock) {}

// The body runs before hold_ is destroyed, so the file is closed while the lock is still held.
AudioSession::~AudioSession() { info_.Close(); }

int OpenAudioFile(AudioSession& session, plat::U16View path) { return session.Info().Open(path); }

void CloseAudioFile(AudioSession& session) { session.Info().Close(); }

int GetAudioFileDuration(AudioSession& session) { return session.Info().GetDurationSeconds(); }

int ReadAudioFileTags(AudioSession& session, TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath,
                      bool* coverWritten) {
  return session.Info().ReadTags(tags, fastPicture, coverPath, coverWritten);
}
