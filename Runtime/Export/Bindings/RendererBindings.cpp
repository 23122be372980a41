// Internal calls of Renderer, Material and Shader: a renderer's materials
// (shared, or made unique to it on first access), material properties by
// name, material passes for immediate drawing, and shaders by name.

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/Bindings/GraphicsBindingUtility.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <vector>

using Ordel::Material;

namespace
{
// Resolves the managed receiver to its native renderer, material or shader, raises a null
// exception if there is none, and forwards the request. Property names become integer IDs through
// ScriptingStringToPropertyName before they reach a material. Both array setters of a renderer
// share SetMaterialList, and the three material constructors end in LinkCreatedMaterial.
// Material.SetPass records the shader's instance ID and its vertex channels in the two variables
// below, and the GetLastPass functions hand them to other code, so they mean something only after
// a pass has been set.
int gLastPassShader = 0;
// Null before the first pass and after a pass that the material could not set. The pointer is only
// borrowed: nothing here frees it.
const VertexChannelBindings* gLastPassChannels = nullptr;

// Callers dereference the result without a test, which relies on RaiseNullException not returning.
Renderer* GetRendererOrRaise(MonoObject* self)
{
    Renderer* renderer = ScriptingObjectToObject<Renderer>(self);
    if (renderer == NULL)
        RaiseNullException();
    return renderer;
}

Material* GetMaterialOrRaise(MonoObject* self)
{
    Material* material = ScriptingObjectToObject<Material>(self);
    if (material == NULL)
        RaiseNullException();
    return material;
}

// Entries that are NULL stay in the list, so an index in the managed array matches the renderer's
// material slot. The array's element class is Material even though the vector holds Object
// pointers.
MonoArray* MaterialArray(const std::vector<Object*>& materials)
{
    return CreateScriptingArrayOfTwins(materials, GetScriptingClassForClassID(ClassID(Material)));
}

void SetMaterialList(MonoObject* self, MonoArray* materials)
{
    // Tested before the renderer is touched, so a null array leaves the existing materials as they
    // were.
    if (materials == NULL)
        RaiseNullExceptionFormatted("material array is null");
    int count = GetScriptingArrayLength(materials);
    // The renderer gets exactly as many slots as the array has elements: going from 3 materials to
    // an array of 1 leaves 1 slot, and an empty array leaves none.
    GetRendererOrRaise(self)->SetMaterialCount(count);
    MonoObject** elements = GetScriptingArrayStart<MonoObject*>(materials);
    for (int i = 0; i < count; ++i)
    {
        // An element that is null or does not resolve gives NULL and is still stored, as an empty
        // reference, so later elements keep their positions.
        Material* material = ScriptingObjectToObject<Material>(elements[i]);
        // The renderer is resolved again for each store: converting an
        // element may load an asset, and the renderer may be gone meanwhile.
        Renderer* renderer = GetRendererOrRaise(self);
        // The count is read again because loading an element may have changed it. If it fell from
        // 3 to 2 meanwhile, the store for i = 2 is skipped.
        if (i < renderer->GetMaterialCount())
            renderer->SetMaterialAt(i, PPtr<Material>(material));
    }
}

// Links the script's new material (and a shader made for it) as run-time
// objects; the managed object under construction becomes the twin.
void LinkCreatedMaterial(MonoObject* self, Material* material)
{
    // A failed creation is neither raised nor logged here; the managed object is simply left
    // without a native twin.
    if (material == NULL)
        return;
    RecordObjectCreatedWhilePlaying(material);
    CreateScriptingWrapper(self, *material);
}
}

