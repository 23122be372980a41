#pragma once

// What a walkthrough's checkpoint keeps of the scene, so that the run that
// resumes from it can hold the level it restored against the one that was
// played: each object by its path, whether it is active, whether its
// renderer shows, whether its collider is on and where it is (its world
// bounds), and what the game's managers hold of it (the words the game
// gives: the savables its save manager registered, the current view, the
// hint registry's list). A listing is a text file, one object a line.

#include <string>
#include <vector>

struct WalkthroughSceneEntry
{
    std::string path;  // unique in a listing: same-named siblings carry [N]
    bool active = false;
    int shown = -1;    // the renderer: -1 none, 0 off, 1 on
    int collider = -1; // -1 none, 0 off, 1 on
    float centre[3] = {0, 0, 0};
    float extents[3] = {0, 0, 0}; // the collider's world bounds, while it is on
    std::string registered;       // the game's words; empty for none
};

typedef std::vector<WalkthroughSceneEntry> WalkthroughSceneListing;

std::string WriteSceneListing(const WalkthroughSceneListing& listing);
// False, with the line that cannot be read, for a text that is no listing.
bool ReadSceneListing(const std::string& text, WalkthroughSceneListing& listing, std::string& error);

// The game's words for where the player stands, which a restored level
// does not keep (it starts at its home view): the view current, and the
// views it links to (their colliders live while it is). Runs that stand in
// different views are compared without them.
extern const char kSceneCurrentView[];
extern const char kSceneViewLink[];
// What shows for a moment (a notice, a caption, the fader): it and what is
// under it are not compared.
extern const char kScenePassing[];
// What is still turning (a knob let go, coasting): its collider is compared
// by whether it is on, not by where it is.
extern const char kSceneTurning[];

// What the restored scene has otherwise than the played one, a line each
// naming the object; empty when they are equal. Bounds are equal within
// kSceneBoundsSlack world units (a pose restored is sampled, not played).
const float kSceneBoundsSlack = 0.005f;
std::vector<std::string> CompareSceneListings(const WalkthroughSceneListing& played,
                                              const WalkthroughSceneListing& restored);

// The listing's file for a checkpoint, in the walkthrough's pictures'
// folder, which both runs of a restored walkthrough share.
std::string SceneListingPath(const std::string& folder, const std::string& checkpoint);
// Where a resumed run that found another scene writes the one it found.
std::string RestoredSceneListingPath(const std::string& folder, const std::string& checkpoint);
