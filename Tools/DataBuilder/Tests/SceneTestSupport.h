#pragma once

// What the scene-form tests share: the player's classes registered once per
// process (as the builder tool has them), a source folder for descriptions
// and media, and reading built assets back by name.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/SceneBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline void RegisterBuilderClasses()
{
    if (Object::ClassIDToRTTI(ClassID(GameObject)) != nullptr)
        return;
    SetIsPlaying(false);
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    InitializeAllClasses();
}

class SceneSource
{
public:
    // Writes a file of the source folder (folders made as needed).
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::string path = m_Folder / name;
        ASSERT_TRUE(CreateDirectoryRecursive(DeleteLastPathNameComponent(path)));
        std::string error;
        ASSERT_TRUE(WriteFileReplacing(path, bytes.data(), bytes.size(), error)) << error;
    }

    std::string Path(const std::string& name) const { return m_Folder / name; }
    std::string Data() const { return m_Folder / "Data"; }

    // Builds "Build.json" (written from `description`) into Data/.
    bool Build(const std::string& description, std::string& error, bool write = true,
               std::vector<std::string>* warnings = nullptr) const
    {
        Write("Build.json", description);
        DataBuilder::BuildOptions options;
        options.descriptionPath = Path("Build.json");
        options.output = Data();
        options.write = write;
        options.warnings = warnings;
        return DataBuilder::BuildDescriptionFile(options, error);
    }

private:
    TemporaryFolder m_Folder;
};

// Reads named assets of a built file (without a persistent manager: their
// references are not followed).
class BuiltAssets
{
public:
    explicit BuiltAssets(const std::string& path) { EXPECT_TRUE(m_File.InitializeRead(path)) << path; }
    ~BuiltAssets()
    {
        for (Object* object : m_Read)
            DeleteObjectLocked(object);
    }

    template<class T>
    T* Read(const std::string& name)
    {
        for (const BuiltinResourceManager::Resource& resource : ReadNamedAssets(m_File))
            if (resource.name == name && resource.classID == T::GetClassIDStatic())
            {
                Object* object = m_File.ReadObject(resource.localIdentifier, 0x200000 + 2 * int(m_Read.size()), 0);
                if (object != nullptr)
                    m_Read.push_back(object);
                return static_cast<T*>(object);
            }
        ADD_FAILURE() << "no " << T::GetClassStringStatic() << " named " << name;
        return nullptr;
    }

    SerializedFile& File() { return m_File; }

private:
    SerializedFile m_File;
    std::vector<Object*> m_Read;
};
