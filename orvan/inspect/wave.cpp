/*
 * Walks the chunks of a RIFF WAVE file, works out where the audio lies and how many samples it
 * holds, and opens a conversion stream from the stored format to PCM. OpenWave attaches the
 * source, has ParseWave do the walk and, if that fails, releases the converter part of the record.
 * The reads share the one position of info.File, so where one helper stops is where the next
 * begins. ReleaseWaveConverter does not close the file; that is a separate step.
 */
#include "orvan/inspect/wave.h"

#include <cstring>
#include <limits>
#include <vector>

#include "platform/audio/acm.h"

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool IsId(const uint8_t* bytes, const char* id) { return std::memcmp(bytes, id, 4) == 0; }

bool ReadId(AudioFileInfo& info, uint8_t id[4]) { return LockedFileReadAll(info.File, id, 4); }

bool IsPrintableId(const uint8_t id[4]) {
  for (int i = 0; i < 4; ++i)
    if (id[i] < 0x20 || id[i] > 0x7E) return false;
  return true;
}

// Reads the id of the chunk behind one of size previousSize. RIFF pads an
// odd-sized chunk to an even size, yet some writers leave the pad byte out:
// after an odd size the padded position is taken when only its id is four
// printable characters.
bool ReadNextId(AudioFileInfo& info, uint32_t previousSize, uint8_t id[4]) {
  uint64_t at = LockedFileSeek(info.File, 0, SeekFrom::Current);
  if (at == kNoPosition || !ReadId(info, id)) return false;
  // If a 5-byte chunk ends at offset 25, the plain id is bytes 25 to 28 and the padded one bytes
  // 26 to 29. A zero pad byte makes the plain id unprintable, which leads on to the second read.
  if (previousSize % 2 == 0 || IsPrintableId(id)) return true;
  uint8_t padded[4];
  if (LockedFileSeek(info.File, int64_t(at + 1), SeekFrom::Start) == kNoPosition) return false;
  if (ReadId(info, padded) && IsPrintableId(padded)) {
    std::memcpy(id, padded, 4);
    return true;
  }
  // Neither place gave a printable id: the plain one stands, and the position goes back behind it
  // because the second read moved it.
  return LockedFileSeek(info.File, int64_t(at + 4), SeekFrom::Start) != kNoPosition;
}

bool ReadLe32(AudioFileInfo& info, uint32_t* value) {
  uint8_t bytes[4];
  if (!LockedFileReadAll(info.File, bytes, 4)) return false;
  *value = Le32(bytes);
  return true;
}

// Slides a 4-byte window one byte at a time from the file position until it
// reads "data"; the file is left just behind it. False at the end of the file.
bool SlideToDataId(AudioFileInfo& info, uint8_t id[4]) {
  uint8_t block[4096];
  for (;;) {
    uint64_t at = LockedFileSeek(info.File, 0, SeekFrom::Current);
    size_t got = 0;
    if (at == kNoPosition || !LockedFileRead(info.File, block, sizeof block, &got) || got == 0) return false;
    for (size_t i = 0; i < got; ++i) {
      // The window starts with the id already read and carries over between blocks, so a "data"
      // that straddles either border is still found.
      std::memmove(id, id + 1, 3);
      id[3] = block[i];
      if (IsId(id, "data")) {
        LockedFileSeek(info.File, int64_t(at + i + 1), SeekFrom::Start);
        return true;
      }
    }
  }
}

uint32_t Saturate32(uint64_t value) {
  return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(value);
}

}  // namespace

