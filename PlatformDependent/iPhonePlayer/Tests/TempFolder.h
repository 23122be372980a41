#pragma once

// Test support: a fresh folder under the system's temporary folder, removed
// with everything in it when the object goes away.

#include <cstdlib>
#include <ftw.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class TempFolder
{
public:
    TempFolder()
    {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/ordel-host-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr)
            m_Path = pattern;
    }

    ~TempFolder()
    {
        if (!m_Path.empty())
            nftw(m_Path.c_str(), &TempFolder::RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

private:
    static int RemoveEntry(const char* path, const struct stat*, int, FTW*)
    {
        // Folders may have been made read-only by a test.
        chmod(path, 0700);
        remove(path);
        return 0;
    }

    std::string m_Path;
};
