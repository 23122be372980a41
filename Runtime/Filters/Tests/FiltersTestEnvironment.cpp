#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

#include <gtest/gtest.h>

namespace
{
class FiltersEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		RegisterAllClasses();
		Mesh::ClassRegistrar();
		CallClassRegistrationCallbacks();
		InitializeAllClasses();
		SetIsPlaying(true);
	}
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new FiltersEnvironment);
} // namespace
