package com.surgerygame;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.MalformedURLException;
import java.net.SocketTimeoutException;
import java.net.URL;
import java.net.URLConnection;
import java.net.UnknownServiceException;

/**
 * The game's HTTP GET on Android (the native JavaHttpTransport calls it on the HTTP client's
 * worker threads): HttpURLConnection, so the system's TLS and certificates. Only http and https,
 * also for redirects, which are followed here one by one (at most maxRedirects) so that a
 * redirect to another scheme is refused; a body over maxBodyBytes is an error with no body;
 * the connect timeout and a total deadline over the whole fetch.
 */
public final class HttpFetcher {
    private HttpFetcher() {}

    /** What a fetch gave: the last status (0 when none came), the body, and an error text when
     *  the fetch failed before a whole answer (null otherwise). */
    public static final class Result {
        public final int status;
        public final byte[] body;
        public final String error;

        Result(int status, byte[] body, String error) {
            this.status = status;
            this.body = body;
            this.error = error;
        }

        static Result failed(int status, String error) {
            return new Result(status, new byte[0], error);
        }
    }

    private static final int CHUNK = 16 * 1024;

    /** True once the native client shuts down; the fetch then stops between reads. */
    private static native boolean isCancelled(long cancelToken);

    public static Result fetch(String url, long connectTimeoutMs, long totalTimeoutMs, long maxBodyBytes, int maxRedirects,
                               long cancelToken) {
        final long deadline = System.nanoTime() + totalTimeoutMs * 1_000_000L;
        URL current;
        try {
            current = new URL(url);
        } catch (MalformedURLException e) {
            return Result.failed(0, "not a URL: " + e.getMessage());
        }
        for (int redirects = 0;; redirects++) {
            if (!isWeb(current)) return Result.failed(0, "only http and https are fetched: " + current.getProtocol());
            final long left = millisLeft(deadline);
            if (left <= 0) return Result.failed(0, "timed out");
            HttpURLConnection connection = null;
            try {
                final URLConnection opened = current.openConnection();
                if (!(opened instanceof HttpURLConnection)) return Result.failed(0, "not an HTTP connection");
                connection = (HttpURLConnection) opened;
                connection.setInstanceFollowRedirects(false);
                connection.setUseCaches(false);
                connection.setConnectTimeout(toTimeout(Math.min(connectTimeoutMs, left)));
                connection.setReadTimeout(toTimeout(left));
                connection.setRequestMethod("GET");
                final int status = connection.getResponseCode();
                if (isRedirect(status)) {
                    final String location = connection.getHeaderField("Location");
                    if (location == null) return Result.failed(status, "redirect without a location");
                    if (redirects >= maxRedirects) return Result.failed(status, "more than " + maxRedirects + " redirects");
                    current = new URL(current, location);
                    continue;
                }
                final long length = connection.getContentLengthLong();
                if (length > maxBodyBytes) return Result.failed(status, bodyTooLarge(maxBodyBytes));
                final InputStream in = status >= 400 ? connection.getErrorStream() : connection.getInputStream();
                return read(in, status, maxBodyBytes, deadline, cancelToken);
            } catch (SocketTimeoutException e) {
                return Result.failed(0, "timed out");
            } catch (UnknownServiceException e) {
                // Android's network security policy: no cleartext HTTP for apps that target
                // API 28 or later. A failed request, said plainly.
                return Result.failed(0, "cleartext HTTP refused by the system, only https is allowed: " + e.getMessage());
            } catch (IOException | RuntimeException e) {
                return Result.failed(0, e.getClass().getSimpleName() + ": " + e.getMessage());
            } finally {
                if (connection != null) connection.disconnect();
            }
        }
    }

    private static Result read(InputStream in, int status, long maxBodyBytes, long deadline, long cancelToken)
            throws IOException {
        final ByteArrayOutputStream body = new ByteArrayOutputStream();
        if (in == null) return new Result(status, body.toByteArray(), null);
        try (InputStream stream = in) {
            final byte[] chunk = new byte[CHUNK];
            for (int n; (n = stream.read(chunk)) >= 0;) {
                if (body.size() + (long) n > maxBodyBytes) return Result.failed(status, bodyTooLarge(maxBodyBytes));
                body.write(chunk, 0, n);
                if (isCancelled(cancelToken)) return Result.failed(status, "cancelled");
                if (millisLeft(deadline) <= 0) return Result.failed(status, "timed out");
            }
        }
        return new Result(status, body.toByteArray(), null);
    }

    private static boolean isWeb(URL url) {
        final String scheme = url.getProtocol();
        return scheme.equals("http") || scheme.equals("https");
    }

    private static boolean isRedirect(int status) {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    private static String bodyTooLarge(long maxBodyBytes) {
        return "response body larger than " + maxBodyBytes + " bytes";
    }

    private static long millisLeft(long deadline) {
        return (deadline - System.nanoTime()) / 1_000_000L;
    }

    /** A timeout for HttpURLConnection: at least 1 ms (0 would mean none), at most an int. */
    private static int toTimeout(long millis) {
        return (int) Math.max(1, Math.min(Integer.MAX_VALUE, millis));
    }
}
