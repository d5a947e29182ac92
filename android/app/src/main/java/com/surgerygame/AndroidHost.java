package com.surgerygame;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.util.Log;
import android.view.Gravity;
import android.widget.Button;
import android.widget.GridLayout;
import android.widget.LinearLayout;
import android.widget.TextView;

import java.security.SecureRandom;
import java.util.HashMap;

/**
 * The phone side of HostMessages: the grown-up check as a dialog with a number pad, links
 * opened in the browser or the store, the device information, and logcat.
 */
final class AndroidHost implements HostMessages.Host {
    static final String TAG = "SurgeryGame";
    private static final float QUESTION_SIZE_SP = 24, ANSWER_SIZE_SP = 32, KEY_SIZE_SP = 24;
    private static final int PADDING_PX = 32;

    private final Activity activity;
    private final SecureRandom random = new SecureRandom();
    private AlertDialog gate; // the one on screen, if any; touched on the UI thread only

    AndroidHost(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void openBehindParentalGate(String url) {
        activity.runOnUiThread(() -> showGate(url));
    }

    @Override
    public HashMap<String, String> deviceInformation() {
        final HashMap<String, String> info = new HashMap<>();
        info.put("DEVICE_NAME", Build.MANUFACTURER + " " + Build.MODEL);
        info.put("VERSION_NAME", Build.VERSION.RELEASE);
        info.put("PACKAGE_NAME", activity.getPackageName());
        return info;
    }

    @Override
    public boolean callGame(String group, String name, HashMap<String, String> params) {
        return HostBridge.invokeCallback(group, name, params);
    }

    @Override
    public void log(String line) {
        Log.i(TAG, line);
    }

    /** Closes the check if it is open (the activity is going away). */
    void dismissGate() {
        if (gate != null) gate.dismiss();
        gate = null;
    }

    // While a check is on screen further links are dropped: a child pressing More again and
    // again gets one check.
    private void showGate(String url) {
        if (gate != null && gate.isShowing()) return;
        final ParentalGate check = new ParentalGate(random);

        final TextView question = new TextView(activity);
        question.setText(check.question());
        question.setTextSize(QUESTION_SIZE_SP);
        question.setGravity(Gravity.CENTER);
        final TextView answer = new TextView(activity);
        answer.setTextSize(ANSWER_SIZE_SP);
        answer.setGravity(Gravity.CENTER);

        final GridLayout pad = new GridLayout(activity);
        pad.setColumnCount(3);
        for (int digit = 1; digit <= 9; digit++) pad.addView(digitKey(check, answer, digit));
        pad.addView(key(activity.getString(R.string.gate_erase), () -> {
            check.erase();
            answer.setText(check.typed());
        }));
        pad.addView(digitKey(check, answer, 0));
        pad.addView(key(activity.getString(R.string.gate_ok), () -> {
            final ParentalGate.Outcome outcome = check.submit();
            if (outcome == ParentalGate.Outcome.WAITING) return;
            dismissGate();
            if (outcome == ParentalGate.Outcome.PASSED) open(url);
            else log("the grown-up check was not passed: " + url + " stays shut");
        }));

        final LinearLayout content = new LinearLayout(activity);
        content.setOrientation(LinearLayout.VERTICAL);
        content.setGravity(Gravity.CENTER);
        content.setPadding(PADDING_PX, PADDING_PX, PADDING_PX, PADDING_PX);
        content.addView(question);
        content.addView(answer);
        content.addView(pad);

        gate = new AlertDialog.Builder(activity)
                .setTitle(R.string.gate_title)
                .setView(content)
                .setNegativeButton(R.string.gate_cancel, null)
                .create();
        gate.show();
    }

    private Button digitKey(ParentalGate check, TextView answer, int digit) {
        return key(Integer.toString(digit), () -> {
            check.press(digit);
            answer.setText(check.typed());
        });
    }

    private Button key(String label, Runnable action) {
        final Button button = new Button(activity);
        button.setText(label);
        button.setTextSize(KEY_SIZE_SP);
        button.setOnClickListener(view -> action.run());
        return button;
    }

    // The browser or the store app; CATEGORY_BROWSABLE keeps the address to apps that take
    // links from a web page.
    private void open(String url) {
        final Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(url)).addCategory(Intent.CATEGORY_BROWSABLE);
        try {
            activity.startActivity(intent);
            log("opened " + url);
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "no app opens " + url, e);
        }
    }
}
