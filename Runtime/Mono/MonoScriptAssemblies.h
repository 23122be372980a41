#pragma once

// The script assemblies of the game: the names listed by the script manager's
// record and the runtime images loaded from the data folder's "Managed"
// folder. Index 0 is the engine assembly, index 1 is never loaded by the
// player, indexes 2 and up are the game's assemblies. All of them load into
// the root domain.
//
// One table serves the process (GetMonoScriptAssemblies): the script manager
// (MonoManager) hands it its record's names and loads through it, and the
// raisers and lookups of the bridge read the engine image from it.

#include "Runtime/Mono/MonoIncludes.h"

#include <string>
#include <vector>

class MonoScriptAssemblies
{
public:
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }

    // "Managed/<name>": the assembly's path relative to the data folder.
    static std::string GetAssemblyPath(const std::string& name);

    // A name from the data file is a plain file name inside Managed/: it is
    // not empty and has no "/" or "\\" and no "..".
    static bool IsPlainAssemblyName(const std::string& name);

    // Which assemblies to load: bit 0 always, bit 1 never, bit i >= 2 when the
    // assembly's file exists under the data folder. A name that is not a plain
    // file name is refused with an error and gets no bit.
    std::vector<bool> ComputeLoadBits(const std::string& dataFolder) const;

    // Loads every assembly whose bit is set (other entries become null) from
    // dataFolder/Managed/<name>. Each is checked first: against the digest
    // the data builder recorded of it (kAssemblyDigestRecordPath, when the
    // folder has one), then its image (AssemblyImageCheck.h);
    // one refused, or one that references a refused one, is reported with
    // its reason and never reaches the runtime. Each set bit whose image is missing afterwards
    // is reported ("Loading script assembly "Managed/<name>" failed!") with
    // the context instance ID. Returns false when any such report was made.
    bool LoadAssemblies(const std::vector<bool>& bits, const std::string& dataFolder, int contextInstanceID = 0);

    // Off in the data builder: it loads the assemblies it has just compiled
    // into a folder whose record is still the last build's, and writes the
    // record anew; the image check still applies.
    void SetChecksDigestRecord(bool checks) { m_ChecksDigestRecord = checks; }

    // Forgets every image (the runtime keeps the loaded assemblies).
    void ClearImages() { m_Images.clear(); }

    int GetImageCount() const { return (int)m_Images.size(); }
    MonoImage* GetImage(int index) const;
    MonoImage* GetEngineImage() const { return GetImage(0); }
    // Index of the image in the images vector, or -1.
    int GetAssemblyIndexFromImage(MonoImage* image) const;

    // The class of that name in namespace "OrdelEngine" of the engine image.
    // Missing and not optional: "Mono Class %s couldn't be found! ...".
    MonoClass* GetEngineClass(const char* name, bool optional = false) const;

    // First class of that namespace and name among the loaded images, in index order.
    MonoClass* FindClass(const char* nameSpace, const char* name) const;

    // The method of that name (any parameter count) of the first "OrdelEngine"
    // class of that name among the loaded images. GetEngineMethod reports
    // "Mono Class %s and method %s couldn't be found! ..." when either is
    // missing; FindEngineMethod is silent.
    MonoMethod* GetEngineMethod(const char* className, const char* methodName) const;
    MonoMethod* FindEngineMethod(const char* className, const char* methodName) const;

    // By one of the assembly names (its image, or null past the images), or
    // else by an assembly display name the runtime has already loaded.
    MonoClass* FindClassInAssembly(const std::string& assemblyName, const char* nameSpace, const char* name) const;

    // An assembly read and checked before it is opened by the runtime.
    struct CheckedAssembly
    {
        bool present = false;    // a file with bytes was read
        std::string data;        // its bytes while it may still be opened
        std::string problem;     // why it is refused; empty when it passed
        std::string fileStem;    // its file name without ".dll"
        std::string assemblyName;
        std::vector<std::string> references; // the assemblies it names
    };
    // False, and nothing to report, when the file is missing or empty. With
    // `digest` (the build's record of the file), bytes of another digest are
    // refused as a damaged copy.
    static bool CheckAssembly(const std::string& name, const std::string& dataFolder, CheckedAssembly& out,
                              const std::string* digest = nullptr);
    // Refuses every assembly that references a refused one, directly or not.
    static void RefuseDependents(std::vector<CheckedAssembly>& assemblies);

private:
    MonoImage* OpenAssembly(const std::string& name, const std::string& dataFolder, std::string& data) const;

    std::vector<MonoImage*> m_Images;
    std::vector<std::string> m_AssemblyNames;
    bool m_ChecksDigestRecord = true;
};

MonoScriptAssemblies& GetMonoScriptAssemblies();

// Class lookups that do not depend on the script assemblies.
// FindSystemClass: the class in the core library; silent when missing.
MonoClass* FindSystemClass(const char* nameSpace, const char* name);
// Every assembly the runtime has loaded, system ones included; when several
// define the class the last one visited wins.
MonoClass* FindClassInAnyAssembly(const char* nameSpace, const char* name);
// The class in "OrdelEngine", "OrdelEditor" or "OrdelEditorInternal" (in that
// order) among the loaded script images, then its method of that name.
MonoMethod* FindMethodInEngineNamespaces(const char* className, const char* methodName);
