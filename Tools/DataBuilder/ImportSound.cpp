// Sound files become audio clips holding the file's bytes (a clip streamed
// from disc holds where they are in its file's "resS" companion). The audio
// kit opens each one at build time, so that a file the player could not play
// fails the build with its name instead of sounding silent in the level.

#include "Tools/DataBuilder/Importers.h"

#include "External/audiokit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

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

// The channels and rate of each Vorbis link of an Ogg file, in file order,
// from the identification header on each link's first page.
struct OggLink
{
    int channels;
    uint32_t rate;
};

std::vector<OggLink> ReadOggLinks(const std::string& bytes)
{
    std::vector<OggLink> links;
    size_t at = 0;
    // A page: "OggS", version, flags (2: a stream's first page), granule (8),
    // serial, sequence, checksum (4 each), the segment count and its table.
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0)
    {
        const uint8_t flags = uint8_t(bytes[at + 5]);
        const size_t segments = uint8_t(bytes[at + 26]);
        const size_t body = at + 27 + segments;
        if (body > bytes.size())
            break;
        size_t length = 0;
        for (size_t i = 0; i < segments; ++i)
            length += uint8_t(bytes[at + 27 + i]);
        // The identification packet: 1, "vorbis", version (4), channels, rate (4, little-endian).
        if ((flags & 2) != 0 && length >= 16 && body + 16 <= bytes.size() && bytes.compare(body, 7, "\x01vorbis") == 0)
        {
            const uint8_t* rate = reinterpret_cast<const uint8_t*>(bytes.data() + body + 12);
            links.push_back({uint8_t(bytes[body + 11]), uint32_t(rate[0]) | uint32_t(rate[1]) << 8 |
                                                            uint32_t(rate[2]) << 16 | uint32_t(rate[3]) << 24});
        }
        at = body + length;
    }
    return links;
}

// A chained Ogg file plays link after link at the first link's rate, each
// link mixed to the first one's channels: a link at another rate would end
// it early, so it is refused; links of other channels are told.
bool CheckOggChain(const ImportRequest& request, const std::string& bytes, BuildError& error)
{
    const std::vector<OggLink> links = ReadOggLinks(bytes);
    for (size_t i = 1; i < links.size(); ++i)
    {
        const std::string link = "link " + std::to_string(i + 1) + " of " + std::to_string(links.size());
        if (links[i].rate != links[0].rate)
            return ImportFail(request, ImportSetting(request, "import"),
                              "the file \"" + request.path + "\" is a chain of Ogg links at different rates (" + link +
                                  " at " + std::to_string(links[i].rate) + " Hz, the first at " +
                                  std::to_string(links[0].rate) + " Hz); a clip plays at one rate",
                              error);
        if (links[i].channels != links[0].channels && request.warnings != nullptr)
            (*request.warnings)[request.path] = "the file \"" + request.path + "\" is a chain of Ogg links of different channels (" +
                                                link + " has " + std::to_string(links[i].channels) +
                                                ", the first " + std::to_string(links[0].channels) +
                                                "): each link plays mixed to the first one's";
    }
    return true;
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
    if (type == AudioKit::kSoundTypeOggVorbis && !CheckOggChain(request, bytes, error))
        return false;
    out.className = "AudioClip";
    out.fields.Set("m_Name", Value::String(request.assetName));
    out.fields.Set("m_Type", Value::Integer(int(type)));
    out.fields.Set("m_3D", Value::Bool(is3D));
    out.fields.Set("m_Stream", Value::Integer(storage));
    Value data = Value::Bytes(std::vector<UInt8>(bytes.begin(), bytes.end()));
    if (storage == kAudioClipStreamFromDisc)
    {
        // Into the file's "resS" companion, which the player streams from.
        Value streamed = Value::Object();
        streamed.Set("resourceImage", Value::String("resS"));
        streamed.Set("bytes", std::move(data));
        data = std::move(streamed);
    }
    out.fields.Set("m_AudioData", std::move(data));
    return true;
}
} // namespace DataBuilder
