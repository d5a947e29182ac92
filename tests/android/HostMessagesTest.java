import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.surgerygame.HostMessages;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;

import org.junit.Test;
import org.junit.runner.RunWith;
import org.junit.runners.Parameterized;
import org.junit.runners.Parameterized.Parameters;

/** Every message the game sends, and what the app does with it. */
@RunWith(Parameterized.class)
public final class HostMessagesTest {
    private static final String MORE = "https://studio.example/more", PRIVACY = "https://studio.example/privacy",
            RATING = "https://play.google.com/store/apps/details?id=com.surgerygame";
    private static final String DEVICE_CALL = "call HelloWorldSelectors getInformationOfDevice {DEVICE_NAME=Test Phone}";

    /** A message, its parameters, what the app does ("open URL", "call …", or nothing), and a
     *  line it logs. */
    private static Object[] row(String message, HashMap<String, String> params, String action, String logged) {
        return new Object[] {message + (params == null ? "" : " " + params), message, params, action, logged};
    }

    private static HashMap<String, String> crossPromotion(String url) {
        final HashMap<String, String> params = new HashMap<>();
        params.put("appURL", url);
        return params;
    }

    @Parameters(name = "{0}")
    public static List<Object[]> messages() {
        return Arrays.asList(
                row("calMoreGame", null, "open " + MORE, null),
                row("calPrivatePolicy", null, "open " + PRIVACY, null),
                row("showRatingAlert", null, "open " + RATING, null),
                row("openCrossPromoteApp", crossPromotion("https://play.google.com/store/apps/details?id=a.b"),
                        "open https://play.google.com/store/apps/details?id=a.b", null),
                row("openCrossPromoteApp", crossPromotion("market://details?id=a.b"), "open market://details?id=a.b", null),
                row("openCrossPromoteApp", crossPromotion("HTTP://Example.org/x"), "open HTTP://Example.org/x", null),
                // Addresses from the feed that would reach into the phone never open.
                row("openCrossPromoteApp", crossPromotion("javascript:alert(1)"), null, "refused"),
                row("openCrossPromoteApp", crossPromotion("intent://scan/#Intent;scheme=zxing;end"), null, "refused"),
                row("openCrossPromoteApp", crossPromotion("file:///sdcard/secret.txt"), null, "refused"),
                row("openCrossPromoteApp", crossPromotion("content://contacts/people"), null, "refused"),
                row("openCrossPromoteApp", crossPromotion("https:///no-host"), null, "refused"),
                row("openCrossPromoteApp", crossPromotion("https://a b.example/"), null, "refused"),
                row("openCrossPromoteApp", crossPromotion(""), null, "refused"),
                row("openCrossPromoteApp", new HashMap<>(), null, "refused to open a missing address"),
                row("openCrossPromoteApp", null, null, "refused to open a missing address"),
                row("callAdmobIntersitial", null, null, "callAdmobIntersitial ignored"),
                row("hideAdmob", null, null, "hideAdmob ignored"),
                row("hideInMobi", null, null, "hideInMobi ignored"),
                row("showCharBoast", null, null, "showCharBoast ignored"),
                row("getInformationOfDevice", null, DEVICE_CALL, null),
                row("stopSessionIfapplicationInBackGround", new HashMap<>(), null, "the game went to the background"),
                row("removeNotificationBatch", new HashMap<>(), null, "back in the foreground"),
                row("somethingNew", null, null, "message somethingNew is not one the app knows"));
    }

    private final String message;
    private final HashMap<String, String> params;
    private final String action, logged;

    public HostMessagesTest(String title, String message, HashMap<String, String> params, String action, String logged) {
        this.message = message;
        this.params = params;
        this.action = action;
        this.logged = logged;
    }

    /** Records what the app was asked to do. */
    static final class FakeHost implements HostMessages.Host {
        final List<String> actions = new ArrayList<>(), log = new ArrayList<>();
        boolean gameHasHandler = true;

        @Override
        public void openBehindParentalGate(String url) {
            actions.add("open " + url);
        }

        @Override
        public HashMap<String, String> deviceInformation() {
            final HashMap<String, String> info = new HashMap<>();
            info.put("DEVICE_NAME", "Test Phone");
            return info;
        }

        @Override
        public boolean callGame(String group, String name, HashMap<String, String> params) {
            actions.add("call " + group + " " + name + " " + params);
            return gameHasHandler;
        }

        @Override
        public void log(String line) {
            log.add(line);
        }
    }

    private static HostMessages messagesTo(FakeHost host) {
        return new HostMessages(host, new HostMessages.Links(MORE, PRIVACY, RATING));
    }

    @Test
    public void eachMessageIsLoggedThenDoesOnlyItsOwnThing() {
        final FakeHost host = new FakeHost();
        messagesTo(host).onMessage(message, params);

        assertEquals(params == null ? "message " + message : "message " + message + " " + params, host.log.get(0));
        assertEquals(action == null ? List.of() : List.of(action), host.actions);
        if (logged != null) {
            assertTrue(host.log + " holds \"" + logged + "\"", host.log.stream().anyMatch(line -> line.contains(logged)));
        }
        if (!message.equals("somethingNew")) {
            assertTrue("the app knows " + message, host.log.stream().noneMatch(line -> line.contains("not one the app knows")));
        }
    }

    /** Not parameterised: the device information when the game has no handler for it. */
    public static final class WithoutAHandler {
        @Test
        public void theDeviceInformationWithoutAHandlerIsLogged() {
            final FakeHost host = new FakeHost();
            host.gameHasHandler = false;
            messagesTo(host).onMessage("getInformationOfDevice", null);
            assertEquals(List.of(DEVICE_CALL), host.actions);
            assertTrue(host.log.toString(), host.log.contains("no handler for HelloWorldSelectors getInformationOfDevice"));
        }

        @Test
        public void aStudioLinkThatIsNotAWebAddressStaysShut() {
            final FakeHost host = new FakeHost();
            new HostMessages(host, new HostMessages.Links("intent://x#Intent;end", PRIVACY, RATING)).onMessage("calMoreGame", null);
            assertEquals(List.of(), host.actions);
        }
    }
}
