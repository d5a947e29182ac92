/** The natives of libjvm_bridge_probe.so (BridgeProbe.cpp). */
final class BridgeProbe {
    private BridgeProbe() {}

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
