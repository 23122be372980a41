#pragma once

// Native twins of managed records the engine API's calls take or fill, with
// the managed layout (the managed structs are sequential).

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/MonoIncludes.h"

// OrdelEngine.Touch: 32 bytes, the host's touch copied as it is.
struct ScriptingTouch
{
    int touchId;
    Vector2f position;
    Vector2f positionDelta;
    float deltaTime;
    int tapCount;
    int phase;
};
static_assert(sizeof(ScriptingTouch) == 32, "the managed Touch record is 32 bytes");

// OrdelEngine.CombineInstance: mesh reference, sub-mesh index, transform.
struct ScriptingCombineInstance
{
    MonoObject* mesh;
    int subMeshIndex;
    Matrix4x4f transform;
};

// The argument record of the TouchScreenKeyboard constructor.
struct ScriptingKeyboardArguments
{
    MonoString* text;
    MonoString* placeholder;
    int keyboardType;
    int autocorrection;
    int multiline;
    int secure;
    int alert;
};

// The argument record of Graphics.DrawTexture, field for field.
struct ScriptingDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int leftBorder, rightBorder, topBorder, bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};
