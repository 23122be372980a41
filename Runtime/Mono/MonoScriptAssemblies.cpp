/*
 * Turns a list of assembly file names into loaded runtime images and answers class and method
 * lookups against them. A load goes in stages: ComputeLoadBits picks the indexes, LoadAssemblies
 * reads and checks the picked files, refusals spread to whatever references a refused assembly,
 * and only then does the runtime get the remaining bytes. Names and images share their index, so
 * an assembly that did not load leaves a null slot, or no slot at the end, and the lookups step
 * over it. The lookups therefore find script classes only after a load, and they read the single
 * table that GetMonoScriptAssemblies hands out.
 */
#include "Runtime/Mono/MonoScriptAssemblies.h"

#include "Runtime/Mono/AssemblyImageCheck.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileDigest.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <strings.h>
#include <sys/stat.h>

namespace
{
const char* kEngineNamespace = "OrdelEngine";

// "Data" and "Data/" both give "Data/Managed/x.dll"; an empty folder leaves the path as it is, so
// it is then taken from the working directory.
std::string JoinFolder(const std::string& folder, const std::string& path)
{
    if (folder.empty())
        return path;
    if (folder[folder.size() - 1] == '/')
        return folder + path;
    return folder + "/" + path;
}

// A directory of that name, or a path that stat cannot reach, counts as no file. stat follows
// links, so a link to a regular file does count.
bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The build's record of the assemblies' digests; empty when the folder has
// none (it is loaded as it is). A damaged record is said once; what it
// still names clearly is checked.
DigestRecord ReadAssemblyDigests(const std::string& dataFolder)
{
    DigestRecord record;
    std::string text, problem;
    int systemError = 0;
    const FileReadResult read =
        ReadRegularFile(JoinFolder(dataFolder, kAssemblyDigestRecordPath), 1024 * 1024, &text, &systemError);
    // An empty record makes each lookup in LoadAssemblies miss, which leaves only the image check.
    if (read == kFileMissing)
        return record;
    if (read != kFileRead)
        problem = DescribeFileReadResult(read, kAssemblyDigestRecordPath, 1024 * 1024, systemError);
    else if (!ParseDigestRecord(text, record, problem))
        problem = "its " + problem;
    if (!problem.empty())
        ErrorString(Format("The record of the script assemblies \"%s\" is damaged: %s; the assemblies it does not name "
                           "are loaded unchecked.", kAssemblyDigestRecordPath, problem.c_str()));
    return record;
}

void ReportRefusedName(const std::string& name, int contextInstanceID)
{
    ErrorStringWithInstanceID(Format("Script assembly name \"%s\" is not a plain file name inside Managed; it is not loaded.",
                                     name.c_str()), contextInstanceID);
}
}

std::string MonoScriptAssemblies::GetAssemblyPath(const std::string& name)
{
    return "Managed/" + name;
}

bool MonoScriptAssemblies::IsPlainAssemblyName(const std::string& name)
{
    if (name.empty())
        return false;
    // The explicit length of 3 keeps the zero byte in the set; built from the literal alone, the
    // string would end before it. A name with a zero byte inside would be cut short by c_str(), so
    // the path opened would differ from the name checked.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return false;
    // Two dots are refused anywhere in the name, so "a..b.dll" is turned down as well as
    // "../b.dll".
    return name.find("..") == std::string::npos;
}

std::vector<bool> MonoScriptAssemblies::ComputeLoadBits(const std::string& dataFolder) const
{
    std::vector<bool> bits(m_AssemblyNames.size(), false);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // Skipped before the name check, so whatever the list holds at index 1 is neither loaded
        // nor reported.
        if (i == 1)
            continue;
        if (!IsPlainAssemblyName(m_AssemblyNames[i]))
        {
            ReportRefusedName(m_AssemblyNames[i], 0);
            continue;
        }
        // Index 0 gets its bit without a look at the disk; if its file is missing, LoadAssemblies
        // reports it. With four names of which only the last has no file, the bits come out as 1,
        // 0, 1, 0.
        bits[i] = i == 0 || IsRegularFile(JoinFolder(dataFolder, GetAssemblyPath(m_AssemblyNames[i])));
        // A missing game assembly is not loaded, but it is named: the scripts
        // it held will be missing.
        if (!bits[i])
            ErrorString(Format("Script assembly \"%s\" is missing; its scripts will not run.",
                               GetAssemblyPath(m_AssemblyNames[i]).c_str()));
    }
    return bits;
}

