package com.surgerygame;

import java.util.HashMap;
import java.util.logging.Logger;

/**
 * The game's messages to the app (advertisements, rating prompt, more games, privacy policy,
 * notifications) and the app's calls back into the game. The game never waits for an answer.
 * On a phone GameActivity installs HostMessages as the receiver; without one, each message is
 * logged.
 */
public final class HostBridge {
    /** What the app does with a message. params is null when the game sent no parameter set,
     *  and empty when it sent an empty one. Runs on the game thread. */
    public interface Receiver {
        void onMessage(String name, HashMap<String, String> params);
    }

    private static final Logger LOG = Logger.getLogger("SurgeryGame");
    private static volatile Receiver receiver = HostBridge::log;

    private HostBridge() {}

    /** Replaces the receiver; null restores the default, which logs each message. */
    public static void setReceiver(Receiver r) {
        receiver = r != null ? r : HostBridge::log;
    }

    public static void log(String name, HashMap<String, String> params) {
        LOG.info(params == null ? "message " + name : "message " + name + " " + params);
    }

    /** Called by the native library for each message, on the game thread. */
    static void onMessage(String name, HashMap<String, String> params) {
        receiver.onMessage(name, params);
    }

    /**
     * Calls the game's native handler registered under group and name (the cross-promotion
     * registers "HelloWorldSelectors" / "getInformationOfDevice"); false when none is
     * registered. Call it on the game thread. A null params is an empty set.
     */
    public static native boolean invokeCallback(String group, String name, HashMap<String, String> params);
}
