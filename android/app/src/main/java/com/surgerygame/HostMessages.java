package com.surgerygame;

import java.net.URI;
import java.net.URISyntaxException;
import java.util.HashMap;
import java.util.Locale;

/**
 * What the app does with each message the game sends. Links out (more games, the privacy
 * policy, rating, a cross-promoted app) open only behind the grown-up check; the game's
 * advertising messages are logged and go no further, since the app ships no advertising; the
 * device information is answered at once; everything else is logged. Runs on the game's thread.
 */
public final class HostMessages implements HostBridge.Receiver {
    /** The app around the game; on a phone AndroidHost. */
    public interface Host {
        /** Shows the grown-up check and opens url once it is passed. */
        void openBehindParentalGate(String url);

        /** What the cross-promotion may know of the device. */
        HashMap<String, String> deviceInformation();

        /** Calls the game's handler back (HostBridge.invokeCallback); false when none is registered. */
        boolean callGame(String group, String name, HashMap<String, String> params);

        void log(String line);
    }

    /** The addresses of the links the game asks for by name. */
    public static final class Links {
        final String moreGames, privacyPolicy, rating;

        public Links(String moreGames, String privacyPolicy, String rating) {
            this.moreGames = moreGames;
            this.privacyPolicy = privacyPolicy;
            this.rating = rating;
        }
    }

    static final String DEVICE_GROUP = "HelloWorldSelectors", DEVICE_INFORMATION = "getInformationOfDevice";
    static final String CROSS_PROMOTION_URL = "appURL";

    private final Host host;
    private final Links links;

    public HostMessages(Host host, Links links) {
        this.host = host;
        this.links = links;
    }

    @Override
    public void onMessage(String name, HashMap<String, String> params) {
        host.log(params == null ? "message " + name : "message " + name + " " + params);
        switch (name) {
            case "calMoreGame":
                open(links.moreGames);
                break;
            case "calPrivatePolicy":
                open(links.privacyPolicy);
                break;
            case "showRatingAlert":
                open(links.rating);
                break;
            case "openCrossPromoteApp":
                open(params == null ? null : params.get(CROSS_PROMOTION_URL));
                break;
            case "callAdmobIntersitial":
            case "hideAdmob":
            case "hideInMobi":
            case "showCharBoast":
                host.log("no advertising in this app: " + name + " ignored");
                break;
            case DEVICE_INFORMATION:
                if (!host.callGame(DEVICE_GROUP, DEVICE_INFORMATION, host.deviceInformation())) {
                    host.log("no handler for " + DEVICE_GROUP + " " + DEVICE_INFORMATION);
                }
                break;
            case "stopSessionIfapplicationInBackGround":
                host.log("the game went to the background");
                break;
            case "removeNotificationBatch":
                host.log("the game is back in the foreground; the app posts no notifications");
                break;
            default:
                host.log("message " + name + " is not one the app knows");
                break;
        }
    }

    private void open(String url) {
        if (mayOpen(url)) {
            host.openBehindParentalGate(url);
        } else {
            host.log("refused to open " + (url == null ? "a missing address" : "\"" + url + "\""));
        }
    }

    /**
     * Whether an address may leave the app: a web page (http, https, with a host) or a store
     * page (market). Addresses come from the feed too, so nothing else gets through: no
     * intent:, file:, content: or javascript: addresses, which would reach into the phone.
     */
    static boolean mayOpen(String url) {
        if (url == null) return false;
        final URI uri;
        try {
            uri = new URI(url);
        } catch (URISyntaxException e) {
            return false;
        }
        final String scheme = uri.getScheme() == null ? "" : uri.getScheme().toLowerCase(Locale.ROOT);
        final boolean web = scheme.equals("http") || scheme.equals("https");
        return (web || scheme.equals("market")) && uri.getHost() != null && !uri.getHost().isEmpty();
    }
}
