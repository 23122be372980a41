#pragma once

// The game's social-network plug-in: a client of a graph service at a
// configurable address, reached by scripts through the "Facebook..." native
// entries (see RegisterMonoModules.cpp). Main thread only; every entry
// returns at once.
//
// - Login opens the service's authorisation page in the system browser with
//   a fresh random "state"; the service answers by opening "fb<application
//   id>://authorize#access_token=...&expires_in=...&state=..." which the shell
//   hands to SocialNetworkHandleOpenURL. An answer without the state of this
//   process's login in progress is ignored (another application cannot log
//   the player in to an account of its choosing).
// - The access token and its expiry (seconds since 1970, 0 = none) live in
//   a file readable only by the user (mode 0600, written to a temporary name
//   and renamed), never in the preferences and never in the log; graph
//   requests carry it as their "access_token" parameter (the engine's GET
//   requests send no extra headers), so the graph address should be https.
// - Graph requests ("me", "me/friends", a feed post) run as the engine's web
//   requests; their results are taken in when a polling entry (the getters)
//   or the player loop's frame step looks, and kept until replaced.
// - Dialogs (app requests, feed) open the service's dialog page in the
//   system browser with their parameters escaped.
// All messages go to standard output, as the plug-in always printed them.

#include <string>

struct SocialNetworkSettings
{
    std::string graphURL = "https://graph.invalid"; // no trailing '/'
    std::string dialogURL = "https://www.invalid/dialog";
    std::string applicationID = "0";
    std::string tokenFile; // empty: no session is kept
};
void SetSocialNetworkSettings(const SocialNetworkSettings& settings);
const SocialNetworkSettings& GetSocialNetworkSettings();

// The player's start-up: settings from "<data>/SocialNetwork.json" when it
// exists ({"graph": URL, "dialog": URL, "application": ID}, each optional),
// the session file "SocialNetworkSession" in the library folder.
void ConnectSocialNetwork(const std::string& dataFolder);

// An opened URL: true when it was the service's answer to a login (saved).
bool SocialNetworkHandleOpenURL(const std::string& url);
// The application became active: a login in progress is over.
void SocialNetworkApplicationDidBecomeActive();
// Takes in finished graph requests (the player loop's frame step calls it).
void SocialNetworkUpdate();

extern "C" {
void FacebookLogin();
int FacebookIsSessionValid();
int IsLoggingIn();
void FacebookLogout();
void FacebookRequestUserInfo();
void FacebookRequestFriendInfo();
char* FacebookGetFriendNameAt(int index);
char* FacebookGetFriendIDAt(int index);
int FacebookGetNumberOfFriends();
char* FacebookGetName();
char* FacebookGetUserID();
char* FacebookGetGender();
void FacebookPostMessage(const char* message);
void FacebookPostRequestTo(const char* recipient, const char* message);
void FacebookPostToFeed(const char* recipient, const char* name, const char* caption, const char* description,
                        const char* link, const char* pictureLink);
}
