/*
 * Builds a data folder from a JSON description, opens it with the persistent manager and hands the
 * test the font in it. LoadFont sets this up, and TearDown destroys the loaded objects before
 * closing the manager.
 */
#pragma once

// Fonts loaded from files the data builder writes, for the font and text
// layout tests.

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>
#include <string>

class FontFileFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjects(ClassID(Object), &objects);
        for (Object* object : objects)
            if (object->IsPersistent())
                DestroySingleObject(object);
        if (m_Loaded)
            CleanupPersistentManager();
    }

    // A font (local ID 1) with the fields given, plus further objects.
    Font* LoadFont(const std::string& fields, const std::string& moreObjects = std::string())
    {
        // fields must be a whole JSON object, and moreObjects, unless empty, must start with a
        // comma because it continues the object list.
        const std::string description = R"({"files": {"fonts.assets": {"objects": [{"class": "Font", "id": 1, "fields": )" +
                                        fields + "}" + moreObjects + "]}}}";
        std::string error;
        if (!DataBuilder::BuildDataFolder(description, m_Folder.Path(), error))
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        InitPersistentManager(m_Folder.Path());
        // Set only once the manager is open, so TearDown skips closing it after a failed build.
        m_Loaded = true;
        const int id = GetPersistentManager().GetInstanceIDFromPathAndFileID("fonts.assets", 1);
        return dynamic_pptr_cast<Font>(PPtr<Object>::FromInstanceID(id).Resolve());
    }

    TemporaryFolder m_Folder;
    bool m_Loaded = false;
};
