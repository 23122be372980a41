// Animation clips from keyframe lists: a ".clip" file is a description
// (JSON with comments) of the clip's curves, each a list of [time, value]
// keys whose slopes the importer works out, and its events.
//
//   {
//     "wrapMode": "once",               // default, once, loop, pingPong, clampForever, or the number
//     "curves": [
//       {"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]},
//       {"path": "Lid", "property": "rotation", "tangents": "linear",
//        "keys": [[0, {"euler": [0, 0, 0]}], [2, {"euler": [0, 90, 0]}]]},
//       {"path": "", "component": "Light", "property": "m_Intensity", "keys": [[0, 1], [1, 0]]},
//       {"path": "", "component": "material", "property": "_Color.a", "keys": [[0, 1], [1, 0]]},
//       {"path": "", "script": "Door", "property": "open", "keys": [[0, 0], {"time": 1, "value": 1, "in": 0, "out": 0}]}
//     ],
//     "events": [{"time": 0.5, "function": "Half", "string": "half way", "float": 1, "int": 2}]
//   }
//
// Slopes ("tangents" per curve): "smooth" (the default: each key's slope
// from its neighbours), "linear" (straight segments), "flat" (0), "step"
// (each value held up to the next key). A key given as an object takes its
// slopes as written.

#include "Tools/DataBuilder/Importers.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace DataBuilder
{
// Nothing but the closing null, so the list names no setting.
const char* const kClipImportSettings[] = {nullptr};
const char* const kClipWrapModes = "\"wrapMode\" is default, once, loop, pingPong, clampForever or a number";

namespace
{
// One float becomes a bare number, three or four become a list. So a key of a Light intensity
// curve stores 0.5, while a position key stores [0, 0.5, 0].
Value FloatsValue(const float* values, int count)
{
    if (count == 1)
        return Value::Float(values[0]);
    Value array = Value::Array();
    for (int c = 0; c < count; ++c)
        array.Push(Value::Float(values[c]));
    return array;
}
} // namespace

// Fills in and out slopes in place, component by component, for the keys that came without them.
// The times must strictly increase, as the differences between them are divisors; ClipReader::Keys
// checks that before it calls. Example for "smooth" with keys (0, 0), (1, 10), (3, 10): the first
// takes its right segment's slope, 10, the middle one the plain average 0.5 * (10 + 0) = 5, the
// last its left segment's slope, 0.
void ComputeClipSlopes(const std::string& mode, int count, std::vector<ClipKey>& keys)
{
    const size_t n = keys.size();
    for (size_t i = 0; i < n; ++i)
    {
        ClipKey& key = keys[i];
        // Written slopes stay as they are, but the value of such a key still counts in the slopes
        // of its neighbours.
        if (key.slopesGiven)
            continue;
        for (int c = 0; c < count; ++c)
        {
            // The slopes of the straight segments on either side of the key. A missing side counts
            // as 0, so a curve of one key gets flat slopes in all modes but "step".
            const float left = i > 0 ? (key.value[c] - keys[i - 1].value[c]) / (key.time - keys[i - 1].time) : 0.0f;
            const float right = i + 1 < n ? (keys[i + 1].value[c] - key.value[c]) / (keys[i + 1].time - key.time) : 0.0f;
            // "step" stores infinity on both sides, as no finite slope stands for a jump. Code
            // that calculates with stored slopes has to expect it.
            if (mode == "flat")
                key.in[c] = key.out[c] = 0.0f;
            else if (mode == "step")
                key.in[c] = key.out[c] = std::numeric_limits<float>::infinity();
            else if (mode == "linear")
            {
                // The first key has no segment on its left and takes the slope of the right one
                // instead; the next line does the same for the last key. With keys (0, 0), (1,
                // 10), (3, 10) the middle key gets in 10 and out 0, which makes the corner.
                key.in[c] = i > 0 ? left : right;
                key.out[c] = i + 1 < n ? right : left;
            }
            else
                key.in[c] = key.out[c] = i == 0 ? right : i + 1 == n ? left : 0.5f * (left + right);
        }
    }
}

// The "AnimationCurve" record of the keys, as the clip's fields hold it.
Value ClipCurveRecord(const std::vector<ClipKey>& keys, int count)
{
    Value list = Value::Array();
    for (const ClipKey& key : keys)
    {
        Value record = Value::Object();
        record.Set("time", Value::Float(key.time));
        record.Set("value", FloatsValue(key.value, count));
        record.Set("inSlope", FloatsValue(key.in, count));
        record.Set("outSlope", FloatsValue(key.out, count));
        list.Push(record);
    }
    Value curve = Value::Object();
    curve.Set("m_Curve", list);
    // Both ends are set to clamp for every curve built here. The wrap mode of the clip is kept
    // apart from this, in m_WrapMode.
    curve.Set("m_PreInfinity", Value::Integer(kCurveClamp));
    curve.Set("m_PostInfinity", Value::Integer(kCurveClamp));
    return curve;
}

// Takes a name from the table or an integer as written. On false, mode is left unchanged and
// nothing has been reported: the message is up to the caller.
bool ReadClipWrapMode(const Value& value, int& mode)
{
    // "once" and "clamp" are two names for the same mode, 1. Names are compared exactly, so
    // "pingpong" is not found.
    const struct { const char* name; int mode; } modes[] = {
        {"default", 0}, {"once", 1}, {"clamp", 1}, {"loop", 2}, {"pingPong", 4}, {"clampForever", 8}};
    if (value.IsInteger())
    {
        mode = int(value.AsInteger());
        return true;
    }
    for (const auto& known : modes)
        if (value.IsString() && value.AsString() == known.name)
        {
            mode = known.mode;
            return true;
        }
    return false;
}

namespace
{
// Reads the parts of one description. It holds only references, so the request and the error must
// outlive it. Each method returns true on success and otherwise the result of Fail, so a caller
// just passes false on without adding a message of its own.
struct ClipReader
{
    const ImportRequest& request;
    BuildError& error;

    // The error takes the place of the value at hand, so it points into the description, and the
    // path tells which clip it was. The callers rely on a result of false here.
    bool Fail(const Value& at, const std::string& message)
    {
        return error.Fail(at.place, "the clip \"" + request.path + "\": " + message);
    }

    // Reads count floats in one of the accepted forms: a bare number for 1, an "euler" object for
    // 4, or a list of exactly count numbers for any count. On failure out may already be partly
    // written.
    bool Floats(const Value& value, int count, float* out)
    {
        if (count == 1 && value.IsNumber())
        {
            out[0] = float(value.AsDouble());
            return true;
        }
        // Only an object with "euler" as its sole member gets in here. With a second member beside
        // it, the value falls through to the list check and is refused.
        if (count == 4 && value.IsObject() && value.Size() == 1 && value.Find("euler") != nullptr)
        {
            // Calls itself with a count of 3, so the angles get the same checks and messages as a
            // position.
            float degrees[3];
            if (!Floats(*value.Find("euler"), 3, degrees))
                return false;
            // Angles are written in degrees but passed on in radians: 90 becomes about 1.5708.
            const float toRadians = 3.14159265358979f / 180.0f;
            const Quaternionf q = EulerToQuaternion(Vector3f(degrees[0] * toRadians, degrees[1] * toRadians, degrees[2] * toRadians));
            // The order x, y, z, w is the one the list form of a rotation uses, so both forms give
            // the same layout.
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
            return true;
        }
        if (!value.IsArray() || int(value.Size()) != count)
            return Fail(value, "expected " + std::string(count == 1 ? "a number" : count == 3 ? "[x, y, z]" : "[x, y, z, w] or {\"euler\": [x, y, z]}") +
                                   ", not " + value.Describe());
        for (int i = 0; i < count; ++i)
        {
            // Reported at the element, not at the list, so the error points to the one bad number.
            if (!value.Items()[size_t(i)].IsNumber())
                return Fail(value.Items()[size_t(i)], "expected a number, not " + value.Items()[size_t(i)].Describe());
            out[i] = float(value.Items()[size_t(i)].AsDouble());
        }
        return true;
    }

    // Reads both forms of a key. Anything else, such as a list of three, leaves time and value
    // null and ends in the shared check further down.
    bool Key(const Value& key, int count, ClipKey& out)
    {
        const Value* time = nullptr;
        const Value* value = nullptr;
        if (key.IsArray() && key.Size() == 2)
        {
            time = &key.Items()[0];
            value = &key.Items()[1];
        }
        else if (key.IsObject())
        {
            time = key.Find("time");
            value = key.Find("value");
            const Value* in = key.Find("in");
            const Value* out_ = key.Find("out");
            // Both slopes are needed: a key with only "in" is refused rather than having "out"
            // worked out from its neighbours.
            if (in == nullptr || out_ == nullptr)
                return Fail(key, "a key given as an object needs \"time\", \"value\", \"in\" and \"out\"");
            // Slopes have as many components as the value, so a position key needs [x, y, z] for
            // each of them.
            if (!Floats(*in, count, out.in) || !Floats(*out_, count, out.out))
                return false;
            // Makes ComputeClipSlopes pass over this key.
            out.slopesGiven = true;
        }
        if (time == nullptr || value == nullptr || !time->IsNumber())
            return Fail(key, "a key is [time, value] or {\"time\", \"value\", \"in\", \"out\"}, not " + key.Describe());
        out.time = float(time->AsDouble());
        return Floats(*value, count, out.value);
    }

    // The keys of a curve in time order with their slopes.
    bool Keys(const Value& curve, int count, std::vector<ClipKey>& keys)
    {
        const Value* list = curve.Find("keys");
        // An empty list is refused, so a curve that gets through has at least one key.
        if (list == nullptr || !list->IsArray() || list->Size() == 0)
            return Fail(curve, "a curve needs \"keys\": a list of [time, value]");
        for (const Value& item : list->Items())
        {
            ClipKey key;
            if (!Key(item, count, key))
                return false;
            // Equal times are refused as well, since ComputeClipSlopes would divide by zero. The
            // comparison is made on floats, after rounding: 16777216 and 16777217 differ in the
            // text but become the same float, and the second is refused.
            if (!keys.empty() && !(key.time > keys.back().time))
                return Fail(item, "key times must increase (" + std::to_string(key.time) + " after " +
                                      std::to_string(keys.back().time) + ")");
            keys.push_back(key);
        }
        const Value* tangents = curve.Find("tangents");
        // One mode holds for the whole curve. Keys with slopes of their own may be mixed in under
        // any mode.
        const std::string mode = tangents != nullptr && tangents->IsString() ? tangents->AsString() : "smooth";
        if (mode != "smooth" && mode != "linear" && mode != "flat" && mode != "step")
            return Fail(tangents != nullptr ? *tangents : curve, "\"tangents\" is smooth, linear, flat or step");
        // This has to wait for the whole list, because the slope of a key also depends on the key
        // after it.
        ComputeClipSlopes(mode, count, keys);
        return true;
    }

    // A missing member is no error and leaves out untouched. Curve starts with empty strings, so
    // to it a missing member and an empty one are the same.
    bool String(const Value& object, const char* key, std::string& out)
    {
        const Value* value = object.Find(key);
        if (value == nullptr)
            return true;
        if (!value->IsString())
            return Fail(*value, "\"" + std::string(key) + "\" must be a string, not " + value->Describe());
        out = value->AsString();
        return true;
    }

    // Finds the target of a curve, reads its keys and appends one record to the matching list of
    // the clip. The record is added last, so a curve that fails adds nothing.
    bool Curve(const Value& curve, ImportedAsset& out)
    {
        if (!curve.IsObject())
            return Fail(curve, "a curve is an object with \"path\", \"property\" and \"keys\"");
        std::string path, property, component, script;
        if (!String(curve, "path", path) || !String(curve, "property", property) || !String(curve, "component", component) ||
            !String(curve, "script", script))
            return false;
        if (property.empty())
            return Fail(curve, "a curve names its \"property\"");
        // With neither a component nor a script named, the curve moves the transform, which takes
        // just three properties, each with its own list and number of components. All other curves
        // hold single floats.
        const bool transform = component.empty() && script.empty();
        // Stays null for a float curve, which the test after the keys relies on.
        const char* field = nullptr;
        int count = 1;
        if (transform && property == "position")
            field = "m_PositionCurves", count = 3;
        else if (transform && property == "scale")
            field = "m_ScaleCurves", count = 3;
        else if (transform && property == "rotation")
            field = "m_RotationCurves", count = 4;
        else if (transform)
            return Fail(curve, "\"" + property + "\" is a property of what? Name its \"component\" or \"script\"");
        // count must be settled by now, as it decides which form of value the keys may have.
        std::vector<ClipKey> keys;
        if (!Keys(curve, count, keys))
            return false;
        Value record = Value::Object();
        record.Set("curve", ClipCurveRecord(keys, count));
        record.Set("path", Value::String(path));
        // Float curves of all targets share one list, so each record also has to say what it
        // drives: the attribute, the class and the script.
        if (field == nullptr)
        {
            // This value stays when only a script is named. If a component is named too, the
            // component decides the class and the script name is still stored.
            int classID = 114;
            // Tested before the lookup, so "material" in lower case never goes through the
            // engine's class names.
            if (component == "material")
                classID = 21;
            else if (!component.empty())
            {
                classID = Object::StringToClassID(component);
                // A negative ID means that the name is unknown. Find cannot return null here:
                // component is only non-empty when the member was found.
                if (classID < 0)
                    return Fail(*curve.Find("component"), "no engine class is named \"" + component + "\"");
            }
            field = "m_FloatCurves";
            record.Set("attribute", Value::String(property));
            record.Set("classID", Value::Integer(classID));
            record.Set("script", script.empty() ? Value::Null() : Value::String(script));
        }
        Value* list = out.fields.Find(field);
        // The list is made by the first curve that needs it, so a clip without scale curves gets
        // no m_ScaleCurves field from here.
        if (list == nullptr)
            list = &out.fields.Set(field, Value::Array());
        list->Push(record);
        return true;
    }

    // Builds the record of one event and stores it with its time, by which ImportClip sorts the
    // events at the end.
    bool Event(const Value& event, std::vector<std::pair<float, Value>>& events)
    {
        // Something that is not an object gives two nulls, so the one check below covers it too.
        const Value* time = event.IsObject() ? event.Find("time") : nullptr;
        const Value* function = event.IsObject() ? event.Find("function") : nullptr;
        if (time == nullptr || !time->IsNumber() || function == nullptr || !function->IsString())
            return Fail(event, "an event is {\"time\": seconds, \"function\": name, ...}");
        Value record = Value::Object();
        record.Set("time", Value::Float(time->AsDouble()));
        record.Set("functionName", Value::String(function->AsString()));
        // Walks all members instead of looking up the known ones, so a misspelt name is caught. A
        // known name with the wrong type, such as "float": "fast", matches no branch above the
        // last and is refused there. "time" and "function" were read before and are passed over.
        for (const Value::Member& member : event.Members())
        {
            const std::string& key = member.first;
            if (key == "string" && member.second.IsString())
                record.Set("data", member.second);
            else if (key == "float" && member.second.IsNumber())
                record.Set("floatParameter", member.second);
            else if (key == "int" && member.second.IsInteger())
                record.Set("intParameter", member.second);
            else if (key == "object")
                record.Set("objectReferenceParameter", member.second);
            else if (key != "time" && key != "function")
                return Fail(member.second, "an event takes \"string\", \"float\", \"int\" and \"object\", not \"" + key +
                                               "\" as " + member.second.Describe());
        }
        events.push_back(std::make_pair(float(time->AsDouble()), record));
        return true;
    }

    bool WrapMode(const Value& value, ImportedAsset& out)
    {
        int mode = 0;
        // The brackets in the message matter: they make the right side a std::string first, as two
        // plain character pointers cannot be added.
        if (!ReadClipWrapMode(value, mode))
            return Fail(value, kClipWrapModes + (", not " + value.Describe()));
        out.fields.Set("m_WrapMode", Value::Integer(mode));
        return true;
    }
};
} // namespace

// Fills out while it walks the description, so after a false result out may hold part of a clip
// and should not be used.
bool ImportClip(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    Value description;
    if (!ReadDescriptionFile(request.path, description, error))
        return false;
    ClipReader reader{request, error};
    if (!description.IsObject())
        return reader.Fail(description, "a clip is an object with \"curves\" and \"events\"");
    out.className = "AnimationClip";
    out.fields.Set("m_Name", Value::String(request.assetName));
    std::vector<std::pair<float, Value>> events;
    // Members are handled in the order they are written, and each stands alone, so "events" may
    // come before "curves".
    for (const Value::Member& member : description.Members())
    {
        const Value& value = member.second;
        // Once ok is false, the && in the loops below skips the remaining curves or events, so the
        // first error is the one that stands.
        bool ok = true;
        if (member.first == "wrapMode")
            ok = reader.WrapMode(value, out);
        else if (member.first == "curves" && value.IsArray())
            for (const Value& curve : value.Items())
                ok = ok && reader.Curve(curve, out);
        else if (member.first == "events" && value.IsArray())
            for (const Value& event : value.Items())
                ok = ok && reader.Event(event, events);
        else if (member.first == "sampleRate" && value.IsNumber())
            out.fields.Set("m_SampleRate", value);
        else if (member.first == "compressed" && value.IsBool())
            out.fields.Set("m_Compressed", value);
        else if (member.first == "bounds")
            out.fields.Set("m_Bounds", value);
        else
            return reader.Fail(value, "a clip takes \"wrapMode\", \"curves\" (a list), \"events\" (a list), \"sampleRate\", "
                                      "\"compressed\" and \"bounds\", not \"" + member.first + "\" as " + value.Describe());
        if (!ok)
            return false;
    }
    // The event walk relies on time order.
    std::stable_sort(events.begin(), events.end(),
                     [](const std::pair<float, Value>& a, const std::pair<float, Value>& b) { return a.first < b.first; });
    // Events with equal times keep the order they were written in: times 2, 0.5, 0.5 come out as
    // 0.5, 0.5, 2 with the two halves unswapped. The list is set even when there are no events.
    Value list = Value::Array();
    for (const std::pair<float, Value>& event : events)
        list.Push(event.second);
    out.fields.Set("m_Events", list);
    return true;
}
} // namespace DataBuilder
