package com.surgerygame;

import android.os.Handler;
import android.os.HandlerThread;
import android.os.Looper;
import android.view.Choreographer;

/**
 * The game thread: every native entry runs on it, one at a time, and it steps the game once a
 * display frame while started. One per process, so a recreated activity finds the game as it
 * left it.
 */
final class GameLoop implements Choreographer.FrameCallback {
    private static GameLoop instance;

    private final HandlerThread thread = new HandlerThread("SurgeryGame");
    private final Handler handler;
    private final Handler mainThread = new Handler(Looper.getMainLooper());
    private Runnable onEnded = () -> {};
    private boolean running; // game thread only
    private boolean ended;   // game thread only

    static synchronized GameLoop get() {
        if (instance == null) instance = new GameLoop();
        return instance;
    }

    private GameLoop() {
        thread.start();
        handler = new Handler(thread.getLooper());
    }

    /** Runs the task on the game thread. */
    void post(Runnable task) {
        handler.post(task);
    }

    /** What to do on the main thread once the game has ended (the title's back key). */
    void setOnEnded(Runnable task) {
        post(() -> onEnded = task);
    }

    /** Steps the game from the next display frame on. */
    void start() {
        post(() -> {
            if (running || ended) return;
            running = true;
            Choreographer.getInstance().postFrameCallback(this);
        });
    }

    void stop() {
        post(() -> {
            running = false;
            Choreographer.getInstance().removeFrameCallback(this);
        });
    }

    @Override
    public void doFrame(long frameTimeNanos) {
        if (!running) return;
        if (!GameLib.frame(frameTimeNanos)) {
            running = false;
            ended = true;
            mainThread.post(onEnded);
            return;
        }
        Choreographer.getInstance().postFrameCallback(this);
    }
}
