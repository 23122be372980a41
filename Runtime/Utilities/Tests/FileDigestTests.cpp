#include "Runtime/Utilities/FileDigest.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The digests sha256sum gives, for every length around the block and
// padding boundaries (55, 56, 63, 64, 119, 120 bytes) and a long message.
TEST(FileDigest, Sha256IsTheOneSha256sumGives)
{
    char path[] = "/tmp/ordel-digest-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string message;
    for (size_t length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100000})
    {
        message.clear();
        for (size_t i = 0; i < length; ++i)
            message.push_back(char((i * 131 + length) & 0xFF));
        FILE* file = std::fopen(path, "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(message.data(), 1, message.size(), file);
        std::fclose(file);
        const CommandResult tool = RunCommand(std::string("sha256sum ") + path);
        ASSERT_EQ(0, tool.status) << tool.output;
        EXPECT_EQ(tool.output.substr(0, 64), Sha256Hex(message.data(), message.size())) << length << " bytes";
    }
    std::remove(path);
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", Sha256Hex("abc", 3));
}

TEST(FileDigest, ARecordReadsBackAndItsBadLinesAreNamed)
{
    const DigestRecord written = {{"Game.dll", std::string(64, 'a')}, {"OrdelEngine.dll", std::string(64, '0')}};
    DigestRecord read;
    std::string problem;
    ASSERT_TRUE(ParseDigestRecord(FormatDigestRecord(written), read, problem)) << problem;
    EXPECT_EQ(written, read);
    // sha256sum's binary mark is taken; a short digest, upper case, a
    // missing name or a last line without its newline are not, and the
    // lines around them still count.
    const std::string hex(64, 'b');
    const struct
    {
        std::string text;
        const char* problem;
        size_t kept;
    } cases[] = {
        {hex + " *Kit.dll\n", "", 1},
        {hex + "  Kit.dll\n" + hex.substr(1) + "  Short.dll\n", "line 2 is not a digest and a file name", 1},
        {std::string(64, 'B') + "  Upper.dll\n" + hex + "  Kit.dll\n", "line 1 is not a digest and a file name", 1},
        {hex + "  Kit.dll\n" + hex + "  Kit.d", "line 2 is cut short", 1},
        {hex + "  \n", "line 1 is not a digest and a file name", 0},
        {"", "", 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.problem[0] == '\0', ParseDigestRecord(c.text, read, problem)) << c.text;
        EXPECT_EQ(c.problem, problem) << c.text;
        EXPECT_EQ(c.kept, read.size()) << c.text;
    }
}
