#pragma once

// A test that builds a description into its source folder's Data folder and
// loads the result as the player does (its first level shown).

#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tools/DataBuilder/Tests/SceneTestSupport.h"

class SceneLoadTest : public ::testing::Test
{
protected:
    // The engine's clean-up after a load releases the class registry.
    void SetUp() override { RegisterBuilderClasses(); }

    void TearDown() override
    {
        if (!m_Loaded)
            return;
        UninstallPersistentDataLoader();
        CleanupEngine();
    }

    void Load()
    {
        InitPersistentManager(m_Source.Data());
        InstallPersistentDataLoader();
        m_Loaded = true;
        ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Source.Data(), m_Source.Data()));
        ASSERT_TRUE(PlayerLoadFirstLevel());
    }

    SceneSource m_Source;
    bool m_Loaded = false;
};
