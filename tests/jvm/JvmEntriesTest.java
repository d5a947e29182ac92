import com.surgerygame.GameLib;
import com.surgerygame.HostBridge;

import java.io.File;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;

/**
 * The game library in a real JVM, driven through the same entries and Java classes as the
 * Android app: launch, frame pacing, touches in system coordinates, the back key, background
 * and foreground, and the host bridge both ways.
 *
 * Arguments: libsurgerygame.so, the probe library, the asset folder, an empty data folder.
 */
public final class JvmEntriesTest {
    private static final int W = 720, H = 1280;
    private static final long SECOND = 1_000_000_000L;
    private static final long STEP = 16_666_667L;
    private static final String GROUP = "HelloWorldSelectors", CALLBACK = "getInformationOfDevice";

    private record Message(String name, Map<String, String> params) {
        @Override
        public String toString() {
            return params == null ? name : name + " " + params;
        }
    }

    private static final List<Message> received = new ArrayList<>();
    private static long now = 5 * SECOND;
    private static int failures = 0;

    public static void main(String[] args) {
        final String library = args[0], probe = args[1], assets = args[2];
        final File data = new File(args[3]);
        HostBridge.setReceiver((name, params) -> {
            if (name.equals("boom")) throw new IllegalStateException("a receiver that fails");
            received.add(new Message(name, params));
        });
        System.load(library);
        System.load(probe);

        beforeTheFolders(assets, data);
        badInputFromJava(assets, data);
        launchAndPacing(data);
        touches();
        lifecycle();
        laterSurfacesAndFolders(assets, data);
        messagesBothWays();
        catchUpAfterAStall();
        backKeyAndEnd();

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("jvm entries ok");
        System.exit(0);
    }

    // --- the checks -----------------------------------------------------------------------

    static void beforeTheFolders(String assets, File data) {
        GameLib.surfaceCreated(W, H);
        check("a frame before the launch says the game goes on", GameLib.frame(now));
        GameLib.touchBegan(1, 612, 1152);
        GameLib.touchEnded(1, 612, 1152);
        GameLib.backKey();
        GameLib.pause();
        GameLib.resume();
        check("a native handler before the folders is not found", !HostBridge.invokeCallback(GROUP, CALLBACK, null));
        expectMessages("entries before the folders do nothing");
        check("nothing was written before the folders", !new File(data, "settings.txt").exists());
    }

    static void badInputFromJava(String assets, File data) {
        // Null or empty folders are refused, so the real call that follows still counts.
        GameLib.setFolders(null, null);
        GameLib.setFolders(null, data.getPath());
        GameLib.setFolders(assets, null);
        GameLib.setFolders("", "");
        GameLib.setFolders(assets, data.getPath());
        // A surface with no pixels does not launch the game; the real one that follows does.
        GameLib.surfaceCreated(0, 0);
        GameLib.surfaceCreated(-720, 1280);
        GameLib.surfaceCreated(720, -1);
        check("a surface with no pixels launches nothing", !new File(data, "settings.txt").exists());
        check("a null name finds no native handler", !HostBridge.invokeCallback(null, null, null));
        expectMessages("bad input from Java sends nothing");
    }

    static void launchAndPacing(File data) {
        GameLib.surfaceCreated(W, H);
        check("the first launch flushed the settings into the data folder", new File(data, "settings.txt").isFile());
        // At 120 Hz the game still steps 1/60 s at a time: the title's call at 3 s comes at 3 s.
        frames(2.9, 120);
        expectMessages("nothing before the title's 3 s call");
        frames(0.2, 120);
        expectMessages("the title's call, with no parameter set", new Message("showCharBoast", null));
    }

    static void touches() {
        // The privacy button sits at (0.85 W, 0.1 H) from the lower left: (612, 1152) from the
        // upper left. Touching (612, 128) from the upper left touches the logo's corner.
        tap(612, 128);
        expectMessages("a touch is not taken with the origin at the lower left");
        tap(612, 1152);
        expectMessages("a tap in system coordinates presses the privacy button", new Message("calPrivatePolicy", null));
        // A cancelled touch presses nothing, and it is over: its id starts a new touch.
        GameLib.touchBegan(7, 612, 1152);
        step();
        GameLib.touchCancelled(7, 612, 1152);
        step();
        expectMessages("a cancelled touch presses nothing");
        GameLib.touchBegan(7, 612, 1152);
        step();
        GameLib.touchEnded(7, 612, 1152);
        step();
        expectMessages("after a cancel the same id is a new touch", new Message("calPrivatePolicy", null));
        // Two fingers: the second, on the button, presses it while the first stays down.
        GameLib.touchBegan(1, 360, 640);
        step();
        GameLib.touchBegan(2, 612, 1152);
        step();
        GameLib.touchMoved(1, 370, 650);
        GameLib.touchEnded(2, 612, 1152);
        step();
        GameLib.touchEnded(1, 370, 650);
        step();
        expectMessages("each finger is its own touch", new Message("calPrivatePolicy", null));
    }

