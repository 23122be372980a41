// Internal calls of GUI (materials, clip texture, depth, enabled flag,
// colours), of Graphics.DrawTexture and of the GUI elements GUIText and
// GUITexture.

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/Bindings/ScriptingReceiver.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Shaders/Material.h"

// ---------------------------------------------------------------------------
// GUI

MonoObject* OrdelEngine_GUI_get_blendMaterial()
{
    // The native side holds the material; the script gets the managed object that stands for it.
    return ObjectToScriptingObject(GetGUIBlendMaterial());
}

MonoObject* OrdelEngine_GUI_get_blitMaterial()
{
    return ObjectToScriptingObject(GetGUIBlitMaterial());
}

void OrdelEngine_GUI_InitializeGUIClipTexture()
{
    InitializeGUIClipTexture();
}

int OrdelEngine_GUI_get_depth()
{
    // Depth lives in the event router, the same instance the GUIUtility calls use for keyboard and
    // mouse state. It is global, not kept per script.
    return GUIEventRouterInstance().GetDepth();
}

void OrdelEngine_GUI_set_depth(int depth)
{
    GUIEventRouterInstance().SetDepth(depth);
}

void OrdelEngine_GUI_Internal_SetEnabled(MonoBoolean enabled)
{
    // Writes the global GUI flag. The enabled query of GUIClip asks the clip state, not this
    // function's counterpart, so the two calls go to different places.
    SetGUIEnabled(enabled != 0);
}

void OrdelEngine_GUI_INTERNAL_CALL_Internal_UpdateColors(const ColorRGBAf* first, const ColorRGBAf* second, const ColorRGBAf* third)
{
    // The three colours are set together in one call and keep the order in which the managed side
    // passes them.
    SetGUIColors(*first, *second, *third);
}

MonoBoolean OrdelEngine_GUI_get_usePageScrollbars()
{
    // A fixed answer: no setting or platform state is consulted.
    return true;
}

// Does nothing, but is listed in kGUICalls so that the managed declaration has a function to bind
// to.
void OrdelEngine_GUI_InternalRepaintEditorWindow()
{
}

// ---------------------------------------------------------------------------
// Graphics.DrawTexture

namespace
{
// The managed argument record, field for field.
struct InternalDrawTextureArguments
{
    // The managed caller fills this record and passes its address, so order, types and sizes must
    // match on both sides. The compiler cannot check that: swapping two of the border ints would
    // still build, yet exchange those borders on screen.
    Rectf screenRect;
    // A managed reference, not a native texture. It has to be resolved before native code can use
    // it, and the same holds for material.
    MonoObject* texture;
    Rectf sourceRect;
    int leftBorder, rightBorder, topBorder, bottomBorder;
    // This is the 32-bit colour type, whereas the colours of GUITexture and Internal_UpdateColors
    // are ColorRGBAf. The two are not interchangeable in this record.
    ColorRGBA32 color;
    MonoObject* material;
};
}

void OrdelEngine_Graphics_DrawTexture(const InternalDrawTextureArguments* arguments)
{
    // Both references are resolved in the argument list, and a NULL result is passed on, not
    // refused here. The record itself is read without a test, so arguments must not be null.
    DrawGUITexture(arguments->screenRect, ScriptingObjectToObject<Texture>(arguments->texture), arguments->sourceRect,
                   arguments->leftBorder, arguments->rightBorder, arguments->topBorder, arguments->bottomBorder, arguments->color,
                   ScriptingObjectToObject<Ordel::Material>(arguments->material));
}

// ---------------------------------------------------------------------------
// GUIText and GUITexture

MonoString* OrdelEngine_GUIText_get_text(MonoObject* self)
{
    return CreateScriptingStringFromStd(ScriptingReceiver<GUIText>(self).GetText());
}

void OrdelEngine_GUIText_set_text(MonoObject* self, MonoString* text)
{
    GUIText& element = ScriptingReceiver<GUIText>(self);
    // A null string from the script clears the text: it is stored as an empty string and never
    // reaches the string conversion.
    element.SetText(text != NULL ? ScriptingStringToString(text) : std::string());
}

MonoObject* OrdelEngine_GUIText_get_font(MonoObject* self)
{
    return ObjectToScriptingObject(ScriptingReceiver<GUIText>(self).GetFont());
}

void OrdelEngine_GUIText_set_font(MonoObject* self, MonoObject* font)
{
    // The font is resolved without a test, so assigning null in a script arrives at the element as
    // a NULL font.
    ScriptingReceiver<GUIText>(self).SetFont(ScriptingObjectToObject<Font>(font));
}

MonoObject* OrdelEngine_GUIText_get_material(MonoObject* self)
{
    GUIText& element = ScriptingReceiver<GUIText>(self);
    // GetFontAndMaterial delivers both values through its parameters. The font is needed only to
    // make the call; the locals start without a value, so the method has to set material on each
    // path.
    Font* font;
    Ordel::Material* material;
    element.GetFontAndMaterial(font, material);
    return ObjectToScriptingObject(material);
}