// Turns a managed name into the integer ID that materials use for properties; a null name gives
// -1. Short ASCII names are copied to a stack buffer, which spares the allocation that the general
// UTF-8 conversion needs.
int ScriptingStringToPropertyName(MonoString* name)
{
    if (name == NULL)
        return -1;
    const int length = mono_string_length(name);
    const mono_unichar2* chars = mono_string_chars(name);
    // The limit leaves room for the terminator: 255 characters fill positions 0 to 254 and the
    // zero goes to 255. A name of 256 characters takes the slower path.
    if (length < 256)
    {
        char buffer[256];
        bool ascii = true;
        // Stops at the first character outside ASCII. The buffer is then abandoned, since such a
        // character needs several bytes in UTF-8: U+00E9 becomes C3 A9, not the single byte E9
        // stored here.
        for (int i = 0; i < length && ascii; ++i)
        {
            ascii = chars[i] < 128;
            buffer[i] = char(chars[i]);
        }
        // ASCII text has the same bytes in UTF-8, so both paths intern the same string for a given
        // name. An empty name also ends up here, with length 0.
        if (ascii)
        {
            buffer[length] = '\0';
            return FastPropertyName::InternName(buffer);
        }
    }
    // Mono allocates this copy and it must be released with mono_free, after InternName has
    // finished reading it. If the conversion yields NULL, the empty name is interned instead.
    char* utf8 = mono_string_to_utf8(name);
    int id = FastPropertyName::InternName(utf8 != NULL ? utf8 : "");
    mono_free(utf8);
    return id;
}

// Returns 0 until SetPass has been called with a valid pass index.
int GetLastPassShaderInstanceID()
{
    return gLastPassShader;
}

const VertexChannelBindings* GetLastPassChannels()
{
    return gLastPassChannels;
}

// Renderer

MonoBoolean OrdelEngine_Renderer_get_enabled(MonoObject* self)
{
    return GetRendererOrRaise(self)->GetEnabled();
}

void OrdelEngine_Renderer_set_enabled(MonoObject* self, MonoBoolean value)
{
    GetRendererOrRaise(self)->SetEnabled(value != 0);
}

MonoObject* OrdelEngine_Renderer_get_material(MonoObject* self)
{
    // Reading this property can change the renderer, because slot 0 may receive a material of its
    // own. Use get_sharedMaterial to look without that effect.
    return ObjectToScriptingObject(GetRendererOrRaise(self)->GetMaterialInstance(0, true));
}

// The managed object's instance ID is stored as it is: the material is not
// resolved (it may be an asset not loaded yet).
void OrdelEngine_Renderer_set_material(MonoObject* self, MonoObject* material)
{
    Renderer* renderer = GetRendererOrRaise(self);
    // Makes sure slot 0 exists without dropping others: a count of 0 becomes 1, while a count of 3
    // stays 3.
    renderer->SetMaterialCount(std::max(1, renderer->GetMaterialCount()));
    // A null material becomes instance ID 0, which clears the slot's reference but keeps the slot.
    int instanceID = material != NULL ? GetScriptingObjectInstanceID(material) : 0;
    renderer->SetMaterialAt(0, PPtr<Material>(instanceID, 0));
}

MonoObject* OrdelEngine_Renderer_get_sharedMaterial(MonoObject* self)
{
    Renderer* renderer = GetRendererOrRaise(self);
    // GetMaterial(0) needs a first slot, so a renderer without materials is answered before it is
    // called.
    if (renderer->GetMaterialCount() == 0)
        return NULL;
    return ObjectToScriptingObject(renderer->GetMaterial(0).Resolve());
}

void OrdelEngine_Renderer_set_sharedMaterial(MonoObject* self, MonoObject* material)
{
    // Shared and unique materials are assigned in the same way; the two properties differ only in
    // their getters.
    OrdelEngine_Renderer_set_material(self, material);
}

MonoArray* OrdelEngine_Renderer_get_sharedMaterials(MonoObject* self)
{
    Renderer* renderer = GetRendererOrRaise(self);
    std::vector<Object*> materials;
    for (const PPtr<Material>& material : renderer->GetMaterialArray())
        materials.push_back(material.Resolve());
    return MaterialArray(materials);
}

void OrdelEngine_Renderer_set_sharedMaterials(MonoObject* self, MonoArray* materials)
{
    SetMaterialList(self, materials);
}

MonoArray* OrdelEngine_Renderer_get_materials(MonoObject* self)
{
    Renderer* renderer = GetRendererOrRaise(self);
    std::vector<Object*> materials;
    const int count = renderer->GetMaterialCount();
    // Asks for an instance of every slot, so one read of this array can make all the renderer's
    // materials unique to it. get_sharedMaterials resolves the stored references instead.
    for (int i = 0; i < count; ++i)
        materials.push_back(renderer->GetMaterialInstance(i, true));
    return MaterialArray(materials);
}

