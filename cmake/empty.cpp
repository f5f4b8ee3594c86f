// Keeps a library target non-empty while it has no sources of its own.
