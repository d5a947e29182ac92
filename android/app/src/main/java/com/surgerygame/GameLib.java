package com.surgerygame;

/**
 * The native game library's entries for a JVM without SDL's activity (the JVM tests; on a
 * phone SDL's activity runs the game through SDL_main instead). Call them on one game thread
 * only, in this order: setFolders, surfaceCreated when a surface has its size, then frame once
 * a display frame; touches, the back key and pause/resume as they come. Entries that come
 * before setFolders, or before the first surface, do nothing; null or empty folders and
 * surfaces with no pixels are refused with a log line.
 */
public final class GameLib {
    private GameLib() {}

    /** Loads libsurgerygame.so from the app's native library folder. */
    public static void load() {
        System.loadLibrary("surgerygame");
    }

    /** The asset folder and the writable folder (settings, downloads). Only the first call of
     *  a process counts. */
    public static native void setFolders(String assetFolder, String dataFolder);

    /** A rendering surface of this size in pixels; the first one launches the game. */
    public static native void surfaceCreated(int width, int height);

    /** One display frame (Choreographer time); false once the game has ended. */
    public static native boolean frame(long frameTimeNanos);

    /** Touches in view pixels, origin at the upper left; id stays the same for one finger. */
    public static native void touchBegan(int id, float x, float y);

    public static native void touchMoved(int id, float x, float y);

    public static native void touchEnded(int id, float x, float y);

    public static native void touchCancelled(int id, float x, float y);

    /** The back key, once per press (no repeats). */
    public static native void backKey();

    /** The app went to the background. */
    public static native void pause();

    /** The app came back to the foreground. */
    public static native void resume();
}
