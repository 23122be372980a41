// Sound files become audio clips holding the file's bytes. The audio kit
// opens each one at build time, so that a file the player could not play
// fails the build with its name instead of sounding silent in the level.

#include "Tools/DataBuilder/Importers.h"

#include "External/audiokit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cctype>

namespace DataBuilder
{
const char* const kSoundImportSettings[] = {"3D", "storage", nullptr};

namespace
{
const NamedValue kStorages[] = {{"decompressOnLoad", kAudioClipDecompressOnLoad},
                                {"compressedInMemory", kAudioClipCompressedInMemory},
                                {"streamFromDisc", kAudioClipStreamFromDisc}};

AudioKit::SoundType TypeOfExtension(const std::string& path)
{
    std::string extension = GetPathNameExtension(path);
    for (char& c : extension)
        c = char(std::tolower((unsigned char)c));
    if (extension == "mp3")
        return AudioKit::kSoundTypeMPEG;
    // .oga: the name sound themes give Ogg Vorbis files.
    if (extension == "ogg" || extension == "oga")
        return AudioKit::kSoundTypeOggVorbis;
    if (extension == "aif" || extension == "aiff")
        return AudioKit::kSoundTypeAIFF;
    return AudioKit::kSoundTypeWAV;
}

// The kit's own verdict on the bytes: the type it read them as, or the
// kit's error text.
bool ProbeSound(const std::string& bytes, AudioKit::SoundType suggested, AudioKit::SoundType& type, std::string& why)
{
    using namespace AudioKit;
    System* system = nullptr;
    Result result = System_Create(&system);
    if (result == kOK)
        result = system->setOutput(kOutputNoSoundNRT);
    if (result == kOK)
        result = system->init(1, kInitNormal, nullptr);
    Sound sound;
    if (result == kOK)
    {
        CreateSoundExInfo info = {};
        info.cbsize = sizeof(info);
        info.length = unsigned(bytes.size());
        info.suggestedsoundtype = suggested;
        result = system->createSound(bytes.data(), kModeOpenMemory | kModeCreateStream | kModeSoftware, &info, &sound);
    }
    if (result == kOK)
        result = sound.getFormat(&type, nullptr, nullptr, nullptr);
    if (sound)
        sound.release();
    if (system != nullptr)
        system->release();
    if (result != kOK)
        why = GetErrorText(result);
    return result == kOK;
}
} // namespace

bool ImportSound(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    bool is3D = true;
    int storage = kAudioClipDecompressOnLoad;
    if (!ImportFlag(request, "3D", is3D, error) || !ImportChoice(request, "storage", kStorages, storage, error))
        return false;
    std::string bytes;
    if (!ReadStringFromFile(&bytes, request.path))
        return ImportFail(request, ImportSetting(request, "import"), "the file \"" + request.path + "\" cannot be read", error);
    AudioKit::SoundType type = AudioKit::kSoundTypeUnknown;
    std::string why;
    if (bytes.empty() || !ProbeSound(bytes, TypeOfExtension(request.path), type, why))
        return ImportFail(request, ImportSetting(request, "import"),
                          "the file \"" + request.path + "\" is not a sound the audio kit can play" +
                              (why.empty() ? std::string() : ": " + why),
                          error);
    out.className = "AudioClip";
    out.fields.Set("m_Name", Value::String(request.assetName));
    out.fields.Set("m_Type", Value::Integer(int(type)));
    out.fields.Set("m_3D", Value::Bool(is3D));
    out.fields.Set("m_Stream", Value::Integer(storage));
    out.fields.Set("m_AudioData", Value::Bytes(std::vector<UInt8>(bytes.begin(), bytes.end())));
    return true;
}
} // namespace DataBuilder
