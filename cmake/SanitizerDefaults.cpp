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
	const char* __lsan_default_suppressions()
	{
		return "leak:libfontconfig.so\n"
		       "leak:libglib-2.0.so\n"
		       "leak:libgobject-2.0.so\n"
		       "leak:libgtk-3.so\n"
		       "leak:libgdk-3.so\n"
		       "leak:libdbus-1.so\n";
	}
}
