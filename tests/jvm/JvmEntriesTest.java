import com.surgerygame.HostBridge;

import java.io.File;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The game library in a real JVM, on the path the phone runs: the game of SDL_main on a Java
 * thread (SDL's thread on the phone), SDL's events as the phone's SDL sends them (fingers as
 * fractions of the window, the back key, the activity pausing and resuming), the messages to
 * Java through HostBridge, and the JNI entries: the load entry and HostBridge's native handlers.
 *
 * Arguments: libsurgerygame.so, the probe library, the asset folder, an empty data folder.
 */
public final class JvmEntriesTest {
    private static final String GROUP = "HelloWorldSelectors", CALLBACK = "getInformationOfDevice";
    // The title's buttons as fractions of the window from its upper left: the privacy button
    // sits at (0.85 W, 0.1 H) from the lower left, Play at (0.17 W, 0.48 H).
    private static final float[] PRIVACY = {0.85f, 0.9f}, PLAY = {0.17f, 0.52f};
    private static final float[] PRIVACY_UPSIDE_DOWN = {0.85f, 0.1f};
    // Generous: the game runs in real time on a machine that may be busy.
    private static final double PATIENCE = 20;

    private record Message(String name, Map<String, String> params) {
        @Override
        public String toString() {
            return params == null ? name : name + " " + params;
        }
    }

    private static final List<Message> received = new ArrayList<>();
    private static int failures = 0;

    public static void main(String[] args) throws InterruptedException {
        final String library = args[0], probe = args[1], assets = args[2];
        final File data = new File(args[3]);
        HostBridge.setReceiver((name, params) -> {
            if (name.equals("boom")) throw new IllegalStateException("a receiver that fails");
            synchronized (received) {
                received.add(new Message(name, params));
            }
        });
        System.load(library);
        System.load(probe);

        beforeTheGame(data);
        final Game first = Game.start(assets, data);
        launch(first, data);
        touches();
        lifecycle();
        backKeyAndEnd(first);
        aNewGameAfterTheEnd(assets, data);
        messagesBothWays();

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("jvm entries ok");
        System.exit(0);
    }

    /** SDL_main's game on a thread the VM knows, as SDL's thread is on the phone. */
    private static final class Game {
        final Thread thread;
        final long startNanos = System.nanoTime();
        volatile Integer status;

        private Game(String assets, File data) {
            thread = new Thread(() -> status = BridgeProbe.runPhoneGame(assets, data.getPath()), "sdl-main");
        }

        static Game start(String assets, File data) {
            final Game game = new Game(assets, data);
            game.thread.start();
            return game;
        }

        double secondsSinceStart() {
            return (System.nanoTime() - startNanos) / 1e9;
        }

        boolean endsWithin(double seconds) throws InterruptedException {
            thread.join((long) (seconds * 1000));
            return !thread.isAlive();
        }
    }

    // --- the checks -----------------------------------------------------------------------

    static void beforeTheGame(File data) {
        check("a native handler before the game is not found", !HostBridge.invokeCallback(GROUP, CALLBACK, null));
        check("a null name finds no native handler", !HostBridge.invokeCallback(null, null, null));
        check("no finger reaches a game that does not run", !BridgeProbe.pushFinger(0, 1, PRIVACY[0], PRIVACY[1]));
        expectQuiet("nothing is sent before the game runs", 0);
        check("nothing was written before the game", !new File(data, "settings.txt").exists());
    }

    static void launch(Game game, File data) {
        final Message boast = new Message("showCharBoast", null);
        final List<Message> before = waitFor(boast);
        check("the title's call, with no parameter set, and nothing before it: " + before, before.equals(List.of(boast)));
        check("the title's call comes 3 s after the launch, not earlier (" + game.secondsSinceStart() + " s)",
                game.secondsSinceStart() >= 2.9);
        check("the first launch flushed the settings into the data folder", new File(data, "settings.txt").isFile());
    }

    static void touches() {
        tap(1, PRIVACY_UPSIDE_DOWN);
        expectQuiet("a finger's fractions are from the upper left: upside down it touches the logo", 0.5);
        tap(1, PRIVACY);
        expectNext("a finger on the privacy button presses it", new Message("calPrivatePolicy", null));
        // Two fingers: the second, on the button, presses it while the first stays down and moves.
        finger(0, 1, 0.5f, 0.5f);
        finger(0, 2, PRIVACY[0], PRIVACY[1]);
        finger(1, 1, 0.51f, 0.51f);
        finger(2, 2, PRIVACY[0], PRIVACY[1]);
        finger(2, 1, 0.51f, 0.51f);
        expectNext("each finger is its own touch", new Message("calPrivatePolicy", null));
        // A finger that goes down before the app leaves and up after it comes back presses nothing.
        finger(0, 3, PRIVACY[0], PRIVACY[1]);
        check("the app leaves", BridgeProbe.pushAppAway(true));
        sleep(0.2);
        finger(2, 3, PRIVACY[0], PRIVACY[1]);
        check("the app comes back", BridgeProbe.pushAppAway(false));
        expectNext("a touch the app's leaving cancelled presses nothing",
                new Message("stopSessionIfapplicationInBackGround", Map.of()), new Message("removeNotificationBatch", Map.of()));
        expectQuiet("nothing else", 0.5);
    }

