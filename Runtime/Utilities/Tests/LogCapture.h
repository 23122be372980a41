#pragma once

// Test support: captures every message reported through ReportMessage while
// it lives, from any thread, so tests can check exact texts, modes and
// context instance IDs.
//
//   LogCapture log;
//   DoSomethingThatLogs();
//   EXPECT_TRUE(log.Contains("Matrix stack empty"));
//   EXPECT_EQ(1, log.Count(kError));

#include "Runtime/Utilities/LogAssert.h"

#include <mutex>
#include <string>
#include <vector>

class LogCapture
{
public:
    // With passThrough set the messages are also printed as usual.
    explicit LogCapture(bool passThrough = false)
        : m_PassThrough(passThrough)
    {
        std::lock_guard<std::mutex> lock(Registry());
        m_Previous = Current();
        Current() = this;
        m_PreviousHook = SetReportMessageHook(&LogCapture::Hook);
    }

    ~LogCapture()
    {
        std::lock_guard<std::mutex> lock(Registry());
        Current() = m_Previous;
        SetReportMessageHook(m_PreviousHook);
    }

    std::vector<LogEntry> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Entries;
    }

    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Entries.size();
    }

    // Number of messages with any of the mode bits set (every message for 0).
    size_t Count(int modeBits = 0) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        size_t count = 0;
        for (const LogEntry& entry : m_Entries)
            if (modeBits == 0 || (entry.mode & modeBits) != 0)
                ++count;
        return count;
    }

    // True when a message with exactly this text was reported.
    bool Contains(const std::string& message) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (const LogEntry& entry : m_Entries)
            if (entry.message == message)
                return true;
        return false;
    }

    // Texts of all messages, in order.
    std::vector<std::string> Messages() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<std::string> result;
        for (const LogEntry& entry : m_Entries)
            result.push_back(entry.message);
        return result;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Entries.clear();
    }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    static std::mutex& Registry()
    {
        static std::mutex registry;
        return registry;
    }
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }

    static bool Hook(const LogEntry& entry)
    {
        std::lock_guard<std::mutex> registryLock(Registry());
        LogCapture* capture = Current();
        if (capture == nullptr)
            return false;
        std::lock_guard<std::mutex> lock(capture->m_Lock);
        capture->m_Entries.push_back(entry);
        return !capture->m_PassThrough;
    }

    bool m_PassThrough;
    LogCapture* m_Previous;
    ReportMessageHook m_PreviousHook;
    mutable std::mutex m_Lock;
    std::vector<LogEntry> m_Entries;
};
