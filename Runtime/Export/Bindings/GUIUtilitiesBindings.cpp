// Internal calls of GUIClip, GUISettings, GUIStyle, GUIUtility and IDList:
// the managed immediate-mode GUI reaching the native clip stack, style
// records, event router state, skin table and control-ID lists.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GUI/GUIScripting.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"

#include <cstring>

namespace
{
// A view of a managed string's characters (null gives the empty text).
UTF16String TextView(MonoString* text)
{
    // A null MonoString has no characters to point at, so it is caught before the Mono accessors
    // are called.
    if (text == NULL)
        return UTF16String();
    // The length counts UTF-16 units, not visible characters: a symbol outside the basic plane,
    // such as an emoji, counts as two. Cursor and selection indices that go with the text should
    // be read with that in mind.
    return UTF16String(reinterpret_cast<const uint16_t*>(mono_string_chars(text)), mono_string_length(text));
}

GUIStyle& Style(void* nativeStyle)
{
    // An unchecked cast. The address must be one that Init stored in a managed style and Cleanup
    // has not yet deleted; null is not caught here.
    return *static_cast<GUIStyle*>(nativeStyle);
}

// The clip operations work on a copy of the event's record and write the
// changes back.
template<class Operation>
void ExchangeEvent(MonoObject* event, Operation operation)
{
    // The native clip code works on InputEventRecord and not on the managed event, hence the round
    // trip. Push, Pop, Begin and SetMatrix all come through here.
    InputEventRecord record;
    ScriptingEventToRecord(event, record);
    operation(record);
    // Runs after the operation has returned, so the script sees the changed event only once the
    // clip state is up to date. Leaving this out would move the clip state on while the managed
    // event kept its old values.
    RecordToScriptingEvent(record, event);
}

// Used both for the search and for the load, so the two cannot drift apart.
const char* const kBuiltinSkinName = "GameSkin/GameSkin.guiskin";
// Holds instance IDs, not pointers, so a skin that has been destroyed shows up as an ID that no
// longer resolves. 0 stands for no skin. Only slot 0 is ever filled in this file; slots 1 and 2
// keep their 0.
int gSkinTable[3] = {0, 0, 0};

bool HasBuiltinResource(int classID, const char* name)
{
    // Class and name must both match, since a resource of another class may carry the same name.
    // The scan is linear, which is tolerable because it runs only while the skin in slot 0 does
    // not resolve.
    for (const BuiltinResourceManager::Resource& resource : GetBuiltinResourceManager().GetResources())
        if (resource.classID == classID && resource.name == name)
            return true;
    return false;
}

// The built-in skin object: the resource when the built-in resources hold
// one, else an empty skin made here, which the managed GUI fills with its
// built-in styles.
int LoadBuiltinSkin()
{
    // The list is asked first, so GetResource is called only for a name known to be there. If it
    // still returns NULL, control falls through to the skin made below.
    if (HasBuiltinResource(ClassID(MonoBehaviour), kBuiltinSkinName))
        if (Object* skin = GetBuiltinResourceManager().GetResource(ClassID(MonoBehaviour), kBuiltinSkinName))
            return skin->GetInstanceID();
    // Each step runs only if the one before gave a result, so a missing manager, class or script
    // all end in the single test below.
    MonoManager* manager = MonoManagerInstance();
    MonoClass* skinClass = manager != NULL ? manager->GetEngineClass("GUISkin", true) : NULL;
    MonoScript* script = skinClass != NULL ? CreateMonoScriptForClass(skinClass) : NULL;
    // The caller stores this 0 in the table, where it counts as no skin, so the next request tries
    // again.
    if (script == NULL)
        return 0;
    // The object gets its instance ID first, because that ID is what the table will keep.
    MonoBehaviour* skin = AllocateRuntimeInstanceID(NewObject<MonoBehaviour>());
    skin->SetHideFlags(kHideAndDontSave);
    // The script is attached before FinishNativeObjectCreation, so the finishing step meets a
    // behaviour that already knows its class. Keep this order when adding further setup.
    skin->SetScript(PPtr<MonoScript>(script));
    FinishNativeObjectCreation(*skin);
    skin->SetName("Built-in GUI skin");
    return skin->GetInstanceID();
}
} // namespace

