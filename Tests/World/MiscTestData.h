/*
 * Holds a small player data folder as JSON text and builds it on disk for tests. The text names
 * the classes and gives the object ids that tie the files together. BuildMiscTestData passes it to
 * the data builder with the caller's folder, and RegisterMiscTestClasses registers the test
 * classes and the resource manager it mentions.
 */
#pragma once

// The data folder the start-up, loading and resource tests share, made by
// the data builder: "mainData" with the settings managers and the objects of
// level 0, "level0", "sharedassets0.assets" with a resource image, and the
// built-in resources file.

#include "Runtime/Misc/ResourceManager.h"
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

// A reference such as {"file": 1, "id": 4} points into the first entry of that file's externals,
// here sharedassets0.assets, while a bare number is an id in the same file: "Prefabs/Cube" is 10,
// the Camera object of mainData. Changing an id means changing the references to it in the other
// files too.
inline const char* MiscTestDataFolder()
{
    // Two container keys differ only in case and lead to different objects, asset 1 and image 2.
    // The dependency lists form a cycle: 1 needs 3, and 3 needs 1 and 4, so a walk from Wood
    // reaches 4 only through 3 and meets 1 again.
    return R"({"files": {
  "mainData": {
    "externals": [{"path": "sharedassets0.assets"}],
    "objects": [
      {"class": "PersistTestSettings", "id": 1, "fields": {"m_Setting": 7, "m_Label": "main"}},
      {"class": "ResourceManager", "id": 2, "fields": {
        "m_Container": [["Textures/Wood", {"file": 1, "id": 1}], ["textures/wood", {"file": 1, "id": 2}],
                        ["Prefabs/Cube", 10]],
        "m_DependentAssets": [{"m_Object": {"file": 1, "id": 1}, "m_Dependencies": [{"file": 1, "id": 3}]},
                              {"m_Object": {"file": 1, "id": 3}, "m_Dependencies": [{"file": 1, "id": 1}, {"file": 1, "id": 4}]}]}},
      {"class": "GameObject", "id": 10, "fields": {"m_Name": "Camera", "m_Component": [[4, 11]], "m_IsActive": true}},
      {"class": "Transform", "id": 11, "fields": {"m_GameObject": 10}}
    ]},
  "sharedassets0.assets": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Wood", "m_Value": 1}},
    {"class": "PersistTestImage", "id": 2, "fields": {"m_Name": "WoodImage", "m_ImageData": {"resourceImage": "res", "text": "grain"}}},
    {"class": "PersistTestAsset", "id": 3, "fields": {"m_Name": "Needed", "m_Value": 3}},
    {"class": "PersistTestAsset", "id": 4, "fields": {"m_Name": "AlsoNeeded", "m_Value": 4}}
  ]},
  "level0": {
    "externals": [{"path": "sharedassets0.assets"}],
    "objects": [
      {"class": "GameObject", "id": 1, "fields": {"m_Name": "Cube", "m_Component": [[4, 2]], "m_IsActive": true}},
      {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1, "m_LocalPosition": [0, 5, 0]}},
      {"class": "PersistTestAsset", "id": 3, "fields": {"m_Name": "LevelAsset", "m_Reference": {"file": 1, "id": 4}}}
    ]},
  "ordel default resources": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Default-Asset", "m_Value": 42}},
    {"class": "PersistTestImage", "id": 2, "fields": {"m_Name": "Soft.psd", "m_ImageData": {"resourceImage": "res", "hex": "ff"}}}
  ]}
}})";
}

inline void RegisterMiscTestClasses()
{
    RegisterPersistenceTestClasses();
    // The check keeps a repeated call from registering the class twice.
    if (Object::ClassIDToRTTI(CLASS_ResourceManager) == nullptr)
        ResourceManager::ClassRegistrar();
}

inline void BuildMiscTestData(const std::string& folder)
{
    // A failed ASSERT_TRUE returns from this function only, so a caller that must stop has to wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildDataFolder(MiscTestDataFolder(), folder, error)) << error;
}
