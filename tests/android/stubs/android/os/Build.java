package android.os;

public class Build {
    public static final String MANUFACTURER = null;
    public static final String MODEL = null;

    public static class VERSION {
        // Not a constant (as on a phone, where it is read at run time): javac keeps every
        // version branch of the code it compiles.
        public static final int SDK_INT = Integer.getInteger("sdk", 0);
        public static final String RELEASE = null;
    }

    public static class VERSION_CODES {
        public static final int R = 30;
        public static final int TIRAMISU = 33;
    }
}