// ---------------------------------------------------------------------------
// GUIClip

void OrdelEngine_GUIClip_INTERNAL_CALL_Push(MonoObject* event, int type, const Rectf* screenRect, const Vector2f* scrollOffset,
                                            const Vector2f* renderOffset, MonoBoolean resetOffset)
{
    // The lambda captures by reference, which is sound because ExchangeEvent runs it before
    // returning; the rectangle and offsets are still the caller's. Push gets the record, so the
    // event a script holds can differ after the call.
    ExchangeEvent(event, [&](InputEventRecord& record) {
        GetGUIClipState().Push(record, type, *screenRect, *scrollOffset, *renderOffset, resetOffset != 0);
    });
}

void OrdelEngine_GUIClip_Pop(MonoObject* event, int type)
{
    ExchangeEvent(event, [&](InputEventRecord& record) { GetGUIClipState().Pop(record, type); });
}

void OrdelEngine_GUIClip_Begin(MonoObject* event, int type)
{
    // Takes the event because Begin may change it, while End takes only the type and leaves the
    // managed event alone.
    ExchangeEvent(event, [&](InputEventRecord& record) { GetGUIClipState().Begin(record, type); });
}

void OrdelEngine_GUIClip_End(int type)
{
    GetGUIClipState().End(type);
}

void OrdelEngine_GUIClip_EndThroughException()
{
    // A separate way out of the clip state, with neither event nor type. The managed side calls it
    // in place of End when it has no regular end to report.
    GetGUIClipState().EndThroughException();
}

void OrdelEngine_GUIClip_INTERNAL_CALL_SetMatrix(MonoObject* event, int type, const Matrix4x4f* matrix)
{
    // Goes through the event exchange, unlike GetMatrix, since setting the matrix is also given
    // the event record to adjust.
    ExchangeEvent(event, [&](InputEventRecord& record) { GetGUIClipState().SetMatrix(record, type, *matrix); });
}

void OrdelEngine_GUIClip_GetMatrix(Matrix4x4f* matrix)
{
    *matrix = GetGUIClipState().GetMatrix();
}

void OrdelEngine_GUIClip_INTERNAL_get_visibleRect(Rectf* rect)
{
    *rect = GetGUIClipState().GetVisibleRect();
}

void OrdelEngine_GUIClip_INTERNAL_GetAbsoluteMousePosition(Vector2f* position)
{
    *position = GetGUIClipState().GetAbsoluteMousePosition();
}

// Input and output share one pointer: the point is read, converted and written back over itself. A
// caller that still needs the old value must copy it first.
void OrdelEngine_GUIClip_INTERNAL_CALL_Clip_Vector2_icall(Vector2f* point)
{
    *point = GetGUIClipState().Clip(*point);
}

void OrdelEngine_GUIClip_INTERNAL_CALL_Unclip_Vector2_icall(Vector2f* point)
{
    *point = GetGUIClipState().Unclip(*point);
}

// Picks the Rectf overload of Unclip by the argument's type. The table has Clip for points only.
void OrdelEngine_GUIClip_INTERNAL_CALL_Unclip_Rect_icall(Rectf* rect)
{
    *rect = GetGUIClipState().Unclip(*rect);
}

MonoBoolean OrdelEngine_GUIClip_get_enabled()
{
    return GetGUIClipState().GetEnabled();
}

// ---------------------------------------------------------------------------
// GUISettings

float OrdelEngine_GUISettings_Internal_GetCursorFlashSpeed()
{
    // A constant, independent of the flash offset, which the event router supplies through
    // GUIStyle.
    return 2.0f;
}

// ---------------------------------------------------------------------------
// GUIStyle (the native record's address is the managed style's first field)

