// Unloading the device layer joins its paint workers: no thread is left, and
// the sanitizers' leak check at exit finds nothing of theirs.
#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cstring>

#include "PaintThreads.h"

namespace
{

using painttest::Threads;

bool DeviceLayerLoaded()
{
	bool loaded = false;
	dl_iterate_phdr(
	    [](dl_phdr_info* info, std::size_t, void* data) {
		    if (info->dlpi_name && std::strstr(info->dlpi_name, "libzizdevice"))
			    *static_cast<bool*>(data) = true;
		    return 0;
	    },
	    &loaded);
	return loaded;
}

TEST(PaintWorkers, UnloadingTheDeviceLayerJoinsThem)
{
	// The system's drawing and text libraries stay, as in a host: they keep
	// their caches until exit, where the leak check knows them.
	ASSERT_NE(dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
	ASSERT_FALSE(DeviceLayerLoaded());
	const int nBefore = Threads();
	void* pProbe = dlopen(PAINT_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(pProbe, nullptr) << dlerror();
	auto paint = reinterpret_cast<int (*)(int)>(dlsym(pProbe, "PaintProbeFrame"));
	ASSERT_NE(paint, nullptr);
	EXPECT_EQ(paint(4), 1);
	EXPECT_EQ(Threads(), nBefore + 4);
	EXPECT_EQ(paint(3), 1); // setting the count again joins the four first
	EXPECT_EQ(Threads(), nBefore + 3);

	ASSERT_EQ(dlclose(pProbe), 0);
	EXPECT_FALSE(DeviceLayerLoaded());
	EXPECT_EQ(Threads(), nBefore);
}

} // namespace
