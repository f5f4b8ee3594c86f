// Unloading the device layer joins its paint workers: no thread is left, and
// the sanitizers' leak check at exit finds nothing of theirs.
#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cstring>

#include "PaintThreads.h"

namespace
{

using painttest::PaintWorkerThreads;

// Whether a library whose file name contains `name` is loaded.
bool Loaded(const char* name)
{
	struct Search
	{
		const char* name;
		bool found;
	} search{name, false};
	dl_iterate_phdr(
	    [](dl_phdr_info* info, std::size_t, void* data) {
		    auto* s = static_cast<Search*>(data);
		    if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
			    s->found = true;
		    return 0;
	    },
	    &search);
	return search.found;
}

bool DeviceLayerLoaded()
{
	return Loaded("libzizdevice");
}

TEST(PaintWorkers, UnloadingTheDeviceLayerJoinsThem)
{
	// The system's drawing and text libraries stay, as in a host: they keep
	// their caches until exit, where the leak check knows them.
	ASSERT_NE(dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
	ASSERT_FALSE(DeviceLayerLoaded());
	void* pProbe = dlopen(PAINT_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(pProbe, nullptr) << dlerror();
	auto paint = reinterpret_cast<int (*)(int)>(dlsym(pProbe, "PaintProbeFrame"));
	ASSERT_NE(paint, nullptr);
	EXPECT_EQ(paint(4), 1);
	EXPECT_EQ(PaintWorkerThreads(), 4);
	EXPECT_EQ(paint(3), 1); // setting the count again joins the four first
	EXPECT_EQ(PaintWorkerThreads(), 3);

	ASSERT_EQ(dlclose(pProbe), 0);
	EXPECT_FALSE(DeviceLayerLoaded());
	EXPECT_EQ(PaintWorkerThreads(), 0);
}

} // namespace

namespace
{

// A plug-in painting through DCs: the windowing layer goes with it, and the
// device layer below it with its workers.
TEST(PaintWorkers, UnloadingAPluginOfTheWindowingLayerJoinsThem)
{
	ASSERT_NE(dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
	ASSERT_NE(dlopen("libcups.so.2", RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
	ASSERT_FALSE(Loaded("libzizwin32"));
	void* pProbe = dlopen(WIN32_PAINT_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(pProbe, nullptr) << dlerror();
	auto paint = reinterpret_cast<int (*)(int)>(dlsym(pProbe, "Win32PaintProbeFrame"));
	ASSERT_NE(paint, nullptr);
	EXPECT_EQ(paint(4), 1);
	EXPECT_EQ(PaintWorkerThreads(), 4);

	ASSERT_EQ(dlclose(pProbe), 0);
	EXPECT_FALSE(Loaded("libzizwin32"));
	EXPECT_FALSE(DeviceLayerLoaded());
	EXPECT_EQ(PaintWorkerThreads(), 0);
}

} // namespace