void OrdelEngine_GUIStyle_Init(MonoObject* self)
{
    // The record belongs to the managed style from here on, and Cleanup is the call that deletes
    // it. Each Init therefore needs one Cleanup.
    GUIStyle* style = new GUIStyle();
    const int offset = GetFirstInstanceFieldOffset(mono_object_get_class(self));
    // The pointer itself is copied into the object, not the record. With an offset of 16 in a
    // 64-bit process it fills bytes 16 to 23. The managed class must keep this pointer as its
    // first instance field, or another field would be overwritten.
    std::memcpy(reinterpret_cast<char*>(self) + offset, &style, sizeof(style));
}

void OrdelEngine_GUIStyle_Cleanup(MonoObject* self)
{
    // The offset is worked out in the same way as in Init, so both calls meet at the same field.
    const int offset = GetFirstInstanceFieldOffset(mono_object_get_class(self));
    GUIStyle* style;
    std::memcpy(&style, reinterpret_cast<char*>(self) + offset, sizeof(style));
    // A field that is still null does no harm, as delete on a null pointer does nothing.
    delete style;
}

void OrdelEngine_GUIStyle_Internal_ApplyToCache(void* nativeStyle, const GUIStyle* record)
{
    // The whole native record is overwritten byte for byte, so the managed record must have
    // exactly the layout and size of GUIStyle. A field added to one side has to be added at the
    // same place on the other. A null target is skipped, in contrast to the calls that go through
    // Style.
    if (nativeStyle != NULL)
        std::memcpy(nativeStyle, record, sizeof(GUIStyle));
}

float OrdelEngine_GUIStyle_Internal_GetLineHeight(void* nativeStyle)
{
    return Style(nativeStyle).GetLineHeight();
}

namespace
{
// Filled by the managed side and passed by address, so the fields must stay in step with the
// managed declaration in order and type.
struct DrawArguments
{
    // The address of the native GUIStyle, which Style turns back into a reference.
    void* target;
    Rectf position;
};

// Starts with the same two fields as DrawArguments and adds the selection. It is a separate
// record, so a change to one does not carry over to the other.
struct DrawWithTextSelectionArguments
{
    void* target;
    Rectf position;
    int firstPos;
    int lastPos;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
};
}

void OrdelEngine_GUIStyle_Internal_Draw(const DrawArguments* arguments, MonoString* text, MonoObject* image, MonoBoolean isHover,
                                        MonoBoolean isActive, MonoBoolean on, MonoBoolean hasKeyboardFocus)
{
    // A null text draws as the empty string, and the image is resolved here so that the style
    // receives a native texture or NULL. The four flags become real bools on the way.
    Style(arguments->target).Draw(arguments->position, TextView(text), ScriptingObjectToObject<Texture>(image), isHover != 0,
                                  isActive != 0, on != 0, hasKeyboardFocus != 0);
}

void OrdelEngine_GUIStyle_Internal_DrawWithTextSelection(const DrawWithTextSelectionArguments* arguments, MonoString* text,
                                                         MonoObject* image, MonoBoolean isHover, MonoBoolean isActive,
                                                         MonoBoolean on, MonoBoolean hasKeyboardFocus,
                                                         MonoBoolean drawSelectionAsComposition)
{
    // The positions and colours come from the record, yet are passed last, after the flags, which
    // follow the parameter order of the native method and not that of the struct.
    Style(arguments->target)
        .DrawWithTextSelection(arguments->position, TextView(text), ScriptingObjectToObject<Texture>(image), isHover != 0,
                               isActive != 0, on != 0, hasKeyboardFocus != 0, drawSelectionAsComposition != 0,
                               arguments->firstPos, arguments->lastPos, arguments->cursorColor, arguments->selectionColor);
}

void OrdelEngine_GUIStyle_INTERNAL_CALL_Internal_DrawCursor(void* nativeStyle, const Rectf* position, MonoString* text,
                                                            MonoObject* image, int character, const ColorRGBAf* color)
{
    // The cursor calls need text and image as well as the position, because where a character sits
    // depends on the laid-out content.
    Style(nativeStyle).DrawCursor(*position, TextView(text), ScriptingObjectToObject<Texture>(image), character, *color);
}