bool MonoScriptAssemblies::CheckAssembly(const std::string& name, const std::string& dataFolder, CheckedAssembly& out,
                                         const std::string* digest)
{
    const std::string relativePath = GetAssemblyPath(name);
    // Clears what an earlier check left in the entry, present included; the caller sets present
    // from the return value.
    out = CheckedAssembly();
    // The extension is matched in any case: "Game.DLL" gives "Game". A name of just ".dll" is not
    // longer than four characters and stays whole.
    out.fileStem = name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0 ? name.substr(0, name.size() - 4) : name;
    int systemError = 0;
    const FileReadResult read =
        ReadRegularFile(JoinFolder(dataFolder, relativePath), kMaxScriptAssemblyBytes, &out.data, &systemError);
    // No problem text is set here. An assembly that was asked for still gets its report from the
    // last loop of LoadAssemblies, because its image stays null.
    if (read == kFileMissing || (read == kFileRead && out.data.empty()))
        return false;
    // The runtime's image loader and compiler trust what they read: a damaged
    // image is refused here, with the reason, before it gets there. The
    // image check sees the form; only the build's digest sees a method body
    // that is well formed but no longer what was built (its compiler aborts
    // on some of them).
    if (read != kFileRead)
        out.problem = DescribeFileReadResult(read, relativePath, kMaxScriptAssemblyBytes, systemError);
    else if (digest != nullptr && Sha256Hex(out.data.data(), out.data.size()) != *digest)
        out.problem = Format("its bytes are not those the data builder recorded in %s (a damaged copy)",
                             kAssemblyDigestRecordPath);
    else
        out.problem = CheckAssemblyImage(reinterpret_cast<const uint8_t*>(out.data.data()), out.data.size());
    // Names and references are read only from an image that passed. One refused here keeps both
    // empty, so RefuseDependents can recognise it by its file stem alone.
    if (out.problem.empty())
        ReadAssemblyIdentity(reinterpret_cast<const uint8_t*>(out.data.data()), out.data.size(), out.assemblyName,
                             out.references);
    else
        out.data.clear();
    // True means that there was something to judge, not that it passed: a refused file also gives
    // true, and the caller must look at problem.
    return true;
}

