#pragma once

#include <atomic>

// Base of reference-counted shader objects (property sheets, programs). The
// count starts at 1 and changes atomically, so holders on any thread may
// release; the last release destroys the object.
class ThreadSharedObject
{
public:
	ThreadSharedObject() : m_RefCount(1) {}
	virtual ~ThreadSharedObject() {}

	void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
	void Release()
	{
		if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
			delete this;
	}
	int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

	ThreadSharedObject(const ThreadSharedObject&) = delete;
	ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

private:
	std::atomic<int> m_RefCount;
};