// Turns a string index into a point; GetCursorStringIndex goes the other way, from a point to an
// index. Both must be given the same rectangle, text and image for the answers to fit together.
void OrdelEngine_GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* nativeStyle, const Rectf* position, MonoString* text,
                                                                        MonoObject* image, int index, Vector2f* result)
{
    *result = Style(nativeStyle).GetCursorPixelPosition(*position, TextView(text), ScriptingObjectToObject<Texture>(image), index);
}

int OrdelEngine_GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(void* nativeStyle, const Rectf* position, MonoString* text,
                                                                     MonoObject* image, const Vector2f* point)
{
    return Style(nativeStyle).GetCursorStringIndex(*position, TextView(text), ScriptingObjectToObject<Texture>(image), *point);
}

void OrdelEngine_GUIStyle_Internal_CalcSize(void* nativeStyle, MonoString* text, MonoObject* image, Vector2f* size)
{
    *size = Style(nativeStyle).CalcSize(TextView(text), ScriptingObjectToObject<Texture>(image));
}

float OrdelEngine_GUIStyle_Internal_CalcHeight(void* nativeStyle, MonoString* text, MonoObject* image, float width)
{
    // The width is an input here: the height is asked for at that width, while CalcSize works from
    // the content alone.
    return Style(nativeStyle).CalcHeight(TextView(text), ScriptingObjectToObject<Texture>(image), width);
}

void OrdelEngine_GUIStyle_Internal_CalcMinMaxWidth(void* nativeStyle, MonoString* text, MonoObject* image, float* minWidth,
                                                   float* maxWidth)
{
    // Both results are passed on as references, so both pointers must be valid even if the caller
    // wants only one of them.
    Style(nativeStyle).CalcMinMaxWidth(TextView(text), ScriptingObjectToObject<Texture>(image), *minWidth, *maxWidth);
}

void OrdelEngine_GUIStyle_SetDefaultFont(MonoObject* font)
{
    // Sets one font for the whole GUI, not for a single style, which is why no style is passed.
    SetDefaultGUIFont(ScriptingObjectToObject<Font>(font));
}

float OrdelEngine_GUIStyle_Internal_GetCursorFlashOffset()
{
    return GUIEventRouterInstance().GetCursorFlashOffset();
}

MonoBoolean OrdelEngine_GUIStyle_Internal_AnyTouchesOnScreen()
{
    return GUIEventRouterInstance().AnyTouchesOnScreen();
}

// ---------------------------------------------------------------------------
// GUIUtility

void OrdelEngine_GUIUtility_set_textFieldInput(MonoBoolean value)
{
    // Without an input manager the value is dropped silently. After such a call the getter still
    // answers false.
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(value != 0);
}

MonoBoolean OrdelEngine_GUIUtility_get_textFieldInput()
{
    InputManager* input = GetInputManagerPtr();
    // The NULL test comes first, and the short circuit keeps the manager from being read when
    // there is none.
    return input != NULL && input->GetTextFieldInput();
}

void OrdelEngine_GUIUtility_SetKeyboardScriptInstanceID(int instanceID)
{
    // This and the following focus, mouse and direction calls all read or write the one event
    // router. The order in which scripts call them matters, since a later call sees what an
    // earlier one left.
    GUIEventRouterInstance().SetKeyboardScriptInstanceID(instanceID);
}

MonoBoolean OrdelEngine_GUIUtility_CurrentScriptHasKeyboardFocus()
{
    return GUIEventRouterInstance().CurrentScriptHasKeyboardFocus();
}

void OrdelEngine_GUIUtility_SetMouseUsed(MonoBoolean used)
{
    GUIEventRouterInstance().SetMouseUsed(used != 0);
}

MonoBoolean OrdelEngine_GUIUtility_GetMouseUsed()
{
    return GUIEventRouterInstance().GetMouseUsed();
}

int OrdelEngine_GUIUtility_GetKeyboardDirection()
{
    return GUIEventRouterInstance().GetKeyboardDirection();
}