namespace
{
// An empty reference matches nothing; without that test it would equal the empty assemblyName of a
// refused file.
bool SameAssemblyName(const std::string& a, const std::string& b)
{
    return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The name of a refused assembly that another one references, or null.
const std::string* FindRefusedReference(const MonoScriptAssemblies::CheckedAssembly& assembly,
                                        const std::vector<MonoScriptAssemblies::CheckedAssembly>& all)
{
    // The pointer leads into assembly.references and holds only while that vector is unchanged.
    // The assembly cannot match itself, since its caller passes only those whose problem is still
    // empty.
    for (const std::string& reference : assembly.references)
        for (const MonoScriptAssemblies::CheckedAssembly& other : all)
            if (other.present && !other.problem.empty() &&
                (SameAssemblyName(reference, other.fileStem) || SameAssemblyName(reference, other.assemblyName)))
                return &reference;
    return nullptr;
}
}

void MonoScriptAssemblies::RefuseDependents(std::vector<CheckedAssembly>& assemblies)
{
    // The runtime would load a refused assembly from its file by name as soon
    // as it resolved a reference to it: whatever references one is refused
    // too, and so on up.
    for (bool changed = true; changed;)
    {
        // Passes repeat until one refuses nothing new, because a refusal can affect an entry
        // already visited. Say A references B, B references C, and C is refused: in the order A,
        // B, C the first pass refuses B, the second A, and the third ends the loop. Each repeat
        // needs a new refusal and none is taken back, so it ends.
        changed = false;
        for (CheckedAssembly& assembly : assemblies)
        {
            // An assembly already refused keeps its first reason.
            if (!assembly.present || !assembly.problem.empty())
                continue;
            if (const std::string* refused = FindRefusedReference(assembly, assemblies))
            {
                assembly.problem = "it references the assembly " + *refused + ", which was refused";
                assembly.data.clear();
                changed = true;
            }
        }
    }
}

MonoImage* MonoScriptAssemblies::OpenAssembly(const std::string& name, const std::string& dataFolder, std::string& data) const
{
    const std::string relativePath = GetAssemblyPath(name);
    const std::string absolutePath = JoinFolder(dataFolder, relativePath);
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    // The argument 1 has the runtime copy the bytes, which lets LoadAssemblies free its buffer
    // right after this call. Taking &data[0] relies on data not being empty; CheckAssembly reports
    // an empty file as not present, so none gets here.
    MonoImage* image = mono_image_open_from_data_with_name(&data[0], (uint32_t)data.size(), 1, &status, 0,
                                                           absolutePath.c_str());
    if (image == NULL || status != MONO_IMAGE_OK)
    {
        ConsolePrintf("Failed loading assembly %s\n", relativePath.c_str());
        return NULL;
    }

    VerbosePrintf("Loading %s into Ordel Child Domain\n", absolutePath.c_str());
    MonoAssembly* assembly = mono_assembly_load_from_full(image, absolutePath.c_str(), &status, 0);
    if (assembly == NULL || status != MONO_IMAGE_OK)
    {
        ConsolePrintf("Failed loading assembly '%s'\n", relativePath.c_str());
        mono_image_close(image);
        return NULL;
    }
    // An assembly of that name already in the domain is reused by the
    // runtime; its image is the one whose classes are live.
    return mono_assembly_get_image(assembly);
}

bool MonoScriptAssemblies::LoadAssemblies(const std::vector<bool>& bits, const std::string& dataFolder, int contextInstanceID)
{
    // Every assembly is read and checked before any reaches the runtime, so
    // that one refused is known to those that reference it.
    std::vector<CheckedAssembly> checked(m_AssemblyNames.size());
    const DigestRecord digests = m_ChecksDigestRecord ? ReadAssemblyDigests(dataFolder) : DigestRecord();
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // The bits may be fewer than the names; a name past their end counts as not asked for.
        const bool load = i < bits.size() && bits[i];
        if (!load)
        {
            if (i < m_Images.size())
                m_Images[i] = NULL;
            continue;
        }
        // The table grows only up to an index that is asked for. With bits 1, 0, 1 it goes from
        // one slot to three, and slot 1 is filled with null, so images stay in step with the
        // names.
        if (m_Images.size() < i + 1)
            m_Images.resize(i + 1, NULL);
        // Cleared before the checks, so that an assembly refused in this load does not keep the
        // image of an earlier one.
        m_Images[i] = NULL;
        // The bits come from the caller and need not be those of ComputeLoadBits, so the name is
        // tested again before a path is made of it.
        if (!IsPlainAssemblyName(m_AssemblyNames[i]))
        {
            ReportRefusedName(m_AssemblyNames[i], contextInstanceID);
            continue;
        }
        auto digest = digests.find(m_AssemblyNames[i]);
        checked[i].present =
            CheckAssembly(m_AssemblyNames[i], dataFolder, checked[i], digest != digests.end() ? &digest->second : nullptr);
    }
    // Has to stand between the two loops: an assembly at a low index may reference a refused one
    // at a higher index.
    RefuseDependents(checked);
    for (size_t i = 0; i < checked.size(); ++i)
    {
        if (!checked[i].present)
            continue;
        if (!checked[i].problem.empty())
            ErrorString(Format("Script assembly \"%s\" was refused: %s.", GetAssemblyPath(m_AssemblyNames[i]).c_str(),
                               checked[i].problem.c_str()));
        else
            m_Images[i] = OpenAssembly(m_AssemblyNames[i], dataFolder, checked[i].data);
        // Until this point the bytes of all the accepted assemblies are held together; each buffer
        // is given up as soon as its turn is over.
        checked[i].data.clear();
        checked[i].data.shrink_to_fit();
    }

    bool allLoaded = true;
    // One test of the image covers every way to fail: a missing or empty file, a refused name, a
    // refused assembly, or a runtime that would not open it. A refused one thus gets two messages,
    // its reason first and this one after.
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (i < bits.size() && bits[i] && GetImage((int)i) == NULL)
        {
            std::string message = "Loading script assembly \"" + GetAssemblyPath(m_AssemblyNames[i]) + "\" failed!";
            ReportMessageString(message, 0, __FILE__, __LINE__, 68, contextInstanceID);
            allLoaded = false;
        }
    }
    return allLoaded;
}

MonoImage* MonoScriptAssemblies::GetImage(int index) const
{
    if (index < 0 || index >= (int)m_Images.size())
        return NULL;
    return m_Images[index];
}

