/*
 * Checks the settings managers by changing them and reading the results back, through their
 * getters, through hooks that log their arguments, or through a serialized copy. The fixture gives
 * each test a fresh QualitySettings object as the global manager. It also empties the stored
 * preferences before and after, because the chosen quality level is kept there and would otherwise
 * reach the next test. The authorization manager is one static object, so its test resets it at
 * both ends.
 */
#include "Runtime/GameCode/Tests/GameCodeTestSupport.h"

#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/PlayerPrefs.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/GameCode/UserAuthorizationManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/Word.h"

#include <cstdio>
#include <unistd.h>

namespace
{
class SettingsTest : public GameCodeTest
{
protected:
    void SetUp() override
    {
        GameCodeTest::SetUp();
        // Cleared before the quality object is made, so no level stored by an earlier run can be
        // picked up.
        PlayerPrefs::DeleteAll();
        quality = static_cast<QualitySettings*>(Object::Produce(ClassID(QualitySettings)));
        // Reset supplies the default levels, six of them, that the tests address by index.
        quality->Reset();
        SetGlobalManager(ManagerContext::kQualitySettings, quality);
    }
    void TearDown() override
    {
        // An empty set of hooks takes out the logging functions a test may have installed; the
        // base class is torn down last.
        QualitySettings::SetHooks(QualitySettings::Hooks());
        PlayerPrefs::DeleteAll();
        GameCodeTest::TearDown();
    }

