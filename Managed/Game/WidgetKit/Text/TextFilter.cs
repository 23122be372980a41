using OrdelEngine;

// Decides, character by character, what a text input field on its object
// accepts.
public class TextFilter : MonoBehaviour
{
    public enum Mode
    {
        None,
        Integer,
        Decimal,
        Alphanumeric,
        Username,
        PersonName,
    }

    public Mode mode = Mode.None;

    void Start()
    {
        TextInputField field = GetComponent<TextInputField>();
        if (field != null)
            field.charFilter = Filter;
    }

    static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
    static bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }
    static bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }

    // The accepted character (its case possibly changed), or 0 to refuse it.
    public char Filter(string text, char ch)
    {
        if (mode == Mode.None || !enabled)
            return ch;
        text = text ?? "";
        switch (mode)
        {
        case Mode.Integer:
        case Mode.Decimal:
            if (IsDigit(ch) || (ch == '-' && text.Length == 0))
                return ch;
            if (mode == Mode.Decimal && ch == '.' && text.IndexOf('.') < 0)
                return ch;
            return (char)0;
        case Mode.Alphanumeric:
            return IsDigit(ch) || IsLower(ch) || IsUpper(ch) ? ch : (char)0;
        case Mode.Username:
            if (IsUpper(ch))
                return (char)(ch - 'A' + 'a');
            return IsLower(ch) || IsDigit(ch) ? ch : (char)0;
        case Mode.PersonName:
            return PersonName(text, ch);
        }
        return ch;
    }

    static char PersonName(string text, char ch)
    {
        char last = text.Length > 0 ? text[text.Length - 1] : ' ';
        if (IsLower(ch))
            return last == ' ' ? (char)(ch - 'a' + 'A') : ch;
        if (IsUpper(ch))
            return last != ' ' && last != '\'' ? (char)(ch - 'A' + 'a') : ch;
        if (ch == '\'')
            return last != ' ' && last != '\'' && text.IndexOf('\'') < 0 ? ch : (char)0;
        if (ch == ' ')
            return last != ' ' && last != '\'' ? ch : (char)0;
        return (char)0;
    }
}