void OrdelEngine_Renderer_set_materials(MonoObject* self, MonoArray* materials)
{
    SetMaterialList(self, materials);
}

// Material

MonoObject* OrdelEngine_Material_get_shader(MonoObject* self)
{
    return ObjectToScriptingObject(GetMaterialOrRaise(self)->GetShader());
}

void OrdelEngine_Material_set_shader(MonoObject* self, MonoObject* shader)
{
    Material* material = GetMaterialOrRaise(self);
    // A null shader, or one that does not resolve, reaches SetShader as NULL and is not raised
    // here.
    material->SetShader(ScriptingObjectToObject<Shader>(shader));
}

void OrdelEngine_Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color)
{
    // The receiver is resolved first, so a missing material raises before the name is interned.
    // The other property calls keep this order too, and a null name reaches the material as ID -1.
    Material* material = GetMaterialOrRaise(self);
    material->SetColor(ScriptingStringToPropertyName(name), *color);
}

void OrdelEngine_Material_GetColor(MonoObject* self, MonoString* name, ColorRGBAf* color)
{
    Material* material = GetMaterialOrRaise(self);
    *color = material->GetColor(ScriptingStringToPropertyName(name));
}

void OrdelEngine_Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture)
{
    Material* material = GetMaterialOrRaise(self);
    // A null texture is passed on as NULL rather than raised, unlike a missing material.
    material->SetTexture(ScriptingStringToPropertyName(name), ScriptingObjectToObject<Texture>(texture));
}

MonoObject* OrdelEngine_Material_GetTexture(MonoObject* self, MonoString* name)
{
    Material* material = GetMaterialOrRaise(self);
    return ObjectToScriptingObject(material->GetTexture(ScriptingStringToPropertyName(name)));
}

void OrdelEngine_Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset)
{
    Material* material = GetMaterialOrRaise(self);
    material->SetTextureOffset(ScriptingStringToPropertyName(name), *offset);
}

void OrdelEngine_Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale)
{
    Material* material = GetMaterialOrRaise(self);
    material->SetTextureScale(ScriptingStringToPropertyName(name), *scale);
}

void OrdelEngine_Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix)
{
    Material* material = GetMaterialOrRaise(self);
    material->SetMatrix(ScriptingStringToPropertyName(name), *matrix);
}

void OrdelEngine_Material_SetFloat(MonoObject* self, MonoString* name, float value)
{
    Material* material = GetMaterialOrRaise(self);
    material->SetFloat(ScriptingStringToPropertyName(name), value);
}

MonoBoolean OrdelEngine_Material_HasProperty(MonoObject* self, MonoString* name)
{
    Material* material = GetMaterialOrRaise(self);
    return material->HasProperty(ScriptingStringToPropertyName(name));
}

int OrdelEngine_Material_get_passCount(MonoObject* self)
{
    return GetMaterialOrRaise(self)->GetPassCount();
}

