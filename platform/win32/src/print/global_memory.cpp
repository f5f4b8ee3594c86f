// Movable memory blocks, as the common-dialog data travels in them.
#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

namespace
{

// Blocks larger than this are refused rather than attempted.
constexpr ULONG_PTR kMaxBlock = ULONG_PTR(1) << 30;

struct Block
{
	std::unique_ptr<std::byte[]> data;
	ULONG_PTR size = 0;
	int locks = 0;
};

// A fixed block's handle is its data pointer; a movable block's handle is the
// address of its record. Both are unique while the block lives.
struct Heap
{
	std::mutex mutex;
	std::map<const void*, std::unique_ptr<Block>> blocks;

	Block* Find(HGLOBAL h)
	{
		auto found = blocks.find(h);
		return found == blocks.end() ? nullptr : found->second.get();
	}
};

Heap& TheHeap()
{
	static Heap heap;
	return heap;
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, ULONG_PTR dwBytes)
{
	if (dwBytes > kMaxBlock)
	{
		SetLastError(ERROR_NOT_ENOUGH_MEMORY);
		return nullptr;
	}
	auto block = std::make_unique<Block>();
	block->size = dwBytes;
	block->data = std::make_unique<std::byte[]>(dwBytes == 0 ? 1 : dwBytes); // zero-filled
	const void* key = (uFlags & GMEM_MOVEABLE) ? static_cast<const void*>(block.get()) : block->data.get();
	Heap& heap = TheHeap();
	std::lock_guard lock(heap.mutex);
	heap.blocks.emplace(key, std::move(block));
	return static_cast<HGLOBAL>(const_cast<void*>(key));
}

LPVOID GlobalLock(HGLOBAL hMem)
{
	Heap& heap = TheHeap();
	std::lock_guard lock(heap.mutex);
	Block* block = heap.Find(hMem);
	if (!block)
	{
		SetLastError(ERROR_INVALID_HANDLE);
		return nullptr;
	}
	++block->locks;
	return block->data.get();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
	Heap& heap = TheHeap();
	std::lock_guard lock(heap.mutex);
	Block* block = heap.Find(hMem);
	if (!block || block->locks == 0)
		return FALSE;
	return --block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
	Heap& heap = TheHeap();
	std::lock_guard lock(heap.mutex);
	if (heap.blocks.erase(hMem) == 0)
	{
		SetLastError(ERROR_INVALID_HANDLE);
		return hMem;
	}
	return nullptr;
}

ULONG_PTR GlobalSize(HGLOBAL hMem)
{
	Heap& heap = TheHeap();
	std::lock_guard lock(heap.mutex);
	const Block* block = heap.Find(hMem);
	return block ? block->size : 0;
}
