public class Game {}