int ParseWave(AudioFileInfo& info) {
  // Closes the file only; a stream or format copies held in the record are left to OpenWave's
  // cleanup.
  auto fail = [&]() {
    info.CloseFile();
    return 0;
  };
  uint64_t fileSize = GetFileSize64(info.File);
  uint8_t head[12];
  if (LockedFileSeek(info.File, 0, SeekFrom::Start) == kNoPosition || !LockedFileReadAll(info.File, head, 12) ||
      !IsId(head, "RIFF") || !IsId(head + 8, "WAVE"))
    return fail();

  // Chunks before the format are skipped by their sizes.
  uint8_t id[4];
  // Zero counts as even, so the first id is read straight behind the 12-byte head. Afterwards this
  // keeps the last chunk's size, which ReadNextId needs to judge the padding.
  uint32_t size = 0;
  for (;;) {
    if (!ReadNextId(info, size, id) || !ReadLe32(info, &size)) return fail();
    if (IsId(id, "fmt ")) break;
    if (LockedFileSeek(info.File, int64_t(size), SeekFrom::Current) == kNoPosition) return fail();
  }
  // The size comes from the file, so it is bounded before it sets the length of the buffer.
  if (size < kWaveFormatMinBytes || size > kWaveFormatMaxBytes) return fail();
  std::vector<uint8_t> format(size);
  if (!LockedFileReadAll(info.File, format.data(), size)) return fail();
  plat::WaveFormat source;
  plat::DecodeWaveFormat(format.data(), format.size(), &source);
  if (source.blockAlign > kWaveMaxBlockAlign) return fail();

  plat::WaveFormat pcm;
  if (!plat::AcmSuggestPcm(format.data(), format.size(), &pcm)) return fail();

  uint32_t factSamples = 0;
  if (!ReadNextId(info, size, id)) return fail();
  if (IsId(id, "fact")) {
    uint32_t factSize = 0;
    if (!ReadLe32(info, &factSize) || factSize != 4 || !ReadLe32(info, &factSamples) || !ReadId(info, id))
      return fail();
  }

  // From here chunks are no longer skipped by size but searched byte by byte. An empty data chunk
  // does not end the search: spoiling the id's last byte makes the next round slide on.
  uint32_t dataSize = 0;
  for (;;) {
    if (!IsId(id, "data") && !SlideToDataId(info, id)) return fail();
    if (!ReadLe32(info, &dataSize)) return fail();
    if (dataSize != 0) break;
    id[3] = 0;  // search on from here
  }
  uint64_t dataOffset = LockedFileSeek(info.File, 0, SeekFrom::Current);
  if (dataOffset == kNoPosition) return fail();
  // With data at offset 44 of a 1044-byte file, a stated size of 5000 is cut to 1000.
  if (dataOffset + dataSize > fileSize) dataSize = uint32_t(fileSize > dataOffset ? fileSize - dataOffset : 0);

  uint64_t samples;
  if (source.formatTag == plat::kWaveFormatPcm) {
    // 16 bits in 2 channels make 4 bytes, so 176400 bytes hold 44100 samples per channel.
    uint32_t frameBytes = uint32_t(source.bitsPerSample) * source.channels / 8;
    if (frameBytes == 0) return fail();
    samples = dataSize / frameBytes;
    pcm = source;
    pcm.extraSize = 0;
  } else if (factSamples != 0) {
    samples = factSamples;
  } else {
    if (source.avgBytesPerSec == 0) return fail();
    // Counts whole seconds: 100000 bytes at 8000 a second are 12 seconds, or 264600 samples at
    // 22050 Hz.
    samples = uint64_t(dataSize / source.avgBytesPerSec) * source.samplesPerSec;
  }

  ClearStreamFields(info);
  info.Channels = pcm.channels;
  info.SampleRate = int32_t(pcm.samplesPerSec);
  info.Bitrate = int32_t(uint64_t(source.avgBytesPerSec) * 8 / 1000);
  info.TotalSamples = Saturate32(samples);
  info.DataOffset = int64_t(dataOffset);
  info.DataSize = dataSize;

  plat::AcmStream stream = 0;
  // The old stream is closed only once the new one is open, and format is moved into the record
  // last because this call still reads it.
  if (!plat::AcmOpenStream(format.data(), format.size(), pcm, &stream)) return fail();
  plat::AcmCloseStream(info.AcmStream);
  info.AcmStream = stream;
  info.SourceFormat = std::move(format);
  info.PcmFormat.assign(plat::kWaveFormatExSize, 0);
  plat::EncodeWaveFormat(pcm, info.PcmFormat.data());
  return 1;
}

int OpenWave(AudioFileInfo& info, const std::shared_ptr<ByteSource>& source) {
  LockedFileAttach(info.File, source);
  if (!ParseWave(info)) {
    ReleaseWaveConverter(info);
    return 0;
  }
  info.Type = kAudioWave;
  return 1;
}

void ReleaseWaveConverter(AudioFileInfo& info) {
  info.SourceFormat.clear();
  info.SourceFormat.shrink_to_fit();
  info.PcmFormat.clear();
  info.PcmFormat.shrink_to_fit();
  plat::AcmCloseStream(info.AcmStream);
  info.AcmStream = 0;
  info.DataOffset = 0;
  info.DataSize = 0;
}

// Parses the same bytes twice, through Open and then directly through OpenWave, so the second pass
// reaches ParseWave whatever Open made of them.
int FuzzWave(const uint8_t* data, size_t size) {
  auto source = std::make_shared<SpanSource>(data, size);
  AudioFileInfo info;
  info.OpenSource = [&](plat::U16View) { return source; };
  if (info.Open(u"fuzz.wav")) {
    volatile int seconds = info.GetDurationSeconds();
    (void)seconds;
  }
  info.Close();
  if (OpenWave(info, source)) info.Close();
  ReleaseWaveConverter(info);
  return 0;
}
