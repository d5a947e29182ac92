package com.surgerygame;

import android.graphics.Insets;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import org.libsdl.app.SDLActivity;

/**
 * The app's one activity. SDL's activity owns the surface, the GL context, touches, keys, sound
 * and the lifecycle, and runs the game library's SDL_main on its own thread; this class names
 * the libraries, hands the back gesture to the game, keeps the game full screen, and answers
 * the game's messages.
 */
public final class GameActivity extends SDLActivity {
    private AndroidHost host;
    private OnBackInvokedCallback backToGame;

    /**
     * The shared libraries, loaded in this order; SDL runs SDL_main of the last one. SDL2 is its
     * own library, with SDL's JNI_OnLoad; SDL2_image, SDL2_mixer and SDL2_ttf are linked into
     * the game library (platform/android/AndroidLibraries.cmake), and libc++_shared comes in as
     * the game library's dependency.
     */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "surgerygame"};
    }

    @Override
    protected void onCreate(Bundle saved) {
        host = new AndroidHost(this);
        HostBridge.setReceiver(new HostMessages(host, new HostMessages.Links(
                getString(R.string.link_more_games),
                getString(R.string.link_privacy_policy),
                getString(R.string.link_store_page_prefix) + getPackageName())));
        super.onCreate(saved);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) keepOutOfTheCutout(findViewById(android.R.id.content));
        // With predictive back (Android 13 and later, always from 16 on) the system sends no
        // back key to the app, only this callback: the game gets it as SDL's back key (SDL
        // turns Android's KEYCODE_BACK into SDLK_AC_BACK), so the title screen can end the app
        // and a gameplay screen can go back to the patients.
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU && !mBrokenLibraries) {
            backToGame = () -> {
                SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
                SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
            };
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                    OnBackInvokedDispatcher.PRIORITY_DEFAULT, backToGame);
        }
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @Override
    protected void onDestroy() {
        if (backToGame != null) getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backToGame);
        if (host != null) host.dismissGate();
        HostBridge.setReceiver(null);
        // SDL ends its thread here; the game library's next SDL_main, in a new activity of the
        // same process, starts a new game.
        super.onDestroy();
    }

    // From Android 15 on the window of an app that targets it reaches under a camera cutout,
    // and SDL 2 tells the game nothing of it. The content view is padded by the cutout (zero
    // where the window does not reach it, as before Android 15), so SDL's surface and the
    // game's window stay clear of it. Insets come before the first layout, so the first
    // surface, whose size the game keeps, already has the padding.
    private static void keepOutOfTheCutout(View content) {
        content.setOnApplyWindowInsetsListener((view, insets) -> {
            final Insets cutout = insets.getInsets(WindowInsets.Type.displayCutout());
            view.setPadding(cutout.left, cutout.top, cutout.right, cutout.bottom);
            return insets;
        });
    }

    // Immersive: the status and navigation bars stay hidden and come back for a moment on a
    // swipe from the edge. This activity is their one owner: the game opens SDL's window
    // without SDL's full-screen flag (platform/sdl/SdlGameLoop.cpp), so SDL never sets its own
    // legacy immersive flags, never re-hides the bars on a timer of its own, and never waits
    // for a surface of the display's size, which the cutout padding would not give it.
    private void hideSystemBars() {
        final Window window = getWindow();
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            final WindowInsetsController bars = window.getInsetsController();
            if (bars == null) return;
            bars.hide(WindowInsets.Type.systemBars());
            bars.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            hideSystemBarsBeforeR(window.getDecorView());
        }
    }

    @SuppressWarnings("deprecation") // the only way before Android 11
    private static void hideSystemBarsBeforeR(View decor) {
        decor.setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }
}
