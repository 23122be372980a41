// Application.OpenURL on the desktop: which URLs leave the player, and how a
// URL is shown in the log.

#include "PlatformDependent/iPhonePlayer/URLOpener.h"

#include <gtest/gtest.h>

namespace
{
TEST(URLOpener, OnlyWebAndMailURLsWithoutControlCharactersGoToTheDesktop)
{
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/a?b=1;c=$(id)", true},
        {"HTTP://example.org/", true},
        {"mailto:someone@example.org", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ordel-game://level/2", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.opened, IsURLForDesktopOpener(c.url)) << c.url;
}

TEST(URLOpener, CredentialsInTheAuthorityAreNotLogged)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:secret@example.org/path", "https://***@example.org/path"},
        {"https://example.org/path?mail=a@b.org", "https://example.org/path?mail=a@b.org"},
        {"https://a@b@example.org", "https://***@example.org"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"https://example.org", "https://example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, URLForLog(c.first)) << c.first;
}
} // namespace