    QualitySettings* quality = nullptr;
};

TEST_F(SettingsTest, QualityLevelsAreClamped)
{
    const char* names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    ASSERT_EQ(6, quality->GetQualitySettingsCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(names[i], quality->GetQualityForIndex(i).name);

    struct Case { int input; int antiAliasing; int cascades; };
    // Values are rounded down to a supported step, not to the nearest one: anti-aliasing to 0, 2,
    // 4 or 8, the other two to 1, 2 or 4. So 3 becomes 2, 7 becomes 4, and 100 ends at the top
    // step, 8 and 4.
    const Case cases[] = {{-3, 0, 1}, {0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 2, 2}, {4, 4, 4}, {5, 4, 4}, {7, 4, 4},
                          {8, 8, 4}, {9, 8, 4}, {100, 8, 4}};
    for (const Case& c : cases)
    {
        QualitySettings::QualitySetting level;
        level.antiAliasing = c.input;
        level.shadowCascades = c.input;
        level.blendWeights = c.input;
        QualitySettings::ClampLevel(level);
        EXPECT_EQ(c.antiAliasing, level.antiAliasing) << c.input;
        EXPECT_EQ(c.cascades, level.shadowCascades) << c.input;
        EXPECT_EQ(c.cascades, level.blendWeights) << c.input;
    }
    // Each field set here lies outside its range on one side and must come back as the nearest
    // bound, for example shadows 5 as 2 and maximumLODLevel 8 as 7.
    QualitySettings::QualitySetting level;
    level.pixelLightCount = -2;
    level.shadows = 5;
    level.shadowResolution = -1;
    level.shadowProjection = 3;
    level.shadowDistance = -10.0f;
    level.textureQuality = 9;
    level.anisotropicTextures = -4;
    level.vSyncCount = 3;
    level.lodBias = -1.0f;
    level.maximumLODLevel = 8;
    QualitySettings::ClampLevel(level);
    EXPECT_EQ(0, level.pixelLightCount);
    EXPECT_EQ(2, level.shadows);
    EXPECT_EQ(0, level.shadowResolution);
    EXPECT_EQ(1, level.shadowProjection);
    EXPECT_EQ(0.0f, level.shadowDistance);
    EXPECT_EQ(3, level.textureQuality);
    EXPECT_EQ(0, level.anisotropicTextures);
    EXPECT_EQ(2, level.vSyncCount);
    EXPECT_EQ(0.0f, level.lodBias);
    EXPECT_EQ(7, level.maximumLODLevel);

    quality->GetQualitySettings().clear();
    // An emptied list is filled with the six defaults again, so that the current index has a level
    // to refer to.
    quality->CheckConsistency();
    EXPECT_EQ(6, quality->GetQualitySettingsCount());
}

struct Applied
{
    // The hooks are lambdas without captures, so they need a place reachable without an object.
    // The log outlives a test and has to be cleared before each check.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
};

TEST_F(SettingsTest, TheCurrentLevelIsAPreferenceAndApplyingReachesTheHooks)
{
    Applied::Log().clear();
    // Hooks that are not assigned below stay null.
    QualitySettings::Hooks hooks = {};
    hooks.setGlobalAnisotropicFiltering = [](int level) { Applied::Log().push_back(Format("aniso %d", level)); };
    hooks.setMasterTextureLimit = [](int limit, bool) { Applied::Log().push_back(Format("texture %d", limit)); };
    hooks.setLODSettings = [](float bias, int level) { Applied::Log().push_back(Format("lod %.1f %d", bias, level)); };
    hooks.rebuildDisplaySurface = [] { Applied::Log().push_back("rebuild"); };
    QualitySettings::SetHooks(hooks);

    quality->SetCurrentIndex(5, true); // Good -> Fantastic: anti-aliasing differs
    EXPECT_EQ(5, quality->GetCurrentIndex());
    EXPECT_EQ(5, PlayerPrefs::GetInt("OrdelGraphicsQuality", -1));
    // The order of the calls is checked too: the display surface is rebuilt after the other
    // settings have been handed out.
    EXPECT_EQ((std::vector<std::string>{"aniso 2", "texture 0", "lod 2.0 0", "rebuild"}), Applied::Log());
    Applied::Log().clear();
    quality->SetCurrentIndex(4, true); // same anti-aliasing and vsync
    EXPECT_EQ((std::vector<std::string>{"aniso 2", "texture 0", "lod 1.5 0"}), Applied::Log());
    // There are six levels, so 40 is brought down to index 5.
    quality->SetCurrentIndex(40, false);
    EXPECT_EQ(5, quality->GetCurrentIndex());

    // Loading takes the stored preference, clamped; the stripped maximum LOD
    // level raises the applied one while playing.
    PlayerPrefs::SetInt("OrdelGraphicsQuality", 1);
    quality->SetStrippedMaximumLODLevel(2);
    Applied::Log().clear();
    // The level moves from 5 to 1 here, yet the expected log holds no "rebuild": loading hands out
    // the settings without asking for a new surface.
    quality->PostLoad(kPostLoadFromFile);
    EXPECT_EQ(1, quality->GetCurrentIndex());
    EXPECT_EQ((std::vector<std::string>{"aniso 0", "texture 0", "lod 0.4 2"}), Applied::Log());
    PlayerPrefs::SetInt("OrdelGraphicsQuality", 77);
    quality->PostLoad(kPostLoadFromFile);
    EXPECT_EQ(5, quality->GetCurrentIndex());

    Applied::Log().clear();
    // 3 is rounded down to 2 as in ClampLevel. That differs from the level's value, so the surface
    // is rebuilt, and no other hook is called.
    quality->SetAntiAliasing(3);
    EXPECT_EQ(2, quality->GetCurrent().antiAliasing);
    EXPECT_EQ(std::vector<std::string>{"rebuild"}, Applied::Log());
    quality->SetBlendWeights(3);
    EXPECT_EQ(2, quality->GetCurrent().blendWeights);
}

TEST_F(SettingsTest, QualitySettingsSurviveASerializedCopy)
{
    QualitySettings* copy = static_cast<QualitySettings*>(Object::Produce(ClassID(QualitySettings)));
    // A value changed from the default shows that the copy received this object's data and not
    // merely the same defaults.
    quality->GetQualitySettings()[2].shadowDistance = 33.0f;
    quality->SetCurrentIndex(2, false);
    CopySerialized(*quality, *copy);
    EXPECT_EQ(2, copy->GetCurrentIndex());
    EXPECT_EQ(33.0f, copy->GetQualityForIndex(2).shadowDistance);
    EXPECT_EQ("Fantastic", copy->GetQualityForIndex(5).name);
    // The copy was never registered as a global manager, so the test has to destroy it itself.
    DestroySingleObject(copy);
}

TEST_F(SettingsTest, PlayerBuildAndTagSettings)
{
    PlayerSettings& player = GetPlayerSettings();
    player.allowedAutorotateToLandscapeLeft = false;
    EXPECT_TRUE(player.GetAutorotationAllowed(PlayerSettings::kPortrait));
    EXPECT_FALSE(player.GetAutorotationAllowed(PlayerSettings::kLandscapeLeft));
    {
        LogCapture log;
        // 4 and -1 lie just beyond the two ends of the range; each call answers false and logs one
        // error, hence the count of two.
        EXPECT_FALSE(player.GetAutorotationAllowed(4));
        EXPECT_FALSE(player.GetAutorotationAllowed(-1));
        EXPECT_EQ(2, int(log.Count(kError)));
        EXPECT_TRUE(log.Contains("orientation out of range"));
    }
    player.m_ActiveColorSpace = 1;
    // The stored colour space 1 is reported only when the argument is true; otherwise the answer
    // is 0.
    EXPECT_EQ(0, player.GetColorSpaceSetting(false));
    EXPECT_EQ(1, player.GetColorSpaceSetting(true));
    EXPECT_TRUE(player.GetAbsoluteURL().empty());

    BuildSettings& build = GetBuildSettings();
    EXPECT_EQ("1.6.0", build.GetVersion());
    EXPECT_EQ(VersionStringToNumber("1.6.0"), build.GetVersionNumber());
    // The first level's file is mainData and the numbering starts after it, so index 1 gives
    // level0. With two levels, index 2 is past the end and gives an empty name.
    build.levels = {"Assets/A.level", "B"};
    EXPECT_EQ("mainData", build.GetLevelFileName(0));
    EXPECT_EQ("level0", build.GetLevelFileName(1));
    EXPECT_EQ("", build.GetLevelFileName(2));
    EXPECT_EQ("", build.GetLevelName(-1));
    // The search ignores case, so "b" finds "B" at index 1.
    EXPECT_EQ(1, build.GetLevelIndexByName("b"));
    EXPECT_EQ(-1, build.GetLevelIndexByName("A.level"));

    TagManager& tags = GetTagManager();
    // User tags are numbered from 20000, apart from the built-in ones, so the first gets 20000 and
    // 20001 is still unknown.
    tags.GetUserTags().push_back("Enemy");
    EXPECT_EQ("Untagged", tags.TagToString(0));
    EXPECT_EQ("MainCamera", tags.TagToString(5));
    EXPECT_EQ(5, tags.StringToTag("MainCamera"));
    EXPECT_EQ(20000, tags.StringToTag("Enemy"));
    EXPECT_EQ("Enemy", tags.TagToString(20000));
    EXPECT_EQ("", tags.TagToString(20001));
    EXPECT_EQ(-1, tags.StringToTag("Nope"));
    EXPECT_EQ(2, tags.StringToLayer("Ignore Raycast"));
}

TEST_F(SettingsTest, OneAuthorizationRequestAtATime)
{
    UserAuthorizationManager& authorization = GetUserAuthorizationManager();
    authorization.Reset();
    // The default mask is 3, so both requested bits are already granted and nothing becomes
    // pending.
    UserAuthorizationOperation* granted = authorization.RequestUserAuthorization(3);
    EXPECT_TRUE(granted->IsDone());
    granted->Release();

    // Bit 4 is not in the mask, so this request has to wait for a reply.
    UserAuthorizationOperation* pending = authorization.RequestUserAuthorization(4);
    EXPECT_FALSE(pending->IsDone());
    {
        LogCapture log;
        UserAuthorizationOperation* second = authorization.RequestUserAuthorization(4);
        EXPECT_TRUE(log.Contains("A RequestUserAuthorization is already pending."));
        // Done here means only that there is nothing to wait for; the refused request grants no
        // bits.
        EXPECT_TRUE(second->IsDone());
        second->Release();
    }
    // Although the result is null, the call makes the dialog's game object, which the reply then
    // destroys.
    EXPECT_EQ(nullptr, authorization.GetDialogBehaviour()); // no dialog script in this player
    authorization.ReplyToUserAuthorizationRequest(true);
    EXPECT_TRUE(pending->IsDone());
    // The manager has given up its reference, so the one held by this test remains.
    EXPECT_EQ(1, pending->GetRetainCount());
    pending->Release();
    // The reply added the requested bit to the default ones: 3 | 4 is 7.
    EXPECT_TRUE(authorization.HasUserAuthorization(7));
    EXPECT_EQ(nullptr, authorization.GetDialogBehaviour());
    authorization.Reset();
}
TEST_F(SettingsTest, EveryManagerDescribesTheFieldsItStores)
{
    struct Case { int classID; const char* className; const char* field; };
    // The field names are those used in serialized data, which may contain spaces; a null name
    // skips the field check.
    const Case cases[] = {{ClassID(TimeManager), "TimeManager", "Fixed Timestep"},
                          {ClassID(InputManager), "InputManager", "m_Axes"},
                          {ClassID(TagManager), "TagManager", "tags"},
                          {ClassID(DelayedCallManager), "DelayedCallManager", nullptr},
                          {ClassID(BuildSettings), "BuildSettings", "m_Version"},
                          {ClassID(PlayerSettings), "PlayerSettings", "Override IPod Music"},
                          {ClassID(QualitySettings), "QualitySettings", "m_QualitySettings"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.className, Object::ClassIDToString(c.classID));
        EXPECT_TRUE(Object::IsDerivedFromClassID(c.classID, ClassID(GlobalGameManager))) << c.className;
        Object* manager = Object::Produce(c.classID);
        // Stops the test on null, since the object is dereferenced just below.
        ASSERT_NE(nullptr, manager) << c.className;
        TypeTree tree;
        GenerateTypeTree(*manager, tree);
        EXPECT_EQ(c.className, tree.m_Type);
        if (c.field != nullptr)
        {
            EXPECT_NE(nullptr, tree.FindDirectChild(c.field)) << c.className << " " << c.field;
        }
        DestroySingleObject(manager);
    }

    // The time manager's settings survive a copy; the fixed delta is clamped on reading.
    TimeManager* time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
    TimeManager* copy = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
    // None of the three values is a default, so a copy that missed a field would show.
    time->SetFixedDeltaTime(0.05f);
    time->SetMaximumDeltaTime(0.5f);
    time->SetTimeScale(2.0f);
    CopySerialized(*time, *copy);
    EXPECT_FLOAT_EQ(0.05f, copy->GetFixedDeltaTime());
    EXPECT_FLOAT_EQ(0.5f, copy->GetMaximumDeltaTime());
    EXPECT_FLOAT_EQ(2.0f, copy->GetTimeScale());
    DestroySingleObject(time);
    DestroySingleObject(copy);
}
} // namespace
