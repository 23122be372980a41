#pragma once

// The built-in resources: assets shipped in the data folder's file
// "ordel default resources" (default shaders, fonts, textures), found by
// class and name. The table is built on first use by reading only each
// named asset's name from the file; the asset itself is loaded when it is
// first asked for.

#include "Runtime/Serialize/SerializeTypes.h"

#include <string>
#include <vector>

class Object;
class SerializedFile;
class Shader;

extern const char* const kDefaultResourcesFileName; // "ordel default resources"

class BuiltinResourceManager
{
public:
    explicit BuiltinResourceManager(const std::string& fileName = kDefaultResourcesFileName);

    // The resource of that class (or a class derived from it) and name,
    // loaded on demand; null with the error "The resource <name> could not
    // be loaded from the resource file!" when there is none or it cannot be
    // loaded. Without the file, null: its absence is said once, in one line.
    Object* GetResource(int classID, const std::string& name);

    struct Resource
    {
        std::string name;
        int classID;
        SInt32 localIdentifier;
    };
    const std::vector<Resource>& GetResources();

private:
    void BuildTable();

    std::string m_FileName;
    std::vector<Resource> m_Resources;
    bool m_TableBuilt;
    bool m_FileMissing;
};

// The named assets of a file (its objects whose class derives from
// NamedObject) by the name their data starts with, read without loading them.
std::vector<BuiltinResourceManager::Resource> ReadNamedAssets(SerializedFile& file);

BuiltinResourceManager& GetBuiltinResourceManager();
void CleanupBuiltinResourceManager();
// The built-in shader (class 48) with that name, or null.
Object* GetBuiltinShader(const std::string& name);
