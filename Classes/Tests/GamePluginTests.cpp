#include "Classes/AppController.h"
#include "Classes/GamePlugins.h"
#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// The host's platform with the URLs it was asked to open kept.
class RecordingPlatform : public ExportPlatformIPhone
{
public:
    void OpenURLInSystem(const std::string& url) override { lastURL = url; }
    std::string lastURL;
};

class GamePluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlayerPrefs::SetBackend(&GetProcessPlayerPrefs());
        ProcessPlayerPrefs::SetFilePath(m_Folder / "PlayerPrefs");
        ExportPlatform::Install(&m_Platform);
    }
    void TearDown() override
    {
        ExportPlatform::Install(nullptr);
        ProcessPlayerPrefs::SetFilePath(m_Folder / "discarded");
        PlayerPrefs::SetBackend(nullptr);
    }
    TemporaryFolder m_Folder;
    RecordingPlatform m_Platform;
};

typedef int FlagEntry();
typedef void TextEntry(const char*);
} // namespace

TEST_F(GamePluginTest, RatingIsRememberedAcrossARestartAndOpensTheReviewPage)
{
    FlagEntry* hasRated = reinterpret_cast<FlagEntry*>(LookupNativeEntryPoint("_HasRatedApp"));
    void (*rate)() = reinterpret_cast<void (*)()>(LookupNativeEntryPoint("_RateApp"));
    ASSERT_NE(nullptr, hasRated);
    ASSERT_NE(nullptr, rate);
    StoreRatingSettings settings;
    settings.storeHost = "store.test";
    settings.storeIdentifier = 1234;
    SetStoreRatingSettings(settings);
    EXPECT_EQ(0, hasRated());
    rate();
    EXPECT_EQ(1, hasRated());
    EXPECT_EQ("itms-apps://store.test/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=1234",
              m_Platform.lastURL);
    // Saved at once: a store read from the file sees the flag.
    PlayerPrefsStore restarted(m_Folder / "PlayerPrefs");
    EXPECT_EQ(1, restarted.GetInt("kHasRatedApp", 0));
    SetStoreRatingSettings(StoreRatingSettings());
}

TEST_F(GamePluginTest, TweetSheetAnswersAsADeviceThatCannotTweet)
{
    FlagEntry* canTweet = reinterpret_cast<FlagEntry*>(LookupNativeEntryPoint("_CanTweet"));
    TextEntry* sendTweet = reinterpret_cast<TextEntry*>(LookupNativeEntryPoint("_SendTweet"));
    ASSERT_NE(nullptr, canTweet);
    ASSERT_NE(nullptr, sendTweet);
    EXPECT_EQ(0, canTweet());
    LogCapture log;
    sendTweet("my private words");
    sendTweet(nullptr);
    ASSERT_EQ(2u, log.Size());
    EXPECT_EQ(std::string::npos, log.Entries()[0].message.find("private"));
}

TEST_F(GamePluginTest, CheckpointsReachTheLog)
{
    TextEntry* checkpoint = reinterpret_cast<TextEntry*>(LookupNativeEntryPoint("_CheckpointReached"));
    ASSERT_NE(nullptr, checkpoint);
    LogCapture log;
    checkpoint("level 3");
    checkpoint(nullptr);
    EXPECT_TRUE(log.Contains("Checkpoint reached: level 3"));
    EXPECT_EQ(2u, log.Size());
}