int MonoScriptAssemblies::GetAssemblyIndexFromImage(MonoImage* image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        if (m_Images[i] == image)
            return (int)i;
    }
    return -1;
}

MonoClass* MonoScriptAssemblies::GetEngineClass(const char* name, bool optional) const
{
    MonoImage* engine = GetEngineImage();
    MonoClass* klass = engine != NULL ? mono_class_from_name(engine, kEngineNamespace, name) : NULL;
    if (klass == NULL && !optional)
        ErrorString(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name));
    return klass;
}

MonoClass* MonoScriptAssemblies::FindClass(const char* nameSpace, const char* name) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        if (m_Images[i] == NULL)
            continue;
        if (MonoClass* klass = mono_class_from_name(m_Images[i], nameSpace, name))
            return klass;
    }
    return NULL;
}

// Searches all the loaded images in index order, where GetEngineClass looks in the engine image
// alone.
MonoMethod* MonoScriptAssemblies::FindEngineMethod(const char* className, const char* methodName) const
{
    MonoClass* klass = FindClass(kEngineNamespace, className);
    return klass != NULL ? mono_class_get_method_from_name(klass, methodName, -1) : NULL;
}

MonoMethod* MonoScriptAssemblies::GetEngineMethod(const char* className, const char* methodName) const
{
    MonoMethod* method = FindEngineMethod(className, methodName);
    if (method == NULL)
        ErrorString(Format("Mono Class %s and method %s couldn't be found! This might lead to random crashes later on!",
                           className, methodName));
    return method;
}

MonoClass* MonoScriptAssemblies::FindClassInAssembly(const std::string& assemblyName, const char* nameSpace, const char* name) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // The comparison is exact, extension and case included. Once a listed name matches, its
        // slot decides: with no image the answer is null, and the runtime's own assemblies are not
        // asked.
        if (m_AssemblyNames[i] != assemblyName)
            continue;
        MonoImage* image = GetImage((int)i);
        return image != NULL ? mono_class_from_name(image, nameSpace, name) : NULL;
    }

    MonoAssemblyName* parsed = mono_assembly_name_new(assemblyName.c_str());
    if (parsed == NULL)
        return NULL;
    // This only looks among assemblies already loaded and does not load one. The parsed name is
    // needed for this call alone and is freed before the result is tested.
    MonoAssembly* assembly = mono_assembly_loaded(parsed);
    mono_assembly_name_free(parsed);
    if (assembly == NULL)
        return NULL;
    return mono_class_from_name(mono_assembly_get_image(assembly), nameSpace, name);
}

MonoScriptAssemblies& GetMonoScriptAssemblies()
{
    static MonoScriptAssemblies assemblies;
    return assemblies;
}

// The core library exists once the runtime has started, so this must not be called earlier.
MonoClass* FindSystemClass(const char* nameSpace, const char* name)
{
    return mono_class_from_name(mono_get_corlib(), nameSpace, name);
}

namespace
{
struct AnyAssemblySearch
{
    const char* nameSpace;
    const char* name;
    MonoClass* found;
};

// mono_assembly_foreach has no way to stop early, so the search goes on after a match and a later
// match replaces it.
void SearchAssemblyForClass(void* assembly, void* userData)
{
    AnyAssemblySearch* search = static_cast<AnyAssemblySearch*>(userData);
    MonoImage* image = mono_assembly_get_image(static_cast<MonoAssembly*>(assembly));
    if (image == NULL)
        return;
    if (MonoClass* klass = mono_class_from_name(image, search->nameSpace, search->name))
        search->found = klass;
}
}

MonoClass* FindClassInAnyAssembly(const char* nameSpace, const char* name)
{
    AnyAssemblySearch search = {nameSpace, name, NULL};
    mono_assembly_foreach(SearchAssemblyForClass, &search);
    return search.found;
}

MonoMethod* FindMethodInEngineNamespaces(const char* className, const char* methodName)
{
    static const char* const kNamespaces[] = {"OrdelEngine", "OrdelEditor", "OrdelEditorInternal"};
    const MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    for (const char* nameSpace : kNamespaces)
    {
        // The first namespace that has the class decides. If that class lacks the method the
        // result is null, even when a class of the same name in a later namespace has it.
        if (MonoClass* klass = assemblies.FindClass(nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return NULL;
}
