public class Kit {}
