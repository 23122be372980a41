/*
 * Holds the mask of granted bits and takes one request at a time from asking to answer. A request
 * for missing bits stores its mode and an operation shared with the caller; GetDialogBehaviour
 * makes the dialog while that mode is set, and the reply merges the bits, removes the dialog and
 * finishes the operation. A requested mode of 0 stands for no open request.
 */
#include "Runtime/GameCode/UserAuthorizationManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

UserAuthorizationManager::UserAuthorizationManager()
    : m_AuthorizationMask(3), m_RequestedMode(0), m_PendingOperation(nullptr), m_DialogInstanceID(0)
{
}

UserAuthorizationManager::~UserAuthorizationManager()
{
    if (m_PendingOperation != nullptr)
        m_PendingOperation->Release();
}

void UserAuthorizationManager::Reset()
{
    if (m_PendingOperation != nullptr)
    {
        // Marked done before the release, which may drop the last reference; a caller still
        // holding one then sees it finished.
        m_PendingOperation->SetDone();
        m_PendingOperation->Release();
        m_PendingOperation = nullptr;
    }
    m_AuthorizationMask = 3;
    m_RequestedMode = 0;
    m_DialogInstanceID = 0;
}

UserAuthorizationOperation* UserAuthorizationManager::RequestUserAuthorization(int mode)
{
    if (m_PendingOperation != nullptr)
    {
        ErrorString("A RequestUserAuthorization is already pending.");
        return new UserAuthorizationOperation(true);
    }
    // Mode 0 passes this test with any mask, so a pending request has a nonzero mode.
    if (HasUserAuthorization(mode))
        return new UserAuthorizationOperation(true);
    m_RequestedMode = mode;
    m_PendingOperation = new UserAuthorizationOperation(false);
    m_PendingOperation->Retain(); // one reference for the caller, one kept here
    return m_PendingOperation;
}

void UserAuthorizationManager::ReplyToUserAuthorizationRequest(bool reply, bool /*remember*/)
{
    if (reply)
        m_AuthorizationMask |= m_RequestedMode;
    m_RequestedMode = 0;
    // The dialog is kept by ID and looked up when needed, so one that was destroyed elsewhere is
    // simply not found.
    if (Ordel::GameObject* dialog = dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(m_DialogInstanceID)))
        DestroyObjectHighLevel(dialog);
    m_DialogInstanceID = 0;
    if (m_PendingOperation != nullptr)
    {
        m_PendingOperation->SetDone();
        m_PendingOperation->Release();
        m_PendingOperation = nullptr;
    }
}

Ordel::Component* UserAuthorizationManager::GetDialogBehaviour()
{
    if (m_RequestedMode == 0)
        return nullptr;
    Ordel::GameObject* dialog = dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(m_DialogInstanceID));
    if (dialog == nullptr)
    {
        dialog = &CreateGameObject("UserAuthorizationDialog", false);
        dialog->SetHideFlags(kHideInHierarchy);
        // The dialog is a script; without the scripting bridge it has none.
        AddComponentByName(*dialog, "UserAuthorizationDialog");
        dialog->Activate();
        m_DialogInstanceID = dialog->GetInstanceID();
    }
    // Null when no script component could be added to the dialog.
    return dialog->QueryComponentImplementation(ClassID(MonoBehaviour));
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}
