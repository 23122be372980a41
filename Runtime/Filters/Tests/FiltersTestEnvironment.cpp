/*
 * Builds and tears down the small worlds used by the filter tests. A global environment registers
 * and initialises the classes before the first test runs; the functions then create game objects,
 * attach components, change transforms and destroy whole hierarchies.
 */
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Tests/FiltersTestSupport.h"

#include <gtest/gtest.h>

Transform* MakeTestTransform(const char* name, Transform* parent)
{
	Ordel::GameObject* go = CreateObjectFromCode<Ordel::GameObject>();
	go->SetName(name);
	go->Activate();
	Transform* t = AddTestComponent<Transform>(*go);
	if (parent)
		t->Reparent(parent, 0);
	return t;
}

Ordel::Component* AddTestComponent(Ordel::GameObject& gameObject, Ordel::Component* component)
{
	// Defaults are set before the component is attached, and the message goes out last, when the
	// newcomer is attached and loaded and can be used by whoever receives it.
	component->Reset();
	gameObject.AddComponentInternal(component);
	component->PostLoad(kPostLoadCreated);
	gameObject.SendMessage(kDidAddComponent, component, ClassID(Component));
	return component;
}

void DestroyTestHierarchy(Ordel::GameObject* gameObject)
{
	if (!gameObject)
		return;
	// Children go first, taken from the end. The count is read again on each pass, so the loop
	// relies on a destroyed child leaving its parent.
	if (Transform* t = gameObject->GetTransformPtr())
		while (t->GetChildrenCount() > 0)
			DestroyTestHierarchy(t->GetChild(t->GetChildrenCount() - 1)->GetGameObjectPtr());
	// Marked before deactivation, so code run by Deactivate can already see that the object is
	// going away.
	gameObject->SetIsDestroying(true);
	gameObject->Deactivate(Ordel::kWillDestroyDeactivate);
	while (gameObject->GetComponentCount() > 0)
	{
		Ordel::Component* c = gameObject->GetComponentPtrAtIndex(gameObject->GetComponentCount() - 1);
		if (!c)
		{
			// An empty slot has no component whose destruction would shorten the list, so it is
			// removed here; otherwise the loop would not end.
			gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
			continue;
		}
		c->WillDestroy();
		DestroySingleObject(c);
	}
	DestroySingleObject(gameObject);
}

Ordel::GameObject* GetTestGameObject(Transform* transform)
{
	return transform->GetGameObjectPtr();
}

void SetTestLocalPosition(Transform* transform, const Vector3f& position)
{
	transform->SetLocalPosition(position);
}

void SetTestLocalRotation(Transform* transform, const Quaternionf& rotation)
{
	transform->SetLocalRotation(rotation);
}

int GetTestInstanceID(Transform* transform)
{
	return transform->GetInstanceID();
}

Matrix4x4f GetTestWorldToLocal(Transform* transform)
{
	return transform->GetWorldToLocalMatrix();
}

namespace
{
class FiltersEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		RegisterAllClasses();
		Renderer::ClassRegistrar();
		Mesh::ClassRegistrar();
		MeshFilter::ClassRegistrar();
		MeshRenderer::ClassRegistrar();
		SkinnedMeshRenderer::ClassRegistrar();
		// Comes after the registrars above, so that the callbacks and the initialisation that
		// follows cover these classes too.
		CallClassRegistrationCallbacks();
		InitializeAllClasses();
		SetIsPlaying(true);
	}
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new FiltersEnvironment);
} // namespace
