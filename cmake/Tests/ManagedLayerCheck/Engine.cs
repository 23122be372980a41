public class Engine {}
