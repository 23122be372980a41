#pragma once

// The class registry with the texture classes, once per test program.

#include "Runtime/BaseClasses/BaseObject.h"

#include <gtest/gtest.h>

class TextureClassesEnvironment : public ::testing::Environment
{
public:
	void SetUp() override;
	void TearDown() override;
};

// Destroys a run-time object at the end of a scope.
template<class T>
struct ScopedObject
{
	T* object;
	explicit ScopedObject(T* o) : object(o) {}
	~ScopedObject() { DestroySingleObject(object); }
	T* operator->() const { return object; }
	T& operator*() const { return *object; }
	ScopedObject(const ScopedObject&) = delete;
	ScopedObject& operator=(const ScopedObject&) = delete;
};
