using System.IO;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Two languages for the game's string table.
    public class LanguageHolder : MonoBehaviour
    {
        public TextAsset[] languages;
    }

    // The developer menu made by HudRoom's view manager.
    public static class DebugCases
    {
        static DebugMenu Menu
        {
            get { return DebugMenu.instance; }
        }

        public static void Open(int page)
        {
            Menu.shown = true;
            Menu.page = page;
        }

        public static bool Press(string label) { return Menu.Press(label); }
        public static void SetName(string name) { Menu.snapshotName = name; }
        public static int Page() { return Menu.page; }
        public static bool Shown() { return Menu.shown; }

        // The labels of the page's buttons.
        public static string Labels(int page)
        {
            StringBuilder text = new StringBuilder();
            foreach (DebugMenu.Row row in Menu.Rows(page))
                text.Append(text.Length > 0 ? " | " : string.Empty).Append(row.label);
            return text.ToString();
        }

        public static void DeleteSnapshots()
        {
            foreach (string file in SaveGameManager.instance.ListSnapshots())
                SaveGameManager.instance.DeleteSnapshot(file);
        }

        // Whether a file of that name stands anywhere under the user's data folder.
        public static bool FileUnderData(string name)
        {
            string root = Path.GetDirectoryName(Application.persistentDataPath);
            return Directory.GetFiles(root, name, SearchOption.AllDirectories).Length > 0;
        }

        public static string Quality() { return QualitySettings.names[QualitySettings.GetQualityLevel()]; }
        public static void SelectQuality(string name) { DebugMenu.SelectQuality(name); }
        public static string Language() { return LocalizedStrings.instance.currentLanguage; }

        // The game's string table (made by whichever scene asked first) given the room's two languages.
        public static void UseRoomLanguages()
        {
            LanguageHolder room = GameObject.Find("Strings").GetComponent<LanguageHolder>();
            LocalizedStrings.instance.languages = room.languages;
        }
    }
}
