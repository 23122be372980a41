/*
 * Keeps one file open for the object's life and updates its times through the descriptor; without
 * a file, ticks do nothing.
 */
#include "Classes/ProgressMark.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ProgressMark::ProgressMark(const std::string& path)
{
    if (path.empty())
        return;
    m_File = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_File < 0)
        fprintf(stderr, "OrdelPlayer: the progress file '%s' could not be opened: %s\n", path.c_str(), strerror(errno));
}

ProgressMark::~ProgressMark()
{
    if (m_File >= 0)
        close(m_File);
}

void ProgressMark::Tick(double machineSeconds)
{
    // The very low starting value lets the first tick mark at once.
    if (m_File < 0 || machineSeconds - m_LastMark < 1.0)
        return;
    m_LastMark = machineSeconds;
    futimens(m_File, nullptr);
}
