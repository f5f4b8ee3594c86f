// The file behind a vector surface, kept as the surface's user data.
#include "file_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ziz::stream
{
namespace
{

struct FileStream
{
	std::string path;
	std::FILE* file = nullptr;
	int error = 0; // errno of the first failed write, 0 while all went well
};

const cairo_user_data_key_t kStreamKey{};

std::string Describe(const std::string& path, int error)
{
	return path + ": " + std::strerror(error);
}

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
{
	auto* stream = static_cast<FileStream*>(closure);
	if (stream->error != 0)
		return CAIRO_STATUS_WRITE_ERROR;
	errno = 0;
	if (std::fwrite(data, 1, length, stream->file) == length)
		return CAIRO_STATUS_SUCCESS;
	stream->error = errno != 0 ? errno : EIO;
	return CAIRO_STATUS_WRITE_ERROR;
}

// Cairo finishes a surface (its last writes) before it releases user data.
void Close(void* closure)
{
	auto* stream = static_cast<FileStream*>(closure);
	std::fclose(stream->file);
	delete stream;
}

} // namespace

cairo_surface_t* CreateOnFile(const std::string& path, SurfaceFactory factory, double width, double height,
                              std::string& error)
{
	std::FILE* file = std::fopen(path.c_str(), "wb");
	if (!file)
	{
		error = Describe(path, errno);
		return nullptr;
	}
	auto* stream = new FileStream{path, file, 0};
	cairo_surface_t* surface = factory(Write, stream, width, height);
	if (cairo_surface_set_user_data(surface, &kStreamKey, stream, Close) != CAIRO_STATUS_SUCCESS)
		Close(stream); // an error surface keeps no user data and never writes
	return surface;
}

std::string Flush(cairo_surface_t* surface)
{
	auto* stream = static_cast<FileStream*>(cairo_surface_get_user_data(surface, &kStreamKey));
	if (!stream)
		return {};
	errno = 0;
	if (stream->error == 0 && std::fflush(stream->file) != 0)
		stream->error = errno != 0 ? errno : EIO;
	return stream->error != 0 ? Describe(stream->path, stream->error) : std::string();
}

} // namespace ziz::stream
