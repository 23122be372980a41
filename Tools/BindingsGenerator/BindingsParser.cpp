/*
 * Reads the text of a bindings description into the structures that the two writers turn into
 * managed and native source. Run walks the raw lines and lets the first word of each choose a
 * handler; a line that starts with no known keyword is taken as a call of the class declared last.
 * Calls are read left to right through a Cursor over one trimmed line, while C++ blocks are read
 * from the raw lines and may move the shared m_Index forward. A malformed line ends parsing with a
 * DescriptionError that carries the path and the line m_Index stands on, so m_Index must be right
 * before Fail is called.
 */
#include "Tools/BindingsGenerator/BindingsDescription.h"

#include <cctype>
#include <set>
#include <sstream>

namespace bindings
{
namespace
{
// extern is listed so that the modifier loop in ParseCall consumes it, but it is recorded apart
// from the others.
const std::set<std::string> kModifiers = {"public", "private", "protected", "internal", "static",
                                          "override", "new", "sealed", "virtual", "extern"};
// Keep this in step with the chain in ParseType: a kind added only here would pass the check there
// and end up as Managed.
const std::set<std::string> kTypeKinds = {"struct", "enum", "object", "handle", "managed"};

// Carriage returns count as blanks, so lines with Windows endings parse the same. Text made only
// of blanks gives an empty string.
std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

bool IsIdentifierStart(char c)
{
    // The cast matters because isalpha is undefined for a negative char, which bytes outside ASCII
    // can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads one description file line by line; blocks of C++ may span lines.
class Parser
{
public:
    // Lines are stored untrimmed, because blocks are copied from them verbatim and columns are
    // counted in them.
    Parser(const std::string& path, const std::string& text, Descriptions& descriptions)
        : m_Path(path), m_Descriptions(descriptions)
    {
        std::istringstream stream(text);
        std::string line;
        while (std::getline(stream, line))
            m_Lines.push_back(line);
    }

    void Run()
    {
        DescriptionFile file;
        file.path = m_Path;
        size_t slash = m_Path.find_last_of('/');
        std::string name = slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
        // The stem ends at the first dot, not the last: Runtime/Camera.bindings.txt gives Camera.
        file.stem = name.substr(0, name.find('.'));
        // The handlers write through this pointer into a local, so they may run only while this
        // loop does.
        m_File = &file;
        // The index is a member because ReadBlock advances it to the line of the closing brace;
        // the increment then resumes on the line after the block.
        for (m_Index = 0; m_Index < m_Lines.size(); ++m_Index)
        {
            const std::string line = Trim(m_Lines[m_Index]);
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> words = SplitWords(line);
            // Keywords win over calls, so a call line can't begin with one of these words.
            if (words[0] == "include")
                ParseInclude(words);
            else if (words[0] == "type")
                ParseType(words);
            else if (words[0] == "class" || words[0] == "struct")
                ParseClass(words);
            else if (words[0] == "native")
                ParseNative(line);
            else
                ParseCall(line);
        }
        // The file is copied in only after its last line has parsed, so a failure leaves no
        // half-read file in the list.
        m_Descriptions.files.push_back(file);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw DescriptionError(m_Path + ":" + std::to_string(LineNumber()) + ": " + message);
    }

    // m_Index counts from zero, messages and #line directives from one.
    int LineNumber() const { return int(m_Index) + 1; }

    void ParseInclude(const std::vector<std::string>& words)
    {
        if (words.size() != 2)
            Fail("an include names one header: include Runtime/Module/Header.h");
        std::string header = words[1];
        // The delimiters are dropped because the native writer puts its own quotes around the
        // name: <vector> is stored as vector.
        if (header.size() >= 2 && (header[0] == '"' || header[0] == '<'))
            header = header.substr(1, header.size() - 2);
        m_File->includes.push_back(header);
    }

    // type <kind> <ManagedName> [<NativeType>] [<header>]
    void ParseType(const std::vector<std::string>& words)
    {
        // The fields are positional, so a header can be given only after a native type.
        if (words.size() < 3 || words.size() > 5 || kTypeKinds.count(words[1]) == 0)
            Fail("a type line reads: type struct|enum|object|handle|managed ManagedName [NativeType] [header]");
        TypeDeclaration declaration;
        declaration.file = m_Path;
        declaration.line = LineNumber();
        TypeInfo& info = declaration.info;
        const std::string& kind = words[1];
        info.kind = kind == "struct" ? TypeKind::Struct
                  : kind == "enum"   ? TypeKind::Enum
                  : kind == "object" ? TypeKind::Object
                  : kind == "handle" ? TypeKind::Handle
                                     : TypeKind::Managed;
        info.managed = words[2];
        info.native = words.size() > 3 ? words[3] : std::string();
        info.header = words.size() > 4 ? words[4] : std::string();
        // An enum may leave out its native type: "type enum KeyCode" gets int. A managed type may
        // leave it out too and keeps it empty, while the other kinds are rejected below.
        if (info.kind == TypeKind::Enum && info.native.empty())
            info.native = "int";
        const bool needsNative = info.kind == TypeKind::Struct || info.kind == TypeKind::Object || info.kind == TypeKind::Handle;
        if (needsNative && info.native.empty())
            Fail("type " + info.managed + " needs its native type");
        m_Descriptions.typeDeclarations.push_back(declaration);
    }

    // Opens a new entry that takes the calls on the following lines, until the next class or
    // struct line.
    void ParseClass(const std::vector<std::string>& words)
    {
        if (words.size() != 2)
            Fail("a class line reads: class Name (or class Namespace.Name, or struct Name)");
        ClassDescription klass;
        klass.file = m_Path;
        klass.line = LineNumber();
        klass.isStruct = words[0] == "struct";
        const std::string& full = words[1];
        // The last dot separates the namespace from the name: A.B.C becomes namespace A.B and
        // class C. Without a dot the default namespace is used.
        size_t dot = full.find_last_of('.');
        klass.nameSpace = dot == std::string::npos ? std::string("OrdelEngine") : full.substr(0, dot);
        klass.name = dot == std::string::npos ? full : full.substr(dot + 1);
        m_File->classes.push_back(klass);
    }

    void ParseNative(const std::string& line)
    {
        size_t brace = line.find('{');
        // The dispatch in Run guarantees that the line starts with the word native; only blanks
        // may stand between that word and the brace.
        if (brace == std::string::npos || Trim(line.substr(6, brace - 6)) != "")
            Fail("a native block starts with: native {");
        NativeBlock block;
        // Taken before ReadBlock moves m_Index, so that the #line directive points to the line
        // where the block opens.
        block.line = LineNumber();
        // The brace is searched again in the raw line because ReadBlock counts columns there, not
        // in the trimmed line.
        block.text = ReadBlock(m_Lines[m_Index].find('{') + 1);
        m_File->nativeBlocks.push_back(block);
    }

    // The text after the opening brace up to its matching brace, across
    // lines; m_Index ends on the closing brace's line. Strings, characters
    // and comments may hold braces.
    std::string ReadBlock(size_t column)
    {
        std::string text;
        // The opening brace is already behind the start column, so depth starts at one. For "{ if
        // (a) { b(); } }" it goes 1, 2, 1, 0, and the final brace is left out of the text.
        int depth = 1;
        size_t line = m_Index;
        const size_t firstLine = m_Index;
        bool inBlockComment = false;
        // The column applies to the first line only; later lines are read from their start.
        for (; line < m_Lines.size(); ++line, column = 0)
        {
            const std::string& s = m_Lines[line];
            for (size_t i = column; i < s.size(); ++i)
            {
                char c = s[i];
                if (inBlockComment)
                {
                    if (c == '*' && i + 1 < s.size() && s[i + 1] == '/')
                    {
                        inBlockComment = false;
                        text += "*/";
                        ++i;
                        continue;
                    }
                    text += c;
                    continue;
                }
                if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
                {
                    // The rest of the line is comment, so it is copied without counting its
                    // braces.
                    text += s.substr(i);
                    break;
                }
                if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
                {
                    inBlockComment = true;
                    text += "/*";
                    ++i;
                    continue;
                }
                if (c == '"' || c == '\'')
                {
                    size_t end = i + 1;
                    // A backslash skips the character after it, so an escaped quote doesn't end
                    // the literal. The skip can step past the end of the line, hence the >= in the
                    // test below.
                    while (end < s.size() && s[end] != c)
                        end += s[end] == '\\' ? 2 : 1;
                    if (end >= s.size())
                    {
                        // Fail reports the line m_Index stands on, so it is moved from the opening
                        // line to the offending one first.
                        m_Index = line;
                        Fail("unterminated literal in a block");
                    }
                    text += s.substr(i, end - i + 1);
                    i = end;
                    continue;
                }
                if (c == '{')
                    ++depth;
                else if (c == '}' && --depth == 0)
                {
                    if (!Trim(s.substr(i + 1)).empty())
                    {
                        m_Index = line;
                        Fail("nothing may follow the closing brace of a block");
                    }
                    m_Index = line;
                    return text;
                }
                text += c;
            }
            // Line breaks are kept so that the lines of the copied body still match the
            // description after the #line directive.
            text += '\n';
        }
        // The error names the line where the block opens, since the end of the text would say
        // little about which block it is.
        m_Index = firstLine;
        Fail("the block has no closing brace");
    }

    // ---------------------------------------------------------------------
    // Calls

    struct Cursor
    {
        // Refers to the caller's string, which must outlive the cursor.
        const std::string& text;
        size_t pos;

        void SkipSpace()
        {
            while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
                ++pos;
        }
        bool AtEnd()
        {
            SkipSpace();
            return pos >= text.size();
        }
        // Compares a plain prefix with no word boundary, so it suits punctuation, not words; "="
        // also matches at "=>". Blanks are skipped even when the token isn't there.
        bool Peek(const char* token)
        {
            SkipSpace();
            return text.compare(pos, std::char_traits<char>::length(token), token) == 0;
        }
        bool Accept(const char* token)
        {
            if (!Peek(token))
                return false;
            pos += std::char_traits<char>::length(token);
            return true;
        }
        // An identifier, dots allowed between parts; "" when none is here.
        std::string Identifier()
        {
            SkipSpace();
            size_t begin = pos;
            if (pos >= text.size() || !IsIdentifierStart(text[pos]))
                return std::string();
            while (pos < text.size() && (IsIdentifierChar(text[pos]) || text[pos] == '.'))
                ++pos;
            return text.substr(begin, pos - begin);
        }
    };

    std::string ExpectIdentifier(Cursor& cursor, const char* what)
    {
        std::string name = cursor.Identifier();
        if (name.empty())
            Fail(std::string("expected ") + what + " at \"" + cursor.text.substr(cursor.pos, 20) + "\"");
        return name;
    }

    // A type: an identifier, "[]" for an array.
    std::string ParseTypeName(Cursor& cursor)
    {
        // One pair of brackets is taken at most: for int[][] the caller next expects a name and
        // fails at the second pair.
        std::string type = ExpectIdentifier(cursor, "a type");
        if (cursor.Accept("["))
        {
            if (!cursor.Accept("]"))
                Fail("an array type is written T[]");
            type += "[]";
        }
        return type;
    }

    // [Attribute] ... at the cursor.
    std::vector<std::string> ParseAttributes(Cursor& cursor)
    {
        std::vector<std::string> attributes;
        while (cursor.Accept("["))
        {
            attributes.push_back(ExpectIdentifier(cursor, "an attribute name"));
            if (!cursor.Accept("]"))
                Fail("an attribute is written [Name]");
        }
        return attributes;
    }

    // The caller has already consumed the opening parenthesis; the closing one is consumed here.
    std::vector<Parameter> ParseParameters(Cursor& cursor)
    {
        std::vector<Parameter> parameters;
        if (cursor.Accept(")"))
            return parameters;
        do
        {
            Parameter parameter;
            for (const std::string& attribute : ParseAttributes(cursor))
            {
                if (attribute != "NotNull")
                    Fail("unknown parameter attribute [" + attribute + "]; parameters know [NotNull]");
                parameter.notNull = true;
            }
            // The first word may be the passing or already the type. In "ref Vector3 v" ref is
            // kept as the passing; in "int n" the cursor goes back so that int is read as the
            // type.
            size_t save = cursor.pos;
            std::string word = cursor.Identifier();
            if (word == "ref" || word == "out")
                parameter.passing = word;
            else
                cursor.pos = save;
            parameter.type = ParseTypeName(cursor);
            parameter.name = ExpectIdentifier(cursor, "a parameter name");
            parameters.push_back(parameter);
        } while (cursor.Accept(","));
        if (!cursor.Accept(")"))
            Fail("expected , or ) in the parameter list");
        return parameters;
    }

    void ParseCall(const std::string& line)
    {
        if (m_File->classes.empty())
            Fail("a call must follow a class line");
        // Stays valid to the end of the method, since nothing called from here adds a class.
        ClassDescription& klass = m_File->classes.back();
        CallDescription call;
        call.file = m_Path;
        call.line = LineNumber();

        Cursor cursor{line, 0};
        for (const std::string& attribute : ParseAttributes(cursor))
        {
            if (attribute != "Unchecked")
                Fail("unknown attribute [" + attribute + "]; calls know [Unchecked]");
            call.unchecked = true;
        }
        std::string word;
        for (;;)
        {
            size_t save = cursor.pos;
            word = cursor.Identifier();
            // Also ends the loop when no identifier is left, because the empty string is not a
            // modifier.
            if (kModifiers.count(word) == 0)
            {
                cursor.pos = save;
                break;
            }
            // Kept out of the modifiers because the managed writer adds extern itself where the
            // declaration needs it.
            if (word == "extern")
                call.isExtern = true;
            else
                call.modifiers.push_back(word);
        }

        size_t save = cursor.pos;
        std::string first = cursor.Identifier();
        // The parenthesis tells a constructor from a member that returns its own class: in class
        // Camera, "Camera(" is a constructor, while "Camera Find(" goes back and reads Camera as
        // the return type.
        if (first == klass.name && cursor.Peek("("))
        {
            cursor.Accept("(");
            call.kind = MemberKind::Constructor;
            call.type = "void";
            call.name = ".ctor";
            call.parameters = ParseParameters(cursor);
        }
        else
        {
            cursor.pos = save;
            call.type = ParseTypeName(cursor);
            call.name = ExpectIdentifier(cursor, "a member name");
            if (call.name.find('.') != std::string::npos)
                Fail("a member name has no dots: " + call.name);
            if (cursor.Accept("("))
            {
                call.kind = MemberKind::Method;
                call.parameters = ParseParameters(cursor);
            }
            else if (cursor.Accept("{"))
            {
                std::string accessor = ExpectIdentifier(cursor, "get or set");
                // A property with both accessors takes two lines and yields two calls of the same
                // name, which the managed writer joins into one property.
                if ((accessor != "get" && accessor != "set") || !cursor.Accept(";") || !cursor.Accept("}"))
                    Fail("a property call is written { get; } or { set; }, one accessor a line");
                call.kind = accessor == "get" ? MemberKind::Getter : MemberKind::Setter;
            }
            else
                Fail("expected ( after a method name or { get; } / { set; } after a property name");
        }
        ParseBody(cursor, call);
        // Added only once the body has parsed. The signature that the writers read is not filled
        // in here.
        klass.calls.push_back(call);
    }

    void ParseBody(Cursor& cursor, CallDescription& call)
    {
        // Recorded before ReadBlock can move m_Index to the end of the block.
        call.bodyLine = LineNumber();
        // Must be tested before "=", which would match the first character of "=>" and then reject
        // the rest as a function name.
        if (cursor.Accept("=>"))
        {
            std::string expression = Trim(cursor.text.substr(cursor.pos));
            // The native writer places the expression inside a statement of its own, possibly in
            // parentheses, so one closing semicolon is removed: "=> self.GetDepth();" becomes
            // self.GetDepth().
            if (!expression.empty() && expression.back() == ';')
                expression = Trim(expression.substr(0, expression.size() - 1));
            if (expression.empty())
                Fail("=> needs an expression");
            call.bodyKind = BodyKind::Expression;
            call.body = expression;
        }
        else if (cursor.Accept("="))
        {
            std::string function = Trim(cursor.text.substr(cursor.pos));
            for (char c : function)
            {
                // Only a name is allowed, since the writer appends the argument list: Camera::Find
                // passes, while Find() and a trailing semicolon fail.
                if (!IsIdentifierChar(c) && c != ':')
                    Fail("= names a native function: = FunctionName");
            }
            if (function.empty())
                Fail("= names a native function: = FunctionName");
            call.bodyKind = BodyKind::Function;
            call.body = function;
        }
        else if (cursor.Peek("{"))
        {
            call.bodyKind = BodyKind::Block;
            // The declaration was trimmed: the raw line starts with the removed blanks.
            const std::string& raw = m_Lines[m_Index];
            // Turns a position in the trimmed line into a raw column just past the brace. With
            // four leading blanks and "int Get() { return 1; }" the brace is at 10, so reading
            // starts at 4 + 10 + 1 = 15.
            call.body = ReadBlock(raw.find_first_not_of(" \t") + cursor.pos + 1);
        }
        else
            Fail("a call needs a body: => expression, { statements } or = NativeFunction");
    }

    std::string m_Path;
    // Owned by the caller and appended to, so one object can gather several files.
    Descriptions& m_Descriptions;
    std::vector<std::string> m_Lines;
    size_t m_Index = 0;
    // Set by Run to its local file; not valid once Run has returned.
    DescriptionFile* m_File = nullptr;
};
} // namespace

// Appends to descriptions and throws DescriptionError on the first malformed line. Type
// declarations are added as they are read, so those before the error remain.
void ParseDescription(const std::string& path, const std::string& text, Descriptions& descriptions)
{
    Parser parser(path, text, descriptions);
    parser.Run();
}
} // namespace bindings
