#pragma once

// Components added by scripts: GameObject.AddComponent by class name and by
// type. A failed addition is reported as a log message with the game object
// as context, and gives null.

#include "Runtime/Mono/MonoIncludes.h"

#include <string>

namespace Ordel
{
class GameObject;
}

// An engine class name ("OrdelEngine." allowed before it) or a script class name.
MonoObject* AddComponentFromScriptingByName(Ordel::GameObject& gameObject, std::string name);
// An engine component class or a script class (a script asset is made for
// a class that has none yet).
MonoObject* AddComponentFromScriptingByType(Ordel::GameObject& gameObject, MonoClass* klass);
