/*
 * Creates a temporary directory on construction and deletes it with everything below it on
 * destruction, so a test's files last as long as the object's scope.
 */
#pragma once

// A temporary folder for files written by a test, removed with its contents.

#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/ordel-persist-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array,
        // and the result points into it until m_Path copies it.
        const char* made = mkdtemp(pattern);
        m_Path = made != nullptr ? made : "/tmp";
    }
    ~TemporaryFolder() { Remove(m_Path); }

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    static void Remove(const std::string& path)
    {
        if (DIR* dir = opendir(path.c_str()))
        {
            while (dirent* entry = readdir(dir))
            {
                std::string name = entry->d_name;
                // Following these two entries would recurse into the same folder or climb to its
                // parent.
                if (name == "." || name == "..")
                    continue;
                std::string child = path + "/" + name;
                struct stat info;
                // lstat does not follow links, so a link to a directory is unlinked and its target
                // is left alone.
                if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                    Remove(child);
                else
                    unlink(child.c_str());
            }
            closedir(dir);
        }
        // rmdir accepts only an empty directory, hence the entries go first.
        rmdir(path.c_str());
    }

    std::string m_Path;
};
