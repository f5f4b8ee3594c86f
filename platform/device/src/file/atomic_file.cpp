// The temporary beside the target, and the rename that completes it.
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace ziz
{
namespace
{

constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666; // less the umask, which open applies

// Six characters that make the temporary's name unlikely to be taken.
std::string RandomSuffix()
{
	static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
	thread_local std::minstd_rand generator(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
	std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
	std::string suffix(6, ' ');
	for (char& c : suffix)
		c = kChars[pick(generator)];
	return suffix;
}

} // namespace

AtomicFile::AtomicFile(std::string path, Sync sync)
    : m_path(std::move(path))
    , m_target(m_path)
    , m_sync(sync)
{
	Open();
}

AtomicFile::~AtomicFile()
{
	if (!m_committed)
		Discard();
}

bool AtomicFile::Failed(int errorNumber)
{
	if (m_errorNumber == 0)
		m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
	return false;
}

std::string AtomicFile::Error() const
{
	return m_errorNumber != 0 ? m_path + ": " + std::strerror(m_errorNumber) : std::string();
}

bool AtomicFile::Open()
{
	struct stat st
	{
	};
	bool exists = ::lstat(m_target.c_str(), &st) == 0;
	if (!exists && errno != ENOENT)
		return Failed(errno);
	if (exists && S_ISLNK(st.st_mode))
	{
		char real[PATH_MAX];
		if (::realpath(m_path.c_str(), real) != nullptr && ::stat(real, &st) == 0)
			m_target = real;
		else
			m_direct = true; // a link to nothing yet: written through, as fopen would
	}
	if (exists && S_ISDIR(st.st_mode))
		return Failed(EISDIR);
	if (m_direct || (exists && !S_ISREG(st.st_mode)))
	{
		m_direct = true;
		m_writePath = m_target;
		m_file = std::fopen(m_target.c_str(), "wb");
		return m_file ? true : Failed(errno);
	}
	int fd = -1;
	for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt)
	{
		m_writePath = m_target + "." + RandomSuffix();
		fd = ::open(m_writePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
		if (fd < 0 && errno != EEXIST)
			break;
	}
	if (fd < 0)
	{
		m_writePath.clear();
		return Failed(errno);
	}
	// A replaced file keeps its permissions (the owner's, where allowed).
	if (exists)
		::fchmod(fd, st.st_mode & 07777);
	m_file = ::fdopen(fd, "wb");
	if (!m_file)
	{
		const int error = errno;
		::close(fd);
		return Failed(error);
	}
	return true;
}

bool AtomicFile::Write(const void* data, std::size_t size)
{
	if (!IsOk() || !m_file)
		return false;
	errno = 0;
	if (size == 0 || std::fwrite(data, 1, size, m_file) == size)
		return true;
	return Failed(errno);
}

bool AtomicFile::Flush()
{
	if (!IsOk() || !m_file)
		return false;
	errno = 0;
	return std::fflush(m_file) == 0 || Failed(errno);
}

bool AtomicFile::Commit()
{
	if (m_committed)
		return true;
	if (!Flush())
	{
		Discard();
		return false;
	}
	// On the disk before it takes the target's name, so that a crash leaves
	// the old file or the new one, never an empty one.
	if (!m_direct && m_sync == Sync::ToDisk && ::fsync(::fileno(m_file)) != 0)
		Failed(errno);
	errno = 0;
	const int closed = std::fclose(std::exchange(m_file, nullptr));
	if (closed != 0)
		Failed(errno);
	if (IsOk() && !m_direct && std::rename(m_writePath.c_str(), m_target.c_str()) != 0)
		Failed(errno);
	if (!IsOk())
	{
		Discard();
		return false;
	}
	m_committed = true;
	return true;
}

void AtomicFile::Discard()
{
	if (m_file)
		std::fclose(std::exchange(m_file, nullptr));
	if (!m_direct && !m_writePath.empty())
		::unlink(m_writePath.c_str());
	m_writePath.clear();
}

} // namespace ziz
