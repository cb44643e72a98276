#include "platform/imaging/jpeg_decompress_handle.h"

#include <cstddef>

#include <jerror.h>

namespace plat::imaging {
namespace {

// Progressive files may hold any number of scans, each a pass over the whole
// coefficient buffer; real pictures use a dozen or so.
constexpr int kMaxJpegScans = 200;
// Memory the library may take for one picture (coefficient buffers of
// progressive files at the largest allowed size fit in this).
constexpr long kMaxJpegMemory = 512L << 20;

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegDecompressHandle::Errors*>(cinfo->err);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Level -1 is a warning about the data; running out of data is fatal here
  // so a cut file is refused instead of decoding as grey.
  if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) JumpOnError(cinfo);
}

void CheckScanCount(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
    JumpOnError(cinfo);
}

}  // namespace

JpegDecompressHandle::JpegDecompressHandle() {
  static_assert(offsetof(Errors, manager) == 0);
  cinfo_.err = jpeg_std_error(&errors_.manager);
  errors_.manager.error_exit = JumpOnError;
  errors_.manager.emit_message = OnMessage;
  errors_.manager.output_message = [](j_common_ptr) {};
  jpeg_create_decompress(&cinfo_);
  cinfo_.mem->max_memory_to_use = kMaxJpegMemory;
  errors_.progress.progress_monitor = CheckScanCount;
  cinfo_.progress = &errors_.progress;
}

JpegDecompressHandle::~JpegDecompressHandle() { jpeg_destroy_decompress(&cinfo_); }

}  // namespace plat::imaging
