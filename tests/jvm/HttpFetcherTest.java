import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLConnection;
import java.net.URLStreamHandler;
import java.net.UnknownServiceException;
import java.util.Arrays;

/**
 * The game's HTTP client over the Java transport (HttpFetcher on HttpURLConnection) in a real
 * JVM, against the loopback server of http_server.py: a body, a 404, redirects (followed, too
 * many, to another scheme), a body over the cap with and without a length, a timeout, and a
 * cleartext request the system refuses, as Android does for apps that target API 28 or later.
 *
 * Arguments: libsurgerygame.so, the probe library, the server's base URL.
 */
public final class HttpFetcherTest {
    private record Case(String name, String path, long cap, long timeoutMs, boolean success, String status, String body,
                        String error) {}

    private static final String REFUSED_HOST = "cleartext.example";

    public static void main(String[] args) throws MalformedURLException {
        System.load(args[0]);
        System.load(args[1]);
        final String base = args[2];
        final Case[] cases = {
            new Case("a page arrives with its body", "/ok", 1000, 5000, true, "200", "hello fetcher", ""),
            new Case("a missing page fails with its status and keeps its body", "/missing", 1000, 5000, false, "404",
                     "no such page", "HTTP status 404"),
            new Case("a redirect is followed", "/hop", 1000, 5000, true, "200", "hello fetcher", ""),
            new Case("endless redirects stop", "/loop", 1000, 5000, false, "302", "", "more than 5 redirects"),
            new Case("a redirect to a file is refused", "/to-file", 1000, 5000, false, "0", "",
                     "only http and https are fetched: file"),
            new Case("a body over the cap fails with no body", "/big", 1000, 5000, false, "200", "",
                     "response body larger than 1000 bytes"),
            new Case("a body over the cap with no length fails with no body", "/big-unsized", 1000, 5000, false, "200", "",
                     "response body larger than 1000 bytes"),
            new Case("a slow server times out", "/slow", 1000, 500, false, "0", "", "timed out"),
        };
        int failures = 0;
        for (Case c : cases) {
            final long start = System.nanoTime();
            final String[] got = BridgeProbe.httpGet(base + c.path, c.cap, c.timeoutMs);
            final long tookMs = (System.nanoTime() - start) / 1_000_000L;
            final String[] wanted = {Boolean.toString(c.success), c.status, c.body, c.error};
            final boolean ok = Arrays.equals(got, wanted) && tookMs < c.timeoutMs + 3000;
            if (!ok) {
                failures++;
                System.out.println("FAIL: " + c.name + ": got " + Arrays.toString(got) + " in " + tookMs + " ms, wanted "
                                   + Arrays.toString(wanted));
            }
        }
        final String[] notWeb = BridgeProbe.httpGet("file:///etc/hostname", 1000, 5000);
        if (!notWeb[0].equals("false") || notWeb[3].isEmpty()) {
            failures++;
            System.out.println("FAIL: a file URL is not fetched: got " + Arrays.toString(notWeb));
        }
        refuseCleartextAsAndroidDoes(new URL(base));
        final String[] refused = BridgeProbe.httpGet("http://" + REFUSED_HOST + "/cpp.php", 1000, 5000);
        final String[] wantedRefusal = {"false", "0", "",
            "cleartext HTTP refused by the system, only https is allowed: CLEARTEXT communication to " + REFUSED_HOST
                + " not permitted by network security policy"};
        if (!Arrays.equals(refused, wantedRefusal)) {
            failures++;
            System.out.println("FAIL: a refused cleartext request fails with a clear error: got " + Arrays.toString(refused));
        }
        final String[] stillServed = BridgeProbe.httpGet(base + "/ok", 1000, 5000);
        if (!stillServed[0].equals("true")) {
            failures++;
            System.out.println("FAIL: other hosts are still fetched: got " + Arrays.toString(stillServed));
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("http fetcher ok");
        System.exit(0);
    }

    /** From now on, http to REFUSED_HOST fails as Android's HttpURLConnection fails cleartext
     *  traffic its network security policy does not permit; other hosts go through `plain`'s
     *  handler, the JVM's own. */
    private static void refuseCleartextAsAndroidDoes(URL plain) {
        URL.setURLStreamHandlerFactory(protocol -> !protocol.equals("http") ? null : new URLStreamHandler() {
            @Override
            protected URLConnection openConnection(URL url) throws IOException {
                if (url.getHost().equals(REFUSED_HOST)) {
                    throw new UnknownServiceException(
                            "CLEARTEXT communication to " + REFUSED_HOST + " not permitted by network security policy");
                }
                return new URL(plain, url.toString()).openConnection();
            }
        });
    }
}
