/** The natives of libjvm_bridge_probe.so (BridgeProbe.cpp). */
final class BridgeProbe {
    private BridgeProbe() {}

    /** The phone's game (what SDL_main runs), on this thread until the game ends; SDL_main's
     *  status. */
    static native int runPhoneGame(String assetFolder, String dataFolder);

    /** SDL's finger events: phase 0 down, 1 moved, 2 up; x and y fractions of the window from
     *  its upper left. False while SDL does not run. */
    static native boolean pushFinger(int phase, long finger, float x, float y);

    static native boolean pushBackKey();

    /** The activity paused (true) or resumed (false). */
    static native boolean pushAppAway(boolean away);

    static native void send(String name);

    /** keysAndValues: key, value, key, value, ... */
    static native void sendWith(String name, String[] keysAndValues);

    static native void sendFromUnknownThread(String name);

    /** A native handler that sends "echo GROUP/NAME" with the parameters it was given. */
    static native void registerEcho(String group, String name);

    /** A GET through the game's HTTP client over the Java transport: {success ("true" or
     *  "false"), status, body, error}. */
    static native String[] httpGet(String url, long maxBodyBytes, long totalTimeoutMs);
}
