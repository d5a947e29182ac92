package com.surgerygame;

import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The engine reads its art, sounds and particle files from a folder, and the APK keeps them
 * packed under "game/": they are unpacked into the app's files once per installed version.
 */
final class AssetInstaller {
    static final String APK_FOLDER = "game";

    private AssetInstaller() {}

    /** Unpacks into target unless the stamp there already names this version. */
    static void install(AssetManager apk, File target, String version) throws IOException {
        final File stamp = new File(target, ".installed");
        if (stamp.isFile() && version.equals(new String(Files.readAllBytes(stamp.toPath()), StandardCharsets.UTF_8))) {
            return;
        }
        copyFolder(apk, APK_FOLDER, target);
        Files.write(stamp.toPath(), version.getBytes(StandardCharsets.UTF_8));
    }

    private static void copyFolder(AssetManager apk, String from, File to) throws IOException {
        final String[] names = apk.list(from);
        if (names == null) return;
        if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot create " + to);
        for (String name : names) {
            final String path = from + "/" + name;
            final String[] inner = apk.list(path);
            if (inner != null && inner.length > 0) {
                copyFolder(apk, path, new File(to, name));
            } else {
                copyFile(apk, path, new File(to, name));
            }
        }
    }

    private static void copyFile(AssetManager apk, String from, File to) throws IOException {
        // Write beside and rename, so an interrupted copy never leaves a cut file in place.
        final File partial = new File(to.getPath() + ".part");
        try (InputStream in = apk.open(from); OutputStream out = new FileOutputStream(partial)) {
            final byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
        if (!partial.renameTo(to)) throw new IOException("cannot write " + to);
    }
}
