package com.surgerygame;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.SurfaceHolder;
import android.view.SurfaceView;
import android.view.Window;
import android.view.WindowManager;

import java.io.File;
import java.io.IOException;

/**
 * Hosts the game: a full-screen SurfaceView whose size is the game's window size, its touches,
 * the back key and the activity's pause and resume, all handed to the game thread.
 */
public final class GameActivity extends Activity implements SurfaceHolder.Callback {
    private static final String TAG = "SurgeryGame";
    private GameLoop loop;
    private boolean surfaceNew;
    private boolean ended;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);

        final SurfaceView view = new SurfaceView(this);
        view.getHolder().addCallback(this);
        view.setOnTouchListener((v, event) -> forwardTouch(event));
        setContentView(view);

        GameLib.load();
        loop = GameLoop.get();
        loop.setOnEnded(() -> {
            ended = true;
            finishAndRemoveTask();
        });
        final File assets = new File(getFilesDir(), "assets");
        final File data = new File(getFilesDir(), "data");
        final String version = installedVersion();
        final android.content.res.AssetManager apk = getAssets();
        loop.post(() -> {
            try {
                AssetInstaller.install(apk, assets, version);
            } catch (IOException e) {
                // The game still runs; missing files are logged by the engine one by one.
                Log.e(TAG, "unpacking the assets failed", e);
            }
            GameLib.setFolders(assets.getPath(), data.getPath());
        });
    }

    private String installedVersion() {
        try {
            return Long.toString(getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    @Override
    protected void onResume() {
        super.onResume();
        loop.post(GameLib::resume);
        loop.start();
    }

    @Override
    protected void onPause() {
        loop.post(GameLib::pause);
        loop.stop();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        // The game has ended for good: a new launch must start a new process, with a new game.
        if (ended) System.exit(0);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            if (event.getRepeatCount() == 0) loop.post(GameLib::backKey);
            return true; // the game decides; the title's back key ends it
        }
        return super.onKeyDown(keyCode, event);
    }

    // --- the surface -----------------------------------------------------------------------

    @Override
    public void surfaceCreated(SurfaceHolder holder) {
        surfaceNew = true;
    }

    @Override
    public void surfaceChanged(SurfaceHolder holder, int format, int width, int height) {
        // A surface is created once and then sized; the game hears of it once, with its size.
        if (!surfaceNew) return;
        surfaceNew = false;
        loop.post(() -> GameLib.surfaceCreated(width, height));
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        surfaceNew = false;
    }

    // --- touches ---------------------------------------------------------------------------

    private static final int BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3;

    private boolean forwardTouch(MotionEvent event) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                sendTouch(BEGAN, event, event.getActionIndex());
                break;
            case MotionEvent.ACTION_MOVE:
                sendEveryPointer(MOVED, event);
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                sendTouch(ENDED, event, event.getActionIndex());
                break;
            case MotionEvent.ACTION_CANCEL:
                sendEveryPointer(CANCELLED, event);
                break;
            default:
                return false;
        }
        return true;
    }

    private void sendEveryPointer(int phase, MotionEvent event) {
        for (int i = 0; i < event.getPointerCount(); i++) sendTouch(phase, event, i);
    }

    // The event is recycled after dispatch: its values are read here, on the main thread.
    private void sendTouch(int phase, MotionEvent event, int index) {
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        loop.post(() -> {
            switch (phase) {
                case BEGAN: GameLib.touchBegan(id, x, y); break;
                case MOVED: GameLib.touchMoved(id, x, y); break;
                case ENDED: GameLib.touchEnded(id, x, y); break;
                default: GameLib.touchCancelled(id, x, y); break;
            }
        });
    }
}
