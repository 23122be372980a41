#pragma once

// The GUI's resources for a test on an off-screen device: a temporary data
// folder holding a copy of the player's built-in resources file (GUI
// shaders, default font), the persistent manager on it and the built-in
// textures; and everything the GUI made on the device, released again.

#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class GUIResourceFolder
{
public:
    // resourcesFolder holds "ordel default resources".
    void SetUp(const std::string& resourcesFolder)
    {
        // A table built before (on another data folder) would stay empty.
        CleanupBuiltinResourceManager();
        CreateBuiltinTextures();
        std::error_code error;
        std::filesystem::copy_file(resourcesFolder + "/ordel default resources", m_Folder / kDefaultResourcesFileName, error);
        ASSERT_FALSE(error) << error.message();
        InitPersistentManager(m_Folder.Path());
    }

    // Before the device goes.
    void TearDown()
    {
        TextMeshGenerator2::ClearAll();
        CleanupGUIStyleResources();
        GUITexture::CleanupClass();
        CleanupGUIClipTexture();
        std::vector<Object*> objects;
        Object::FindAllDerivedObjects(ClassID(Object), &objects);
        for (Object* object : objects)
            if (object->IsPersistent())
                DestroySingleObject(object);
        CleanupBuiltinResourceManager();
        CleanupPersistentManager();
        CleanupBuiltinTextures();
        CleanupRenderBufferManager();
        Shader::CleanupErrorShader();
    }

    const std::string& Path() const { return m_Folder.Path(); }

private:
    TemporaryFolder m_Folder;
};