    static void lifecycle() {
        BridgeProbe.pushAppAway(true);
        BridgeProbe.pushAppAway(true);
        expectNext("the background once, with an empty set", new Message("stopSessionIfapplicationInBackGround", Map.of()));
        // While away the game stands still: the title calls nobody.
        sleep(1);
        BridgeProbe.pushAppAway(false);
        BridgeProbe.pushAppAway(false);
        expectNext("the foreground once, with an empty set", new Message("removeNotificationBatch", Map.of()));
        expectQuiet("and nothing else", 0.5);
    }

    static void backKeyAndEnd(Game game) throws InterruptedException {
        tap(1, PLAY);
        expectNext("Play leads to the patient selection, which calls 2 s after it starts",
                new Message("callAdmobIntersitial", null));
        check("the back key goes to the game", BridgeProbe.pushBackKey());
        expectNext("the back key leads back to a new title, which calls at 3 s", new Message("showCharBoast", null));
        check("the game runs before the title's back key", game.thread.isAlive());
        BridgeProbe.pushBackKey();
        check("the title's back key ends the game, and SDL_main returns", game.endsWithin(PATIENCE));
        check("SDL_main says the game ended well: " + game.status, Integer.valueOf(0).equals(game.status));
    }

    static void aNewGameAfterTheEnd(String assets, File data) throws InterruptedException {
        // A new activity in the same process runs SDL_main again: a new game, from the title.
        final Game second = Game.start(assets, data);
        expectNext("a later SDL_main starts a new game at the title", new Message("showCharBoast", null));
        sleep(0.2);
        BridgeProbe.pushBackKey();
        check("the new game ends with the title's back key too", second.endsWithin(PATIENCE));
    }

    static void messagesBothWays() {
        // The games have ended; the bridge they installed still carries messages, on this thread alone.
        BridgeProbe.send("calMoreGame");
        BridgeProbe.sendWith("removeNotificationBatch", new String[0]);
        final String[] set = {"appURL", "https://example.org/app?id=7&x=é", "naïve 日本", "🩺 ok", "with\0nul", ""};
        BridgeProbe.sendWith("openCrossPromoteApp", set);
        expectNow("a message arrives without a set, with an empty set and with a set, unchanged",
                new Message("calMoreGame", null), new Message("removeNotificationBatch", Map.of()),
                new Message("openCrossPromoteApp", pairs(set)));

        BridgeProbe.sendFromUnknownThread("fromNowhere");
        expectNow("a thread the VM does not know reaches nobody, and nothing breaks");

        BridgeProbe.send("boom");
        BridgeProbe.send("afterBoom");
        expectNow("a receiver that throws does not stop the next message", new Message("afterBoom", null));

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
        expectNow("the native handler gets the set unchanged; entries that are not strings are left out",
                new Message(echo, values), new Message(echo, Map.of()), new Message(echo, Map.of("kept", "yes")));
    }

    // --- helpers --------------------------------------------------------------------------

    /** One of SDL's finger events, then time for the loop to take it in a frame of its own. */
    static void finger(int phase, long id, float x, float y) {
        check("SDL takes the finger event", BridgeProbe.pushFinger(phase, id, x, y));
        sleep(0.1);
    }

    static void tap(long id, float[] at) {
        finger(0, id, at[0], at[1]);
        finger(2, id, at[0], at[1]);
    }

    static void sleep(double seconds) {
        try {
            Thread.sleep((long) (seconds * 1000));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    static List<Message> take() {
        synchronized (received) {
            final List<Message> got = new ArrayList<>(received);
            received.clear();
            return got;
        }
    }

    /** Everything received until `last` came (or the patience ran out), `last` included. */
    static List<Message> waitFor(Message last) {
        final List<Message> got = new ArrayList<>();
        final long giveUp = System.nanoTime() + (long) (PATIENCE * 1e9);
        while (!got.contains(last) && System.nanoTime() < giveUp) {
            got.addAll(take());
            if (!got.contains(last)) sleep(0.02);
        }
        return got;
    }

    /** Exactly these messages, in order, waiting for the last. */
    static void expectNext(String what, Message... expected) {
        final List<Message> got = waitFor(expected[expected.length - 1]);
        check(what + ": got " + got + ", wanted " + List.of(expected), got.equals(List.of(expected)));
    }

    /** Exactly these messages have come by now (for messages sent on this thread). */
    static void expectNow(String what, Message... expected) {
        final List<Message> got = take();
        check(what + ": got " + got + ", wanted " + List.of(expected), got.equals(List.of(expected)));
    }

    /** Nothing comes for this long. */
    static void expectQuiet(String what, double seconds) {
        sleep(seconds);
        expectNow(what);
    }

    static Map<String, String> pairs(String[] keysAndValues) {
        final Map<String, String> map = new HashMap<>();
        for (int i = 0; i + 1 < keysAndValues.length; i += 2) map.put(keysAndValues[i], keysAndValues[i + 1]);
        return map;
    }

    static void check(String what, boolean ok) {
        if (ok) return;
        failures++;
        System.out.println("FAIL: " + what);
    }
}
