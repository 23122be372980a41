#include "Tools/BindingsGenerator/BindingsDescription.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace bindings
{
namespace
{
// Text with a running line count, for #line directives back into the output.
class Output
{
public:
    explicit Output(const std::string& path) : m_Path(path) {}

    Output& operator<<(const std::string& text)
    {
        m_Text += text;
        m_Line += int(std::count(text.begin(), text.end(), '\n'));
        return *this;
    }

    // What follows comes from the description's line.
    void FromDescription(const std::string& file, int line) { *this << "#line " + std::to_string(line) + " \"" + file + "\"\n"; }
    // What follows is the generator's own again.
    void Back() { *this << "#line " + std::to_string(m_Line + 2) + " \"" + m_Path + "\"\n"; }

    const std::string& Text() const { return m_Text; }

private:
    std::string m_Path;
    std::string m_Text;
    int m_Line = 0;
};

bool IsConverted(TypeKind kind)
{
    return kind == TypeKind::Bool || kind == TypeKind::String || kind == TypeKind::SystemType || kind == TypeKind::Object
        || kind == TypeKind::Array;
}

// The element type a body sees in an array argument.
std::string ArrayElement(const TypeInfo& element)
{
    switch (element.kind)
    {
    case TypeKind::Object:
    case TypeKind::Handle:
    case TypeKind::Managed:
    case TypeKind::SystemType:
        return "MonoObject*";
    default:
        return element.native;
    }
}

// The type the native function gives back to the runtime.
std::string ExternReturn(const TypeInfo& type)
{
    switch (type.kind)
    {
    case TypeKind::Void:
        return "void";
    case TypeKind::Bool:
        return "MonoBoolean";
    case TypeKind::String:
        return "MonoString*";
    case TypeKind::SystemType:
        return "MonoReflectionType*";
    case TypeKind::Object:
    case TypeKind::Handle:
    case TypeKind::Managed:
        return "MonoObject*";
    case TypeKind::Array:
        return "MonoArray*";
    default:
        return type.native;
    }
}

// The type a body gives back; it is converted for the runtime.
std::string BodyReturn(const TypeInfo& type)
{
    switch (type.kind)
    {
    case TypeKind::Bool:
        return "bool";
    case TypeKind::String:
        return "ScriptingStringResult";
    case TypeKind::Object:
        return "ScriptingObjectResult";
    default:
        return type.kind == TypeKind::Struct ? type.native : ExternReturn(type);
    }
}

class CallWriter
{
public:
    CallWriter(Output& out, const TypeTable& types, const ClassDescription& klass, const CallDescription& call)
        : m_Out(out), m_Types(types), m_Class(klass), m_Call(call), m_Signature(call.signature)
    {
    }

    void Write()
    {
        const TypeInfo& result = *m_Types.Find(m_Signature.returnType);
        m_Out << "// " + InternalCallName(m_Class, m_Call) + "\n";
        m_Out << ExternReturn(result) + " " + NativeFunctionName(m_Class, m_Call) + "(" + ExternParameters() + ")\n{\n";
        WriteNullChecks();
        WriteReceiver();
        WriteConversions();
        WriteBody(m_Signature.resultName.empty() ? result : *m_Types.Find(m_Call.type));
        m_Out << "}\n\n";
    }

private:
    bool HasReceiver() const { return !m_Signature.isStatic || m_Signature.receiverIsFirstParameter; }

    bool IsReceiverParameter(size_t index) const { return index == 0 && m_Signature.receiverIsFirstParameter; }

    bool IsResultParameter(const Parameter& parameter) const
    {
        return !m_Signature.resultName.empty() && parameter.name == m_Signature.resultName && parameter.passing == "out";
    }

    // The name a parameter has in the native function's signature.
    std::string ArgumentName(const Parameter& parameter) const
    {
        const TypeInfo& type = *m_Types.Find(parameter.type);
        if (!parameter.passing.empty() || IsConverted(type.kind))
            return parameter.name + "_";
        return parameter.name;
    }

    std::string ExternParameters() const
    {
        std::vector<std::string> list;
        if (!m_Signature.isStatic)
            list.push_back("MonoObject* self_");
        for (size_t i = 0; i < m_Signature.parameters.size(); ++i)
        {
            const Parameter& parameter = m_Signature.parameters[i];
            if (IsReceiverParameter(i))
            {
                list.push_back("MonoObject* self_");
                continue;
            }
            const TypeInfo& type = *m_Types.Find(parameter.type);
            std::string native = ExternReturn(type);
            if (parameter.passing == "ref")
                native = "const " + native + "*";
            else if (parameter.passing == "out")
                native += "*";
            list.push_back(native + " " + ArgumentName(parameter));
        }
        std::string text;
        for (size_t i = 0; i < list.size(); ++i)
            text += (i != 0 ? ", " : "") + list[i];
        return text;
    }

    void WriteNullChecks()
    {
        for (const Parameter& parameter : m_Signature.parameters)
        {
            if (parameter.notNull)
                m_Out << "    if (" + ArgumentName(parameter) + " == NULL)\n        RaiseNullExceptionFormatted(\"(null)\");\n";
        }
    }

    void WriteReceiver()
    {
        if (!HasReceiver())
            return;
        const TypeInfo* self = m_Types.Find(m_Class.name);
        const bool unchecked = m_Call.unchecked || m_Call.kind == MemberKind::Constructor;
        if (self == nullptr || (self->kind != TypeKind::Object && self->kind != TypeKind::Handle))
            m_Out << "    [[maybe_unused]] MonoObject* const self = self_;\n";
        else if (self->kind == TypeKind::Object)
            m_Out << (unchecked ? "    [[maybe_unused]] const ScriptingObjectArg<" + self->native + "> self(self_);\n"
                                : "    [[maybe_unused]] " + self->native + "& self = ScriptingReceiver<" + self->native + ">(self_);\n");
        else
            m_Out << (unchecked ? "    [[maybe_unused]] const ScriptingHandleArg<" + self->native + "> self(self_);\n"
                                : "    [[maybe_unused]] " + self->native + "& self = ScriptingHandleReceiver<" + self->native + ">(self_);\n");
    }

    void WriteConversions()
    {
        for (size_t i = 0; i < m_Signature.parameters.size(); ++i)
        {
            const Parameter& parameter = m_Signature.parameters[i];
            if (IsReceiverParameter(i) || IsResultParameter(parameter))
                continue;
            const TypeInfo& type = *m_Types.Find(parameter.type);
            const std::string& name = parameter.name;
            const std::string native = type.kind == TypeKind::Bool ? std::string("MonoBoolean") : type.native;
            const char* const kMaybe = "    [[maybe_unused]] ";
            if (parameter.passing == "ref")
                m_Out << kMaybe + ("const " + native + "& " + name + " = *" + name + "_;\n");
            else if (parameter.passing == "out")
                m_Out << kMaybe + (native + "& " + name + " = *" + name + "_;\n");
            else if (type.kind == TypeKind::Bool)
                m_Out << kMaybe + ("const bool " + name + " = " + name + "_ != 0;\n");
            else if (type.kind == TypeKind::String)
                m_Out << kMaybe + ("const ScriptingStringArg " + name + "(" + name + "_);\n");
            else if (type.kind == TypeKind::SystemType)
                m_Out << kMaybe + ("MonoClass* const " + name + " = ScriptingTypeToClass(" + name + "_);\n");
            else if (type.kind == TypeKind::Object)
                m_Out << kMaybe + ("const ScriptingObjectArg<" + type.native + "> " + name + "(" + name + "_);\n");
            else if (type.kind == TypeKind::Array)
                m_Out << kMaybe + ("const ScriptingArrayArg<" + ArrayElement(*type.element) + "> " + name + "(" + name + "_);\n");
        }
    }

    // self and the parameters, as a native function named by "= Function" takes them.
    std::string BodyArguments() const
    {
        std::string text = HasReceiver() ? "self" : "";
        for (size_t i = 0; i < m_Signature.parameters.size(); ++i)
        {
            const Parameter& parameter = m_Signature.parameters[i];
            if (IsReceiverParameter(i) || IsResultParameter(parameter))
                continue;
            text += (text.empty() ? "" : ", ") + parameter.name;
        }
        return text;
    }

    // The statement that hands the value of expression back.
    std::string ReturnStatement(const TypeInfo& result, const std::string& expression) const
    {
        if (!m_Signature.resultName.empty())
            return "*" + m_Signature.resultName + "_ = " + expression + ";";
        switch (result.kind)
        {
        case TypeKind::Void:
            return expression + ";";
        case TypeKind::Bool:
            return "return (" + expression + ") ? 1 : 0;";
        case TypeKind::String:
            return "return ScriptingStringResult(" + expression + ").managed;";
        case TypeKind::Object:
            return "return ScriptingObjectResult(" + expression + ").managed;";
        default:
            return "return " + expression + ";";
        }
    }

    void WriteBody(const TypeInfo& result)
    {
        if (m_Call.bodyKind == BodyKind::Block)
        {
            m_Out.FromDescription(m_Call.file, m_Call.bodyLine);
            if (result.kind == TypeKind::Void)
                m_Out << "    {" + m_Call.body + "}\n";
            else
                m_Out << "    const auto body = [&]() -> " + BodyReturn(result) + " {" + m_Call.body + "};\n";
            m_Out.Back();
            if (result.kind != TypeKind::Void)
                m_Out << "    " + ReturnStatement(result, "body()") + "\n";
            return;
        }
        const std::string expression =
            m_Call.bodyKind == BodyKind::Function ? m_Call.body + "(" + BodyArguments() + ")" : m_Call.body;
        m_Out.FromDescription(m_Call.file, m_Call.bodyLine);
        m_Out << "    " + ReturnStatement(result, expression) + "\n";
        m_Out.Back();
    }

    Output& m_Out;
    const TypeTable& m_Types;
    const ClassDescription& m_Class;
    const CallDescription& m_Call;
    const ExternSignature& m_Signature;
};

void CollectHeader(const TypeInfo* type, std::set<std::string>& headers)
{
    if (type == nullptr)
        return;
    if (type->element != nullptr)
        type = type->element;
    if (!type->header.empty())
        headers.insert(type->header);
}

std::set<std::string> Headers(const DescriptionFile& file, const TypeTable& types)
{
    std::set<std::string> headers;
    for (const ClassDescription& klass : file.classes)
    {
        if (!klass.calls.empty())
            CollectHeader(types.Find(klass.name), headers);
        for (const CallDescription& call : klass.calls)
        {
            CollectHeader(types.Find(call.type), headers);
            for (const Parameter& parameter : call.signature.parameters)
                CollectHeader(types.Find(parameter.type), headers);
        }
    }
    return headers;
}

std::string TableName(const ClassDescription& klass)
{
    std::string name = "kExportCalls_" + klass.FullName();
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

std::string WriteNativeSource(const DescriptionFile& file, const TypeTable& types, const std::string& outputPath)
{
    Output out(outputPath);
    out << "// Generated by ordel-bindgen from " + file.path + ".\n// Do not edit: change the description.\n\n";
    out << "#include \"Runtime/Export/BindingSupport.h\"\n\n";
    std::set<std::string> headers = Headers(file, types);
    headers.insert(file.includes.begin(), file.includes.end());
    for (const std::string& header : headers)
        out << "#include \"" + header + "\"\n";
    out << "\n";
    for (const NativeBlock& block : file.nativeBlocks)
    {
        out.FromDescription(file.path, block.line);
        out << block.text + "\n";
        out.Back();
    }
    for (const ClassDescription& klass : file.classes)
    {
        for (const CallDescription& call : klass.calls)
            CallWriter(out, types, klass, call).Write();
        if (klass.calls.empty())
            continue;
        const std::string size = std::to_string(klass.calls.size());
        out << "extern const ScriptingInternalCall " + TableName(klass) + "[" + size + "];\n";
        out << "const ScriptingInternalCall " + TableName(klass) + "[" + size + "] = {\n";
        for (const CallDescription& call : klass.calls)
            out << "    {\"" + InternalCallName(klass, call) + "\", (const void*)&" + NativeFunctionName(klass, call) + "},\n";
        out << "};\n\n";
    }
    return out.Text();
}

std::string WriteRegistrationSource(const Descriptions& descriptions)
{
    std::vector<const ClassDescription*> classes;
    for (const DescriptionFile& file : descriptions.files)
    {
        for (const ClassDescription& klass : file.classes)
        {
            if (!klass.calls.empty())
                classes.push_back(&klass);
        }
    }
    std::stable_sort(classes.begin(), classes.end(), [](const ClassDescription* a, const ClassDescription* b) {
        return Lower(a->FullName()) < Lower(b->FullName());
    });
    std::string text = "// Generated by ordel-bindgen: the engine API's internal calls, class by class, ordered\n"
                       "// by the class's full name without regard to case.\n\n"
                       "#include \"Runtime/Export/ExportRegistry.h\"\n\n";
    for (const ClassDescription* klass : classes)
        text += "extern const ScriptingInternalCall " + TableName(*klass) + "[" + std::to_string(klass->calls.size()) + "];\n";
    text += "\nnamespace\n{\nconst ExportCallTable kTables[] = {\n";
    for (const ClassDescription* klass : classes)
        text += "    {" + TableName(*klass) + ", " + std::to_string(klass->calls.size()) + "},\n";
    if (classes.empty())
        text += "    {nullptr, 0},\n";
    text += "};\n}\n\n";
    text += "const ExportCallTable* GetGeneratedExportCallTables(size_t* count)\n{\n";
    text += "    *count = " + std::to_string(classes.size()) + ";\n    return kTables;\n}\n";
    return text;
}
} // namespace bindings
