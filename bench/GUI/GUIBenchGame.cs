using OrdelEngine;

namespace OrdelBench
{
    // 100 labels and 100 buttons placed by the automatic layout.
    public class Layout200 : MonoBehaviour
    {
        private static string[] s_Labels;

        void Awake()
        {
            s_Labels = new string[100];
            for (int i = 0; i < 100; ++i)
                s_Labels[i] = "Label " + i;
        }

        void OnGUI()
        {
            for (int i = 0; i < 100; ++i)
            {
                GUIAutoLayout.Label(s_Labels[i]);
                GUIAutoLayout.Button("Button");
            }
        }
    }
}