void OrdelEngine_GUIText_set_material(MonoObject* self, MonoObject* material)
{
    ScriptingReceiver<GUIText>(self).SetMaterial(ScriptingObjectToObject<Ordel::Material>(material));
}

// As with the other struct properties, the result goes into storage supplied by the caller, while
// the setter only reads from its pointer.
void OrdelEngine_GUIText_INTERNAL_get_pixelOffset(MonoObject* self, Vector2f* value)
{
    *value = ScriptingReceiver<GUIText>(self).GetPixelOffset();
}

void OrdelEngine_GUIText_INTERNAL_set_pixelOffset(MonoObject* self, const Vector2f* value)
{
    ScriptingReceiver<GUIText>(self).SetPixelOffset(*value);
}

int OrdelEngine_GUIText_get_anchor(MonoObject* self)
{
    return ScriptingReceiver<GUIText>(self).GetAnchor();
}

void OrdelEngine_GUIText_set_anchor(MonoObject* self, int anchor)
{
    // The anchor is a plain number here and in the getter. Whether it names a valid anchor is not
    // checked in this layer.
    ScriptingReceiver<GUIText>(self).SetAnchor(anchor);
}

MonoObject* OrdelEngine_GUITexture_get_texture(MonoObject* self)
{
    return ObjectToScriptingObject(ScriptingReceiver<GUITexture>(self).GetTexture());
}

void OrdelEngine_GUITexture_set_texture(MonoObject* self, MonoObject* texture)
{
    // The parameter is resolved as the base Texture type, so it is not limited to one kind of
    // texture.
    ScriptingReceiver<GUITexture>(self).SetTexture(ScriptingObjectToObject<Texture>(texture));
}

void OrdelEngine_GUITexture_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    *value = ScriptingReceiver<GUITexture>(self).GetColor();
}

void OrdelEngine_GUITexture_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    ScriptingReceiver<GUITexture>(self).SetColor(*value);
}

void OrdelEngine_GUITexture_INTERNAL_get_pixelInset(MonoObject* self, Rectf* value)
{
    *value = ScriptingReceiver<GUITexture>(self).GetPixelInset();
}

void OrdelEngine_GUITexture_INTERNAL_set_pixelInset(MonoObject* self, const Rectf* value)
{
    ScriptingReceiver<GUITexture>(self).SetPixelInset(*value);
}

namespace
{
// Tables are kept per class. A function missing from its table still compiles but cannot be called
// by scripts through it.
const ScriptingInternalCall kGUICalls[] = {
    ORDEL_EXPORT_CALL(GUI, get_blendMaterial),
    ORDEL_EXPORT_CALL(GUI, get_blitMaterial),
    ORDEL_EXPORT_CALL(GUI, InitializeGUIClipTexture),
    ORDEL_EXPORT_CALL(GUI, get_depth),
    ORDEL_EXPORT_CALL(GUI, set_depth),
    ORDEL_EXPORT_CALL(GUI, Internal_SetEnabled),
    ORDEL_EXPORT_CALL(GUI, INTERNAL_CALL_Internal_UpdateColors),
    ORDEL_EXPORT_CALL(GUI, get_usePageScrollbars),
    ORDEL_EXPORT_CALL(GUI, InternalRepaintEditorWindow),
};
// DrawTexture belongs to the managed class Graphics though its code sits with the GUI, so it needs
// a table apart from kGUICalls.
const ScriptingInternalCall kGraphicsDrawTextureCalls[] = {
    ORDEL_EXPORT_CALL(Graphics, DrawTexture),
};
const ScriptingInternalCall kGUITextCalls[] = {
    ORDEL_EXPORT_CALL(GUIText, get_text),
    ORDEL_EXPORT_CALL(GUIText, set_text),
    ORDEL_EXPORT_CALL(GUIText, get_font),
    ORDEL_EXPORT_CALL(GUIText, set_font),
    ORDEL_EXPORT_CALL(GUIText, get_material),
    ORDEL_EXPORT_CALL(GUIText, set_material),
    ORDEL_EXPORT_CALL(GUIText, INTERNAL_get_pixelOffset),
    ORDEL_EXPORT_CALL(GUIText, INTERNAL_set_pixelOffset),
    ORDEL_EXPORT_CALL(GUIText, get_anchor),
    ORDEL_EXPORT_CALL(GUIText, set_anchor),
};
const ScriptingInternalCall kGUITextureCalls[] = {
    ORDEL_EXPORT_CALL(GUITexture, get_texture),
    ORDEL_EXPORT_CALL(GUITexture, set_texture),
    ORDEL_EXPORT_CALL(GUITexture, INTERNAL_get_color),
    ORDEL_EXPORT_CALL(GUITexture, INTERNAL_set_color),
    ORDEL_EXPORT_CALL(GUITexture, INTERNAL_get_pixelInset),
    ORDEL_EXPORT_CALL(GUITexture, INTERNAL_set_pixelInset),
};
}

void AppendGUICalls(ExportCallTableList& tables)
{
    // The arrays are private to this file, so a new table must also be added here or it never
    // reaches the registry.
    tables.push_back(ORDEL_EXPORT_TABLE(kGUICalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGraphicsDrawTextureCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGUITextCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGUITextureCalls));
}
