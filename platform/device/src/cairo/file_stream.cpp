// The file behind a vector surface, kept as the surface's user data.
#include "file_stream.h"

#include "file/atomic_file.h"

namespace ziz::stream
{
namespace
{

const cairo_user_data_key_t kStreamKey{};

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
{
	return static_cast<AtomicFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Cairo finishes a surface (its last writes) before it releases user data;
// a file not committed by then is discarded.
void Close(void* closure)
{
	delete static_cast<AtomicFile*>(closure);
}

AtomicFile* FileOf(cairo_surface_t* surface)
{
	return static_cast<AtomicFile*>(cairo_surface_get_user_data(surface, &kStreamKey));
}

Device::Failure FailureOf(const AtomicFile& file)
{
	return {file.ErrorNumber(), file.Error()};
}

} // namespace

cairo_surface_t* CreateOnFile(const std::string& path, SurfaceFactory factory, double width, double height,
                              Device::Failure& failure)
{
	auto* file = new AtomicFile(path);
	if (!file->IsOk())
	{
		failure = FailureOf(*file);
		delete file;
		return nullptr;
	}
	cairo_surface_t* surface = factory(Write, file, width, height);
	if (cairo_surface_set_user_data(surface, &kStreamKey, file, Close) != CAIRO_STATUS_SUCCESS)
		Close(file); // an error surface keeps no user data and never writes
	return surface;
}

Device::Failure Flush(cairo_surface_t* surface)
{
	AtomicFile* file = FileOf(surface);
	if (!file)
		return {};
	file->Flush();
	return FailureOf(*file);
}

Device::Failure Commit(cairo_surface_t* surface)
{
	AtomicFile* file = FileOf(surface);
	if (!file)
		return {};
	file->Commit();
	return FailureOf(*file);
}

} // namespace ziz::stream
