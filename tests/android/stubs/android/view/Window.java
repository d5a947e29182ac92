package android.view;

public abstract class Window {
    public abstract View getDecorView();
    /** Android 11 (API 30) and later; null before the window is attached. */
    public WindowInsetsController getInsetsController() { throw new RuntimeException("Stub!"); }
    public void addFlags(int flags) { throw new RuntimeException("Stub!"); }
}
