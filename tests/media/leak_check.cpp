// The real engine's tests run GStreamer, whose GLib drops its first quark
// table (made by a load-time constructor) when the table grows, on purpose,
// for lock-free lookups. Full stacks let the leak checker tell that one
// allocation from ours: only what was allocated while libraries loaded is
// left out.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_init\n"; }
