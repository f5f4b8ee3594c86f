// Runs a fuzz target over seed files without libFuzzer, for the normal test
// build: every argument is a file or a folder of files, each file one input.
// A finding aborts the process under the sanitizers, so the test fails.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace
{
int RunFile(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		std::fprintf(stderr, "cannot read %s\n", path.c_str());
		return 1;
	}
	std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::printf("%s (%zu bytes)\n", path.c_str(), data.size());
	std::fflush(stdout);
	LLVMFuzzerTestOneInput(data.data(), data.size());
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	int nFailures = 0;
	int nInputs = 0;
	for (int i = 1; i < argc; ++i)
	{
		std::vector<std::filesystem::path> files;
		if (std::filesystem::is_directory(argv[i]))
		{
			for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
				if (entry.is_regular_file())
					files.push_back(entry.path());
			std::sort(files.begin(), files.end());
		}
		else
		{
			files.emplace_back(argv[i]);
		}
		for (const auto& path : files)
		{
			nFailures += RunFile(path);
			++nInputs;
		}
	}
	if (nInputs == 0)
	{
		std::fprintf(stderr, "no inputs\n");
		return 1;
	}
	std::printf("%d inputs\n", nInputs);
	return nFailures == 0 ? 0 : 1;
}
