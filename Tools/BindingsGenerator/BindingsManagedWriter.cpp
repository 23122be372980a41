#include "Tools/BindingsGenerator/BindingsDescription.h"

#include <map>
#include <set>

namespace bindings
{
namespace
{
const char* const kInternalCall = "        [MethodImpl(MethodImplOptions.InternalCall)]\n";

std::string Join(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += word + " ";
    return text;
}

std::string ParameterList(const std::vector<Parameter>& parameters)
{
    std::string text;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const Parameter& parameter = parameters[i];
        text += (i != 0 ? ", " : "") + (parameter.passing.empty() ? "" : parameter.passing + " ") + parameter.type + " "
              + parameter.name;
    }
    return text;
}

class ClassWriter
{
public:
    ClassWriter(std::string& out, const TypeTable& types, const ClassDescription& klass) : m_Out(out), m_Types(types), m_Class(klass) {}

    void Write()
    {
        m_Out += "namespace " + m_Class.nameSpace + "\n{\n";
        m_Out += std::string("    partial ") + (m_Class.isStruct ? "struct " : "class ") + m_Class.name + "\n    {\n";
        std::set<std::string> writtenProperties;
        for (const CallDescription& call : m_Class.calls)
        {
            if (call.kind == MemberKind::Getter || call.kind == MemberKind::Setter)
            {
                if (writtenProperties.insert(call.name).second)
                    Property(call.name);
            }
            else if (call.kind == MemberKind::Constructor)
                m_Out += kInternalCall + ("        " + Join(call.modifiers) + "extern " + m_Class.name + "("
                                          + ParameterList(call.parameters) + ");\n");
            else if (call.signature.method == call.name)
                m_Out += kInternalCall + ("        " + Join(call.modifiers) + "extern " + call.type + " " + call.name + "("
                                          + ParameterList(call.parameters) + ");\n");
            else
                ValueTypeMethod(call);
        }
        m_Out += "    }\n}\n";
    }

private:
    bool IsStruct(const std::string& type) const { return m_Types.Find(type)->kind == TypeKind::Struct; }

    void Property(const std::string& name)
    {
        const CallDescription* getter = nullptr;
        const CallDescription* setter = nullptr;
        for (const CallDescription& call : m_Class.calls)
        {
            if (call.name == name && call.kind == MemberKind::Getter)
                getter = &call;
            else if (call.name == name && call.kind == MemberKind::Setter)
                setter = &call;
        }
        const CallDescription& any = getter != nullptr ? *getter : *setter;
        const std::string head = "        " + Join(any.modifiers);
        if (!IsStruct(any.type))
        {
            m_Out += head + "extern " + any.type + " " + name + "\n        {\n";
            if (getter != nullptr)
                m_Out += "    " + std::string(kInternalCall) + "            get;\n";
            if (setter != nullptr)
                m_Out += "    " + std::string(kInternalCall) + "            set;\n";
            m_Out += "        }\n";
            return;
        }
        // A value-type property reaches the engine through a local value.
        m_Out += head + any.type + " " + name + "\n        {\n";
        if (getter != nullptr)
            m_Out += "            get { " + any.type + " value; " + getter->signature.method + "(out value); return value; }\n";
        if (setter != nullptr)
            m_Out += "            set { " + setter->signature.method + "(ref value); }\n";
        m_Out += "        }\n";
        for (const CallDescription* call : {getter, setter})
        {
            if (call == nullptr)
                continue;
            const bool isStatic = call->signature.isStatic;
            m_Out += kInternalCall + ("        private " + std::string(isStatic ? "static " : "") + "extern void "
                                      + call->signature.method + "(" + ParameterList(call->signature.parameters) + ");\n");
        }
    }

    // The method as scripts see it, and the INTERNAL_CALL_ extern it calls:
    // the receiver first, value types by reference, a value-type result
    // through the trailing out parameter.
    void ValueTypeMethod(const CallDescription& call)
    {
        const ExternSignature& s = call.signature;
        m_Out += "        " + Join(call.modifiers) + call.type + " " + call.name + "(" + ParameterList(call.parameters) + ")\n        {\n";
        std::string arguments;
        for (size_t i = 0; i < s.parameters.size(); ++i)
        {
            const Parameter& parameter = s.parameters[i];
            std::string argument = i == 0 && s.receiverIsFirstParameter ? std::string("this") : parameter.name;
            if (!parameter.passing.empty() && !(i == 0 && s.receiverIsFirstParameter))
                argument = parameter.passing + " " + argument;
            arguments += (i != 0 ? ", " : "") + argument;
        }
        const std::string callText = s.method + "(" + arguments + ");\n";
        if (!s.resultName.empty())
            m_Out += "            " + call.type + " " + s.resultName + ";\n            " + callText + "            return "
                   + s.resultName + ";\n";
        else if (call.type == "void")
            m_Out += "            " + callText;
        else
            m_Out += "            return " + callText;
        m_Out += "        }\n";
        m_Out += kInternalCall + ("        private static extern " + s.returnType + " " + s.method + "("
                                  + ParameterList(s.parameters) + ");\n");
    }

    std::string& m_Out;
    const TypeTable& m_Types;
    const ClassDescription& m_Class;
};
} // namespace

std::string WriteManagedSource(const DescriptionFile& file, const TypeTable& types)
{
    std::string out = "// Generated by ordel-bindgen from " + file.path + ".\n// Do not edit: change the description.\n\n";
    out += "using System;\nusing System.Collections;\nusing System.Runtime.CompilerServices;\n";
    for (const ClassDescription& klass : file.classes)
    {
        out += "\n";
        ClassWriter(out, types, klass).Write();
    }
    return out;
}
} // namespace bindings
