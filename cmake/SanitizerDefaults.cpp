// Sanitizer settings built into every test executable, so that a test behaves
// the same whether CTest, a debugger or a person runs it.

extern "C"
{

	const char* __asan_default_options()
	{
		return "detect_leaks=1";
	}

	const char* __ubsan_default_options()
	{
		return "print_stacktrace=1:halt_on_error=1";
	}

	// Memory that system libraries keep until exit on purpose: fontconfig's
	// configuration and caches stay referenced by cairo's font caches to the end
	// of the process, and shutting fontconfig down early asserts. GTK, GLib
	// and the session bus keep their per-process state (type system, settings,
	// input methods, the accessibility bridge) the same way.
	// cairo_scaled_font_create: a scaled font it makes is reachable from
	// cairo's font map until it is freed, so what leaks under it is what its
	// error paths lose. cairo 1.16's FreeType backend is one: where FreeType
	// cannot take a scale (Pango's drawing of a label, or of the boxes of
	// glyphs a font lacks, at a transform it refuses), it frees the new
	// scaled font without its glyph table (a 304-byte hash table and its
	// 344-byte entries).
	const char* __lsan_default_suppressions()
	{
		return "leak:libfontconfig.so\n"
		       "leak:cairo_scaled_font_create\n"
		       "leak:libglib-2.0.so\n"
		       "leak:libgobject-2.0.so\n"
		       "leak:libgtk-3.so\n"
		       "leak:libgdk-3.so\n"
		       "leak:libdbus-1.so\n";
	}

	// A ThreadSanitizer build stops a test at its first report, so that the
	// test fails where the race is.
	const char* __tsan_default_options()
	{
		return "halt_on_error=1:second_deadlock_stack=1";
	}

	// System libraries whose own locks ThreadSanitizer cannot see: they are
	// not built with it, and they synchronise with atomics and futexes of
	// their own rather than through the pthread calls it intercepts, so every
	// malloc, free or string call they make on memory another thread handed
	// over looks like a race. Each is named by its library only.
	// - GLib, GIO, GObject, GTK and GDK: GMutex, GOnce and the main loop's
	//   wake-ups are futexes; GIO's worker threads run the display's queries.
	// - fontconfig: its caches of patterns and configuration are published
	//   with its own atomic operations.
	// - HarfBuzz: its lazily loaded font tables are published with its own
	//   atomics, and Pango hands its one shaping buffer from thread to thread
	//   under a GLib lock.
	// - Pango's fontconfig part: fonts are matched on a GLib thread pool and
	//   handed back through GLib's queues.
	// - cairo: its pools of freed paths and states, and its reference counts,
	//   are lock-free atomics of its own. Its own mutexes (the font map's, the
	//   glyph-page cache's, each scaled font's) are taken in different orders
	//   by its making of fonts, its caching of glyphs and its finishing of the
	//   fonts it evicts from its hold-overs, all inside cairo: an order
	//   ThreadSanitizer reports as soon as fonts are finished, which no lock of
	//   ours takes part in (ours are always taken around cairo's, never inside).
	const char* __tsan_default_suppressions()
	{
		return "race:libglib-2.0.so\n"
		       "race:libgio-2.0.so\n"
		       "race:libgobject-2.0.so\n"
		       "race:libgtk-3.so\n"
		       "race:libgdk-3.so\n"
		       "race:libfontconfig.so\n"
		       "race:libharfbuzz.so\n"
		       "race:libpangoft2-1.0.so\n"
		       "race:libcairo.so\n"
		       "deadlock:libcairo.so\n";
	}
}
