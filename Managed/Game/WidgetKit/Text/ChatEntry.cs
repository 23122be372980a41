using OrdelEngine;

// A chat line: return selects the input field on its object, and a
// submitted line goes to a text log.
public class ChatEntry : MonoBehaviour
{
    public TextLog log;
    public bool fillWithSamples;

    TextInputField input;
    bool skipNextReturn;

    void Start()
    {
        input = GetComponent<TextInputField>();
        if (!fillWithSamples || log == null)
            return;
        for (int i = 0; i < 30; ++i)
            log.Add((i % 2 == 0 ? "[ffffff]" : "[aaaaaa]") + "This is a sample line of the chat, number " + i + "[-]");
    }

    void Update()
    {
        if (!Input.GetKeyUp(KeyCode.Return))
            return;
        if (!skipNextReturn && input != null && !input.isSelected)
            input.isSelected = true;
        skipNextReturn = false;
    }

    // The input field's submit message.
    void OnSubmit()
    {
        if (log != null && input != null)
        {
            string text = UiTools.RemoveMarkup(input.typedText);
            if (!string.IsNullOrEmpty(text))
            {
                log.Add(text);
                input.content = "";
                input.isSelected = false;
            }
        }
        skipNextReturn = true;
    }
}