MonoBoolean OrdelEngine_Material_SetPass(MonoObject* self, int pass)
{
    Material* material = GetMaterialOrRaise(self);
    const int passCount = material->GetPassCount();
    // Valid indices run from 0 to passCount - 1: with 2 passes, 0 and 1 go through, while -1 and 2
    // are logged and refused.
    if (pass < 0 || pass >= passCount)
    {
        ErrorString(Format("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                           material->GetName(), passCount));
        // Leaves both recorded values alone, so after a refused index they still describe the pass
        // set before it.
        return false;
    }
    // Stored before the pass is set. If the material then returns no channels, the ID already
    // names the new shader while the channels are null, and the script gets false.
    gLastPassShader = material->GetShaderInstanceID();
    gLastPassChannels = material->SetPass(pass, 0);
    return gLastPassChannels != nullptr;
}

void OrdelEngine_Material_Internal_CreateWithString(MonoObject* self, MonoString* contents)
{
    Material* material = Material::CreateFromShaderText(ScriptingStringToString(contents), 0);
    // The text produces a shader as well as a material. LinkCreatedMaterial records only the
    // material, so the shader has to be recorded here.
    if (material != NULL)
        RecordObjectCreatedWhilePlaying(material->GetShader());
    LinkCreatedMaterial(self, material);
}

void OrdelEngine_Material_Internal_CreateWithShader(MonoObject* self, MonoObject* shaderObject)
{
    Shader* shader = ScriptingObjectToObject<Shader>(shaderObject);
    // Raised before anything is created, so a bad argument leaves no material behind.
    if (shader == NULL)
        RaiseNullException();
    LinkCreatedMaterial(self, Material::CreateFromShader(shader, 0));
}

void OrdelEngine_Material_Internal_CreateWithMaterial(MonoObject* self, MonoObject* sourceObject)
{
    Material* source = ScriptingObjectToObject<Material>(sourceObject);
    if (source == NULL)
        RaiseNullException();
    LinkCreatedMaterial(self, Material::CreateCopy(*source, 0));
}

// Shader

MonoObject* OrdelEngine_Shader_Find(MonoString* name)
{
    ScriptMapper* mapper = ScriptMapperInstance();
    // Without a script mapper no shader can be looked up by name, and the script receives null.
    if (mapper == NULL)
        return NULL;
    return ObjectToScriptingObject(mapper->FindShader(ScriptingStringToString(name)));
}

MonoBoolean OrdelEngine_Shader_get_isSupported(MonoObject* self)
{
    Shader* shader = ScriptingObjectToObject<Shader>(self);
    if (shader == NULL)
        RaiseNullException();
    return shader->IsSupported();
}

void OrdelEngine_Shader_set_globalMaximumLOD(int lod)
{
    // Takes no receiver: the limit is set on the Shader class, not on one shader.
    Shader::SetGlobalMaximumLOD(lod);
}

namespace
{
const ScriptingInternalCall kRendererCalls[] = {
    ORDEL_EXPORT_CALL(Renderer, get_enabled),
    ORDEL_EXPORT_CALL(Renderer, set_enabled),
    ORDEL_EXPORT_CALL(Renderer, get_material),
    ORDEL_EXPORT_CALL(Renderer, set_material),
    ORDEL_EXPORT_CALL(Renderer, get_sharedMaterial),
    ORDEL_EXPORT_CALL(Renderer, set_sharedMaterial),
    ORDEL_EXPORT_CALL(Renderer, get_sharedMaterials),
    ORDEL_EXPORT_CALL(Renderer, set_sharedMaterials),
    ORDEL_EXPORT_CALL(Renderer, get_materials),
    ORDEL_EXPORT_CALL(Renderer, set_materials),
};
// The names must match the function names above, including the INTERNAL_CALL_ and Internal_
// prefixes.
const ScriptingInternalCall kMaterialCalls[] = {
    ORDEL_EXPORT_CALL(Material, get_shader),
    ORDEL_EXPORT_CALL(Material, set_shader),
    ORDEL_EXPORT_CALL(Material, INTERNAL_CALL_SetColor),
    ORDEL_EXPORT_CALL(Material, GetColor),
    ORDEL_EXPORT_CALL(Material, SetTexture),
    ORDEL_EXPORT_CALL(Material, GetTexture),
    ORDEL_EXPORT_CALL(Material, INTERNAL_CALL_SetTextureOffset),
    ORDEL_EXPORT_CALL(Material, INTERNAL_CALL_SetTextureScale),
    ORDEL_EXPORT_CALL(Material, INTERNAL_CALL_SetMatrix),
    ORDEL_EXPORT_CALL(Material, SetFloat),
    ORDEL_EXPORT_CALL(Material, HasProperty),
    ORDEL_EXPORT_CALL(Material, get_passCount),
    ORDEL_EXPORT_CALL(Material, SetPass),
    ORDEL_EXPORT_CALL(Material, Internal_CreateWithString),
    ORDEL_EXPORT_CALL(Material, Internal_CreateWithShader),
    ORDEL_EXPORT_CALL(Material, Internal_CreateWithMaterial),
};
const ScriptingInternalCall kShaderCalls[] = {
    ORDEL_EXPORT_CALL(Shader, Find),
    ORDEL_EXPORT_CALL(Shader, get_isSupported),
    ORDEL_EXPORT_CALL(Shader, set_globalMaximumLOD),
};
}

void AppendRendererCalls(ExportCallTableList& tables)
{
    // Three separate tables are added, one per managed class, so this single call registers
    // everything bound here.
    tables.push_back(ORDEL_EXPORT_TABLE(kRendererCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kMaterialCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kShaderCalls));
}
