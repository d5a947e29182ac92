package android.content;

public abstract class Context {
    public abstract String getPackageName();
    public final String getString(int resId) { throw new RuntimeException("Stub!"); }
    public abstract void startActivity(Intent intent);
}
