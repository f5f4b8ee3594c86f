// Writing a file so that it is either complete or not there at all: the
// bytes go to a temporary file beside the target (same folder, so the same
// file system), which is flushed to the disk, checked and only then renamed
// over the target. A failure at any step keeps the file that was there and
// leaves no temporary behind; its reason names the target and the system's
// reason ("out/bridge.pdf: No space left on device").
//
// A target that exists and is not a regular file (a device such as
// /dev/null, a pipe) is written directly, as there is nothing to replace.
// A symbolic link is followed: the file it names is replaced, the link kept.
// A replaced file keeps its permissions; a new one gets 0666 less the umask,
// as fopen gives it.
//
// Documents (PDF, SVG, DXF) are synced to the disk before the rename, so a
// crash leaves the old file or the new one, never an empty one. Syncing
// costs about 5 ms a file on an ext4 disk, more than writing a picture for
// the screen takes, so pictures may skip it: every write and the close are
// still checked, and the rename still happens only after them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace ziz
{

class AtomicFile
{
public:
	enum class Sync
	{
		ToDisk,   // fsync before the rename
		Unsynced, // written and closed, checked, renamed
	};
	explicit AtomicFile(std::string path, Sync sync = Sync::ToDisk);
	~AtomicFile(); // discards what is not committed
	AtomicFile(const AtomicFile&) = delete;
	AtomicFile& operator=(const AtomicFile&) = delete;

	// False when the temporary could not be made or a write failed.
	bool IsOk() const { return m_errorNumber == 0; }
	// The target as given.
	const std::string& Path() const { return m_path; }
	// Where the bytes go (the temporary), for writers that open a file by
	// name themselves; they must write it whole and close it before Commit.
	const std::string& WritePath() const { return m_writePath; }

	// Appends bytes (buffered); false once anything failed.
	bool Write(const void* data, std::size_t size);
	// Hands buffered bytes to the system; false once anything failed.
	bool Flush();
	// Completes the file: flushed, synced to the disk, closed and renamed over
	// the target. False, with the target untouched, when any step failed.
	bool Commit();

	// "<path>: <system reason>" of the first failure; empty while none.
	std::string Error() const;
	// The errno of the first failure; 0 while none.
	int ErrorNumber() const { return m_errorNumber; }

private:
	bool Open();
	bool Failed(int errorNumber);
	void Discard();

	std::string m_path;
	std::string m_target;    // the file to replace: the path, or where its link leads
	std::string m_writePath; // the temporary, or the target when written directly
	Sync m_sync;
	bool m_direct = false;
	std::FILE* m_file = nullptr;
	int m_errorNumber = 0;
	bool m_committed = false;
};

} // namespace ziz
