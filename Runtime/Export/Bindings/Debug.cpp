// Internal calls of Debug and OrdelLogWriter: script messages into the log.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

void OrdelEngine_Debug_INTERNAL_CALL_DrawLine(const Vector3f* start, const Vector3f* end, const ColorRGBAf* color,
                                             float duration, MonoBoolean depthTest)
{
    // The player draws no debug lines.
}

void OrdelEngine_Debug_Break()
{
    // No debugger to break into in the player.
}

void OrdelEngine_Debug_Internal_Log(int level, MonoString* message, MonoObject* context)
{
    std::string text = ScriptingStringToString(message);
    // The header's ID as it stands: a destroyed context still names its object.
    int contextInstanceID = context != NULL ? GetScriptingObjectInstanceID(context) : 0;
    int mode;
    if (level == 0)
        mode = kScriptingLog | kMayIgnoreLineNumber;
    else if (level == 1)
        mode = kScriptingWarning | kMayIgnoreLineNumber;
    else
        mode = kScriptingError | kMayIgnoreLineNumber;
    ReportMessageString(text, 0, __FILE__, __LINE__, mode, contextInstanceID, 0);
}

void OrdelEngine_OrdelLogWriter_WriteStringToOrdelLog(MonoString* text)
{
    if (text == NULL)
        return;
    char* utf8 = mono_string_to_utf8(text);
    if (utf8 == NULL)
        return;
    ConsolePrintf("%s", utf8);
    mono_free(utf8);
}

namespace
{
const ScriptingInternalCall kDebugCalls[] = {
    ORDEL_EXPORT_CALL(Debug, INTERNAL_CALL_DrawLine),
    ORDEL_EXPORT_CALL(Debug, Break),
    ORDEL_EXPORT_CALL(Debug, Internal_Log),
};
const ScriptingInternalCall kLogWriterCalls[] = {
    ORDEL_EXPORT_CALL(OrdelLogWriter, WriteStringToOrdelLog),
};
}

void AppendDebugCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kDebugCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kLogWriterCalls));
}
