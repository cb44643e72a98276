// The audio file object: what kind of music file a path names, how long it
// plays, and what its tags say.
//
// The program has one object, AudioInspector, shared by the UI thread and
// the worker threads. Each use is a whole open-read-close sequence held in
// an AudioSession: the session waits until the object is free, and its end
// closes the file and frees the object again, so two threads never see each
// other's file and no caller can forget to close.
//
//   AudioSession session;                      // the global AudioInspector
//   if (OpenAudioFile(session, path)) seconds = GetAudioFileDuration(session);
//   ReadAudioFileTags(session, &tags, fastPicture, u"");
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "orvan/inspect/byte_source.h"
#include "orvan/inspect/locked_file.h"
#include "platform/audio/acm.h"
#include "platform/text/ustring.h"

// Units of a TagInfo text field: at most 254 characters and a terminator.
constexpr size_t kTagTextUnits = 255;

// The tags of one file. Callers zero it (TagInfo tags{};) before a read;
// fields the file does not have keep what they held.
struct TagInfo {
  char16_t Title[kTagTextUnits];
  char16_t Artist[kTagTextUnits];
  char16_t Album[kTagTextUnits];
  char16_t Comment[kTagTextUnits];  // MP4 metadata only
  char16_t Genre[kTagTextUnits];    // MP4 metadata only
  int32_t Year;                     // 0 when absent
  int32_t Track;                    // 0 when absent
};

// Copies text into a tag field, cut at 254 units (never inside a surrogate
// pair) and terminated.
void SetTagText(char16_t (&field)[kTagTextUnits], plat::U16View text);

struct AacProbeState;
struct AacConfigMemo;

enum AudioType : int32_t {
  kAudioNone = 0,
  kAudioMp3 = 1,
  kAudioWave = 3,
  kAudioAac = 4,  // AAC in ADTS or ADIF form, MP4, M4A, 3GP
};

// How a path becomes bytes; files of the device file system by default.
using SourceOpener = std::function<std::shared_ptr<ByteSource>(plat::U16View path)>;

struct AudioFileInfo {
  LockedFile File;
  plat::U16 Path;             // the file the last Open could open; empty otherwise
  uint32_t TotalSamples = 0;  // MP3, WAV: samples per channel; AAC, MP4: milliseconds
  int32_t MpegVersion = 0;    // MP3: 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
  int32_t Layer = 0;
  int32_t Channels = 0;
  int32_t SampleRate = 0;       // Hz
  int32_t Bitrate = 0;          // kbit/s
  int32_t FrameBytes = 0;       // MP3: bytes per frame (average for VBR)
  int32_t SamplesPerFrame = 0;  // MP3: 384, 576 or 1152
  int32_t Type = kAudioNone;
  plat::AcmStream AcmStream = 0;      // WAV: the conversion stream that proved the format
  std::vector<uint8_t> SourceFormat;  // WAV: the file's format chunk
  std::vector<uint8_t> PcmFormat;     // WAV: the 18-byte PCM form suggested for it
  int64_t DataOffset = 0;             // WAV: file offset of the sample data
  uint32_t DataSize = 0;              // WAV: bytes of sample data
  std::shared_ptr<AacProbeState> AacProbe;  // AAC, MP4: the probe, kept until Close
  std::shared_ptr<AacConfigMemo> AacConfigSeen;  // the decoder's word on the last MP4 configuration, kept across files

  SourceOpener OpenSource;
  std::shared_ptr<ByteSource> PathSource;  // the bytes of Path from Open to Close, read again for tags
  std::mutex SessionLock;  // held by the AudioSession that uses the object

  AudioFileInfo();
  ~AudioFileInfo();
  AudioFileInfo(const AudioFileInfo&) = delete;
  AudioFileInfo& operator=(const AudioFileInfo&) = delete;

  // 1 when a reader recognised the file. Path names the file whenever it
  // could be opened, also when the result is 0.
  int Open(plat::U16View path);
  void Close();
  void CloseFile();
  // Whole seconds, truncated; 0 when nothing is open.
  int GetDurationSeconds();
  // 1 when a tag block was read. A cover picture is written to coverPath
  // (when not empty) only from an ID3v2 picture frame; *coverWritten tells
  // whether one was.
  int ReadTags(TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath, bool* coverWritten = nullptr);
};

// Zeroes the stream fields (MpegVersion to SamplesPerFrame, TotalSamples).
void ClearStreamFields(AudioFileInfo& info);

// The program's one object, made by the start-up.
extern AudioFileInfo* AudioInspector;

// A new object, or null when memory runs out.
AudioFileInfo* CreateAudioFileInfo();
void DestroyAudioFileInfo(AudioFileInfo* info);

// Exclusive use of an AudioFileInfo from its construction to its end, which
// closes the file. Do not open a second session on the same object in the
// same thread.
class AudioSession {
 public:
  AudioSession();  // the global AudioInspector, which must exist
  explicit AudioSession(AudioFileInfo& info);
  ~AudioSession();
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  AudioFileInfo& Info() { return info_; }

 private:
  AudioFileInfo& info_;
  std::unique_lock<std::mutex> hold_;
};

// The entries the rest of the program calls.
int OpenAudioFile(AudioSession& session, plat::U16View path);
void CloseAudioFile(AudioSession& session);
int GetAudioFileDuration(AudioSession& session);
int ReadAudioFileTags(AudioSession& session, TagInfo* tags, uint8_t fastPicture, plat::U16View coverPath,
                      bool* coverWritten = nullptr);
