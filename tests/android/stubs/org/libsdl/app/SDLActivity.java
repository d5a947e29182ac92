package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/** The members of SDL's activity that the app uses, with SDL 2's signatures. */
public class SDLActivity extends Activity {
    /** False once every library of getLibraries() has loaded. */
    public static boolean mBrokenLibraries = true;

    /** The shared libraries to load, in order; SDL runs SDL_main of the last one. */
    protected String[] getLibraries() { throw new RuntimeException("Stub!"); }

    /** A key, by Android key code, to SDL's event queue (SDL_android.c's onNativeKeyDown). */
    public static native void onNativeKeyDown(int keycode);
    public static native void onNativeKeyUp(int keycode);

    @Override protected void onCreate(Bundle savedInstanceState) { throw new RuntimeException("Stub!"); }
    @Override protected void onDestroy() { throw new RuntimeException("Stub!"); }
    @Override public void onWindowFocusChanged(boolean hasFocus) { throw new RuntimeException("Stub!"); }
}
