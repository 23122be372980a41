#pragma once

// The player's world for a walkthrough: the loaded scene's objects found by
// name or path, the cameras that show them, the scripts' (and the engine
// components') fields and properties read by reflection on their managed
// objects, and touches and accelerometer samples fed into the shell's input
// the way the input timeline feeds them. Main thread only.

#include "Classes/WalkthroughRunner.h"

#include <string>

class AppController;
namespace Ordel
{
class GameObject;
}

// The scene's game object (active or not) that a walkthrough name stands
// for: "Lever" is any object so named, "Room/Lever" one named Lever under
// one named Room, "/Room/Lever" with Room at the root; "Caption[2]" is the
// second of the same-named siblings. Null, with the problem, when the name
// matches no object, or several.
Ordel::GameObject* FindWalkthroughObject(const std::string& name, std::string& problem);

class PlayerWalkthroughWorld : public WalkthroughWorld
{
public:
    explicit PlayerWalkthroughWorld(AppController& app)
        : m_App(app)
    {
    }

    bool TouchPoint(const WalkthroughObject& object, const Vector3f& offset, float& x, float& y,
                    std::string& problem) override;
    int ActiveState(const std::string& object, std::string& problem) override;
    FieldRead ReadField(const std::string& object, const std::string& component, const std::string& field,
                        WalkthroughValue& value, std::string& problem) override;
    bool Touchable(const WalkthroughObject& object, std::string& problem) override;
    bool HitAlone(const WalkthroughObject& object, float x, float y, std::string& problem) override;
    bool DrawnSize(const WalkthroughObject& object, float& width, float& height, std::string& problem) override;
    bool DrawnPicture(const WalkthroughObject& object, Picture& picture, std::string& problem) override;
    bool TextsTallEnough(float least, std::string& problem) override;
    bool ReadSaves(WalkthroughSaves& saves, std::string& problem) override;
    void Touch(const char* kind, int finger, float x, float y) override;
    void GestureTouch(const TimelineEvent& touch) override;
    void Back(bool down) override;
    void Accelerate(float x, float y, float z) override;
    bool ListsScene() const override { return true; }
    bool ListScene(WalkthroughSceneListing& listing, std::string& problem) override;

private:
    AppController& m_App;
};