void OrdelEngine_GUIUtility_SetKeyboardDirection(int direction)
{
    GUIEventRouterInstance().SetKeyboardDirection(direction);
}

void OrdelEngine_GUIUtility_SetHasKeyboardControl(MonoBoolean value)
{
    GUIEventRouterInstance().SetHasKeyboardControl(value != 0);
}

void OrdelEngine_GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean value)
{
    GUIEventRouterInstance().SetDidGUIWindowsEatLastEvent(value != 0);
}

MonoObject* OrdelEngine_GUIUtility_GetInGameWindowsIDList()
{
    // Returns a managed object, whereas the IDList calls below take the address of a native list.
    return GetWindowsIDListTwin();
}

void OrdelEngine_GUIUtility_set_systemCopyBuffer(MonoString* value)
{
    // Null is stored as an empty string, so a script can empty the copy buffer with either.
    SetSystemCopyBuffer(value != NULL ? ScriptingStringToString(value) : std::string());
}

MonoString* OrdelEngine_GUIUtility_get_systemCopyBuffer()
{
    return CreateScriptingStringFromStd(GetSystemCopyBuffer());
}

MonoObject* OrdelEngine_GUIUtility_Internal_LoadSkin(int skinNumber, MonoReflectionType*)
{
    // The bounds match the three slots of gSkinTable; anything else would index outside it. The
    // type argument has no name because it is not used.
    if (skinNumber < 0 || skinNumber > 2)
        return NULL;
    // Tests whether the stored ID still resolves, not whether it is 0, so a skin destroyed in the
    // meantime is made again. On the first call slot 0 holds 0, nothing resolves and
    // LoadBuiltinSkin runs; later calls find the stored ID and skip it.
    if (skinNumber == 0 && PPtrResolve(gSkinTable[0]) == NULL)
        gSkinTable[0] = LoadBuiltinSkin();
    // Slots 1 and 2 go straight to this line, with no attempt to load anything for them.
    return ObjectToScriptingObject(PPtrResolve(gSkinTable[skinNumber]));
}

// Empty on purpose as far as callers can see: the managed call binds through kGUIUtilityCalls and
// returns at once.
void OrdelEngine_GUIUtility_Internal_ExitGUI()
{
}

void OrdelEngine_GUIUtility_UpdateUndoName()
{
}

// ---------------------------------------------------------------------------
// IDList (the managed list passes its native list's address)

void OrdelEngine_IDList_ResetIdx(IDList* list)
{
    // The address comes from a managed list, and null is taken to mean that the behaviour owning
    // it is gone. The raise must not return, since the next line uses the list.
    if (list == NULL)
        RaiseNullExceptionFormatted("ResetIDx accessing GUI state from destroyed monobehaviour");
    list->ResetIdx();
}

int OrdelEngine_IDList_CalculateNextFromHintList(IDList* list, int hint)
{
    // Tests for itself and does not rely on ResetIdx having run, because a script can reach any of
    // the three calls first. The message names the call that failed.
    if (list == NULL)
        RaiseNullExceptionFormatted("CalculateNextFromHintList accessing GUI state from destroyed monobehaviour");
    return list->CalculateNextFromHintList(hint);
}

void OrdelEngine_IDList_Internal_SkipToControlID(IDList* list, int controlID)
{
    if (list == NULL)
        RaiseNullExceptionFormatted("SkipToControlID accessing GUI state from destroyed monobehaviour");
    list->SkipToControlID(controlID);
}

