#pragma once

// The user-authorization state of the player: which capabilities (bit 1
// webcam, bit 2 microphone) the user granted, and the one request that may
// be pending while the authorization dialog is shown.

#include "Runtime/Misc/AsyncOperation.h"

namespace Ordel
{
class Component;
class GameObject;
}

// A user-authorization request as the scripts wait on it: done once the
// request was answered.
class UserAuthorizationOperation : public AsyncOperation
{
public:
    explicit UserAuthorizationOperation(bool done) : m_Done(done) {}
    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0F : 0.0F; }
    void SetDone() { m_Done = true; }

private:
    bool m_Done;
};

class UserAuthorizationManager
{
public:
    UserAuthorizationManager();
    ~UserAuthorizationManager();

    // Granted mask 3, no request, no dialog.
    void Reset();

    // Returns an operation the caller owns one reference of. A request while
    // another is pending reports "A RequestUserAuthorization is already
    // pending." and returns an operation that is already done, as does a
    // request whose every bit is granted.
    UserAuthorizationOperation* RequestUserAuthorization(int mode);
    // Answers the pending request: reply true grants its bits; the dialog goes
    // away and the pending operation is done and released. (remember is not used.)
    void ReplyToUserAuthorizationRequest(bool reply, bool remember = false);
    bool HasUserAuthorization(int mode) const { return (m_AuthorizationMask & mode) == mode; }

    // While a request is pending: the dialog's script behaviour, on a game
    // object "UserAuthorizationDialog" (hide flags 1) made on first use; null otherwise.
    Ordel::Component* GetDialogBehaviour();

    int GetAuthorizationMask() const { return m_AuthorizationMask; }
    int GetRequestedMode() const { return m_RequestedMode; }

private:
    int m_AuthorizationMask;
    int m_RequestedMode;
    UserAuthorizationOperation* m_PendingOperation;
    int m_DialogInstanceID;  // the dialog game object, 0 when none
};

UserAuthorizationManager& GetUserAuthorizationManager();