    static void lifecycle() {
        GameLib.pause();
        GameLib.pause();
        frames(4, 60);
        expectMessages("the background once, with an empty set", new Message("stopSessionIfapplicationInBackGround", Map.of()));
        GameLib.resume();
        GameLib.resume();
        frames(0.5, 60);
        expectMessages("the foreground once, with an empty set", new Message("removeNotificationBatch", Map.of()));
    }

    static void laterSurfacesAndFolders(String assets, File data) {
        final File other = new File(data, "other");
        GameLib.setFolders(assets, other.getPath());
        GameLib.surfaceCreated(480, 800);
        frames(4, 60);
        // A restarted title would call again 3 s after it starts.
        expectMessages("a later surface neither relaunches nor restarts the title");
        check("a later folder is not used", !other.exists());
    }

    static void messagesBothWays() {
        BridgeProbe.send("calMoreGame");
        BridgeProbe.sendWith("removeNotificationBatch", new String[0]);
        final String[] set = {"appURL", "https://example.org/app?id=7&x=é", "naïve 日本", "🩺 ok", "with\0nul", ""};
        BridgeProbe.sendWith("openCrossPromoteApp", set);
        expectMessages("a message arrives without a set, with an empty set and with a set, unchanged",
                new Message("calMoreGame", null), new Message("removeNotificationBatch", Map.of()),
                new Message("openCrossPromoteApp", pairs(set)));

        BridgeProbe.sendFromUnknownThread("fromNowhere");
        expectMessages("a thread the VM does not know reaches nobody, and nothing breaks");

        BridgeProbe.send("boom");
        BridgeProbe.send("afterBoom");
        expectMessages("a receiver that throws does not stop the next message", new Message("afterBoom", null));

        check("no native handler is registered before the game registers one", !HostBridge.invokeCallback(GROUP, CALLBACK, null));
        BridgeProbe.registerEcho(GROUP, CALLBACK);
        final HashMap<String, String> values = new HashMap<>(pairs(new String[] {"UUID", "0f-ü", "DEVICE_NAME", "Pixel 🩺"}));
        check("the registered native handler is found", HostBridge.invokeCallback(GROUP, CALLBACK, values));
        check("a handler under another name is not", !HostBridge.invokeCallback(GROUP, "other", values));
        check("a null set is an empty set", HostBridge.invokeCallback(GROUP, CALLBACK, null));
        @SuppressWarnings({"unchecked", "rawtypes"})
        final HashMap<String, String> mixed = (HashMap) new HashMap<Object, Object>(Map.of("kept", "yes", "number", 3, 4, "four"));
        check("the handler is found with a mixed set", HostBridge.invokeCallback(GROUP, CALLBACK, mixed));
        final String echo = "echo " + GROUP + "/" + CALLBACK;
        expectMessages("the native handler gets the set unchanged; entries that are not strings are left out",
                new Message(echo, values), new Message(echo, Map.of()), new Message(echo, Map.of("kept", "yes")));
    }

    static void catchUpAfterAStall() {
        // Play rests at (0.17 W, 0.48 H); the patient selection calls 2 s after it starts.
        tap(122, H - 614);
        now += 10 * SECOND;
        GameLib.frame(now);
        // Wild frame times: one going back to the lowest there is, one jumping to the highest
        // (a stall, a few steps), one back to now (no time). None overflows.
        GameLib.frame(Long.MIN_VALUE);
        GameLib.frame(Long.MAX_VALUE);
        GameLib.frame(now);
        expectMessages("after a stall the game catches up a few steps only");
        frames(1.8, 60);
        expectMessages("nothing before the selection's 2 s call");
        frames(0.3, 60);
        expectMessages("the selection's call", new Message("callAdmobIntersitial", null));
    }

    static void backKeyAndEnd() {
        GameLib.backKey();
        frames(3.2, 60);
        expectMessages("the back key leads back to a new title, which calls at 3 s", new Message("showCharBoast", null));
        check("the game runs before the title's back key", GameLib.frame(now += STEP));
        GameLib.backKey();
        boolean running = true;
        for (int i = 0; i < 10 && running; i++) running = GameLib.frame(now += STEP);
        check("the title's back key ends the game, and the frame entry says so", !running);
        check("frames after the end still say so", !GameLib.frame(now += STEP));
    }

    // --- helpers --------------------------------------------------------------------------

    static void step() {
        GameLib.frame(now += STEP);
    }

    static void frames(double seconds, int hz) {
        final long count = Math.round(seconds * hz);
        for (long i = 0; i < count; i++) GameLib.frame(now += SECOND / hz);
    }

    static void tap(float x, float y) {
        GameLib.touchBegan(1, x, y);
        step();
        GameLib.touchEnded(1, x, y);
        step();
    }

    static Map<String, String> pairs(String[] keysAndValues) {
        final Map<String, String> map = new HashMap<>();
        for (int i = 0; i + 1 < keysAndValues.length; i += 2) map.put(keysAndValues[i], keysAndValues[i + 1]);
        return map;
    }

    static void expectMessages(String what, Message... expected) {
        check(what + ": got " + received + ", wanted " + List.of(expected), received.equals(List.of(expected)));
        received.clear();
    }

    static void check(String what, boolean ok) {
        if (ok) return;
        failures++;
        System.out.println("FAIL: " + what);
    }
}