namespace
{
// Names must match the managed declarations exactly, including the INTERNAL_CALL_ prefix and
// _icall suffix where present.
const ScriptingInternalCall kGUIClipCalls[] = {
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_CALL_Push),
    ORDEL_EXPORT_CALL(GUIClip, Pop),
    ORDEL_EXPORT_CALL(GUIClip, Begin),
    ORDEL_EXPORT_CALL(GUIClip, End),
    ORDEL_EXPORT_CALL(GUIClip, EndThroughException),
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_CALL_SetMatrix),
    ORDEL_EXPORT_CALL(GUIClip, GetMatrix),
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_get_visibleRect),
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_GetAbsoluteMousePosition),
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_CALL_Clip_Vector2_icall),
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_CALL_Unclip_Vector2_icall),
    ORDEL_EXPORT_CALL(GUIClip, INTERNAL_CALL_Unclip_Rect_icall),
    ORDEL_EXPORT_CALL(GUIClip, get_enabled),
};
const ScriptingInternalCall kGUISettingsCalls[] = {
    ORDEL_EXPORT_CALL(GUISettings, Internal_GetCursorFlashSpeed),
};
// Mixes calls that take the managed style itself, such as Init and Cleanup, with calls that take
// the native address Init stored. The table does not show the difference, so check the parameter
// when adding one.
const ScriptingInternalCall kGUIStyleCalls[] = {
    ORDEL_EXPORT_CALL(GUIStyle, Init),
    ORDEL_EXPORT_CALL(GUIStyle, Cleanup),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_ApplyToCache),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_GetLineHeight),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_Draw),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_DrawWithTextSelection),
    ORDEL_EXPORT_CALL(GUIStyle, INTERNAL_CALL_Internal_DrawCursor),
    ORDEL_EXPORT_CALL(GUIStyle, INTERNAL_CALL_Internal_GetCursorPixelPosition),
    ORDEL_EXPORT_CALL(GUIStyle, INTERNAL_CALL_Internal_GetCursorStringIndex),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_CalcSize),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_CalcHeight),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_CalcMinMaxWidth),
    ORDEL_EXPORT_CALL(GUIStyle, SetDefaultFont),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_GetCursorFlashOffset),
    ORDEL_EXPORT_CALL(GUIStyle, Internal_AnyTouchesOnScreen),
};
const ScriptingInternalCall kGUIUtilityCalls[] = {
    ORDEL_EXPORT_CALL(GUIUtility, set_textFieldInput),
    ORDEL_EXPORT_CALL(GUIUtility, get_textFieldInput),
    ORDEL_EXPORT_CALL(GUIUtility, SetKeyboardScriptInstanceID),
    ORDEL_EXPORT_CALL(GUIUtility, CurrentScriptHasKeyboardFocus),
    ORDEL_EXPORT_CALL(GUIUtility, SetMouseUsed),
    ORDEL_EXPORT_CALL(GUIUtility, GetMouseUsed),
    ORDEL_EXPORT_CALL(GUIUtility, GetKeyboardDirection),
    ORDEL_EXPORT_CALL(GUIUtility, SetKeyboardDirection),
    ORDEL_EXPORT_CALL(GUIUtility, SetHasKeyboardControl),
    ORDEL_EXPORT_CALL(GUIUtility, SetDidGUIWindowsEatLastEvent),
    ORDEL_EXPORT_CALL(GUIUtility, GetInGameWindowsIDList),
    ORDEL_EXPORT_CALL(GUIUtility, set_systemCopyBuffer),
    ORDEL_EXPORT_CALL(GUIUtility, get_systemCopyBuffer),
    ORDEL_EXPORT_CALL(GUIUtility, Internal_LoadSkin),
    ORDEL_EXPORT_CALL(GUIUtility, Internal_ExitGUI),
    ORDEL_EXPORT_CALL(GUIUtility, UpdateUndoName),
};
// These functions take a native IDList pointer as their first argument, not a managed receiver.
const ScriptingInternalCall kIDListCalls[] = {
    ORDEL_EXPORT_CALL(IDList, ResetIdx),
    ORDEL_EXPORT_CALL(IDList, CalculateNextFromHintList),
    ORDEL_EXPORT_CALL(IDList, Internal_SkipToControlID),
};
}

void AppendGUIUtilitiesCalls(ExportCallTableList& tables)
{
    // One entry per managed class. The tables are copied into the list by push_back, but the call
    // arrays they describe are static and live as long as the program.
    tables.push_back(ORDEL_EXPORT_TABLE(kGUIClipCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGUISettingsCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGUIStyleCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGUIUtilityCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kIDListCalls));
}
