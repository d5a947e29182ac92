#!/usr/bin/env python3
"""Checks of the Android app that need no Android SDK.

  check_app.py manifest ANDROID_DIR ICON_RES ASSETS
      packs the manifest, the resources (the app's and the launcher icons) and the game's
      assets with aapt against the framework resources, then reads the package back: the
      label, the launcher activity, the icon, the game category, portrait, predictive back,
      and every asset under its own path.
  check_app.py java ANDROID_DIR ICON_RES STUBS
      compiles every Java source of the app, with the R class aapt makes from its
      resources, against the stand-in Android and SDL classes in STUBS.
  check_app.py apk ANDROID_DIR ICON_RES ASSETS
      assembles the APK's part that is not code, as the Gradle build packs it: the manifest,
      the resources, the launcher icons and the assets (stored uncompressed where Gradle's
      noCompress says), aligned with zipalign and signed with apksigner (v2 and v3) with a
      key made for this run only; then checks the alignment (zipalign -c, and 16 KB pages for
      stored native libraries), the signatures (apksigner verify) and how each asset is stored.
  check_app.py gradle ANDROID_DIR
      parses the Gradle build files as Groovy (their syntax; the Gradle API's names are not
      resolved, as Gradle is not installed), and checks that every source release in
      sdl-version.properties has an https address and a SHA-256.

aapt comes from Debian with the framework resources of API 29. Manifest attributes the
platform added later are unknown to it: NEWER_ATTRIBUTES lists them; the copy that aapt
reads leaves them out, and the check reads them from the manifest itself.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

FRAMEWORK = os.environ.get("ANDROID_FRAMEWORK_RES", "/usr/share/android-framework-res/framework-res.apk")
ANDROID_NS = "http://schemas.android.com/apk/res/android"
# Attribute (on the application element) -> the value the app must have. API 33.
NEWER_ATTRIBUTES = {"enableOnBackInvokedCallback": "true"}
PRODUCT_NAME = "Kids Clinic"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stdout + result.stderr)
        raise SystemExit(f"failed ({result.returncode}): {' '.join(command)}")
    return result.stdout


def gradle_value(android_dir, key):
    """A plain value of app/build.gradle, such as namespace or minSdk."""
    with open(os.path.join(android_dir, "app", "build.gradle"), encoding="utf-8") as f:
        match = re.search(rf"^\s*{key}\s*[= ]\s*'?([\w.]+)'?\s*$", f.read(), re.M)
    if not match:
        raise SystemExit(f"app/build.gradle: no {key}")
    return match.group(1)


def manifest_for_aapt(android_dir, work):
    """A copy of the manifest that aapt can read: the package from Gradle's namespace (the
    Gradle plugin adds it the same way) and without the attributes API 29 does not know."""
    ET.register_namespace("android", ANDROID_NS)
    source = os.path.join(android_dir, "app", "src", "main", "AndroidManifest.xml")
    tree = ET.parse(source)
    root = tree.getroot()
    check("package" not in root.attrib, "the manifest leaves the package to Gradle's namespace")
    root.set("package", gradle_value(android_dir, "namespace"))
    application = root.find("application")
    for name, value in NEWER_ATTRIBUTES.items():
        key = f"{{{ANDROID_NS}}}{name}"
        check(application.get(key) == value, f'the application has android:{name}="{value}"')
        application.attrib.pop(key, None)
    copy = os.path.join(work, "AndroidManifest.xml")
    tree.write(copy, encoding="utf-8", xml_declaration=True)
    return copy


def resource_args(android_dir, icon_res):
    res = os.path.join(android_dir, "app", "src", "main", "res")
    return ["-S", res, "-S", icon_res, "--auto-add-overlay"]


def check_manifest(android_dir, icon_res, assets):
    with tempfile.TemporaryDirectory() as work:
        manifest = manifest_for_aapt(android_dir, work)
        apk = os.path.join(work, "app.apk")
        run("aapt", "package", "-f", "-M", manifest, "-I", FRAMEWORK, *resource_args(android_dir, icon_res),
            "-A", assets, "-F", apk, "--min-sdk-version", gradle_value(android_dir, "minSdk"))
        badging = run("aapt", "dump", "badging", apk)
        check(f"application-label:'{PRODUCT_NAME}'" in badging, f"the launcher label is {PRODUCT_NAME}")
        check("launchable-activity: name='com.surgerygame.GameActivity'" in badging,
              "GameActivity is the launcher's activity")
        check(re.search(r"application: .*icon='res/mipmap-anydpi-v26/ic_launcher.xml'", badging),
              "the icon is the adaptive one")
        tree = run("aapt", "dump", "xmltree", apk, "AndroidManifest.xml")
        check(re.search(r"A: android:appCategory\(0x[0-9a-f]+\)=\(type 0x10\)0x0\b", tree),
              "the application's category is game")
        check(re.search(r"A: android:screenOrientation\(0x[0-9a-f]+\)=\(type 0x10\)0x1\b", tree),
              "the activity is portrait")
        with zipfile.ZipFile(apk) as z:
            packed = {n[len("assets/"):] for n in z.namelist() if n.startswith("assets/")}
            for density in ("mdpi", "hdpi", "xhdpi", "xxhdpi", "xxxhdpi"):
                for layer in ("foreground", "background", "monochrome"):
                    name = f"res/mipmap-{density}-v4/ic_launcher_{layer}.png"
                    check(name in z.namelist() or name.replace("-v4", "") in z.namelist(),
                          f"the launcher's {layer} at {density}")
        built = {os.path.relpath(p, assets) for p in glob.glob(os.path.join(assets, "**", "*"), recursive=True)
                 if os.path.isfile(p)}
        check(built and packed == built, "every asset is packed under its own path, and nothing else")


def no_compress(android_dir):
    """The extensions app/build.gradle's noCompress keeps stored."""
    with open(os.path.join(android_dir, "app", "build.gradle"), encoding="utf-8") as f:
        match = re.search(r"^\s*noCompress\s+(.+)$", f.read(), re.M)
    if not match:
        raise SystemExit("app/build.gradle: no noCompress")
    return re.findall(r"'([\w.]+)'", match.group(1))


def data_offsets(apk):
    """Each entry's name, how it is stored and where its data starts in the file."""
    with zipfile.ZipFile(apk) as z, open(apk, "rb") as raw:
        for info in z.infolist():
            raw.seek(info.header_offset)
            header = raw.read(30)
            name_length = int.from_bytes(header[26:28], "little")
            extra_length = int.from_bytes(header[28:30], "little")
            yield info.filename, info.compress_type, info.header_offset + 30 + name_length + extra_length


def check_apk(android_dir, icon_res, assets):
    stored = no_compress(android_dir)
    with tempfile.TemporaryDirectory() as work:
        manifest = manifest_for_aapt(android_dir, work)
        unsigned, aligned = os.path.join(work, "unsigned.apk"), os.path.join(work, "app.apk")
        keep = [arg for ext in stored for arg in ("-0", ext)]
        run("aapt", "package", "-f", "-M", manifest, "-I", FRAMEWORK, *resource_args(android_dir, icon_res),
            "-A", assets, "-F", unsigned, *keep,
            "--min-sdk-version", gradle_value(android_dir, "minSdk"),
            "--target-sdk-version", gradle_value(android_dir, "targetSdk"),
            "--version-code", gradle_value(android_dir, "versionCode"),
            "--version-name", gradle_value(android_dir, "versionName"))
        # Stored entries start on 4-byte boundaries, stored native libraries on memory pages.
        run("zipalign", "-f", "-p", "4", unsigned, aligned)
        # A throwaway key, made for this run and gone with it.
        keystore = os.path.join(work, "throwaway.p12")
        run("keytool", "-genkeypair", "-keystore", keystore, "-storetype", "PKCS12", "-storepass", "throwaway",
            "-alias", "throwaway", "-keyalg", "RSA", "-keysize", "2048", "-validity", "2",
            "-dname", "CN=throwaway test key")
        run("apksigner", "sign", "--ks", keystore, "--ks-pass", "pass:throwaway", "--ks-key-alias", "throwaway",
            "--v1-signing-enabled", "false", "--v2-signing-enabled", "true", "--v3-signing-enabled", "true",
            "--min-sdk-version", gradle_value(android_dir, "minSdk"), aligned)
        check(subprocess.run(["zipalign", "-c", "-p", "-v", "4", aligned], capture_output=True).returncode == 0,
              "zipalign -c -p -v 4 passes on the signed APK")
        # Debian's zipalign knows 4 KB pages only (-p); the store asks 16 KB of native libraries.
        for name, how, offset in data_offsets(aligned):
            if how == zipfile.ZIP_STORED:
                check(offset % 4 == 0, f"{name} starts on a 4-byte boundary ({offset})")
                if name.endswith(".so"):
                    check(offset % 16384 == 0, f"{name} starts on a 16 KB page ({offset})")
        verified = run("apksigner", "verify", "-v", "--min-sdk-version", gradle_value(android_dir, "minSdk"), aligned)
        for scheme in ("v2", "v3"):
            check(re.search(rf"Verified using {scheme} scheme \(APK Signature Scheme {scheme}\): true", verified),
                  f"the {scheme} signature verifies\n{verified}")
        entries = {name: how for name, how, _ in data_offsets(aligned)}
        packed = [n for n in entries if n.startswith("assets/")]
        check(len(packed) == sum(len(files) for _, _, files in os.walk(assets)), "every asset is in the APK")
        # SDL reads every asset straight from the APK, which a compressed one would slow down.
        kinds = sorted({n.rsplit(".", 1)[-1] for n in packed})
        check(set(kinds) <= set(stored), f"noCompress {stored} covers every kind of asset {kinds}")
        compressed = [n for n in packed if entries[n] != zipfile.ZIP_STORED]
        check(not compressed, f"every asset is stored uncompressed, not {compressed[:5]}")
        badging = run("aapt", "dump", "badging", aligned)
        check(f"application-label:'{PRODUCT_NAME}'" in badging, f"the signed APK is {PRODUCT_NAME}")
        print(f"{len(entries)} entries, {len(packed)} assets, {os.path.getsize(aligned)} bytes, signed v2 and v3")


def check_java(android_dir, icon_res, stubs):
    javac = shutil.which("javac") or sys.exit("no javac")
    with tempfile.TemporaryDirectory() as work:
        manifest = manifest_for_aapt(android_dir, work)
        generated = os.path.join(work, "generated")
        os.makedirs(generated)
        run("aapt", "package", "-f", "-m", "-J", generated, "-M", manifest, "-I", FRAMEWORK,
            *resource_args(android_dir, icon_res))
        stub_classes = os.path.join(work, "stubs")
        run(javac, "--release", "11", "-d", stub_classes,
            *glob.glob(os.path.join(stubs, "**", "*.java"), recursive=True))
        sources = glob.glob(os.path.join(android_dir, "app", "src", "main", "java", "**", "*.java"), recursive=True)
        sources += glob.glob(os.path.join(generated, "**", "*.java"), recursive=True)
        # The app's Java level (app/build.gradle's compileOptions); every warning fails.
        release = gradle_value(android_dir, "sourceCompatibility").rsplit("_", 1)[-1]
        run(javac, "--release", release, "-Xlint:all", "-Werror", "-cp", stub_classes,
            "-d", os.path.join(work, "classes"), *sources)
        print(f"compiled {len(sources)} sources against the stand-ins")


def check_gradle(android_dir):
    groovy = shutil.which("groovy") or sys.exit("no groovy")
    env = dict(os.environ)
    if not os.path.isfile(os.path.join(env.get("JAVA_HOME", ""), "bin", "java")):
        env["JAVA_HOME"] = os.path.dirname(os.path.dirname(os.path.realpath(shutil.which("java"))))
    files = [os.path.join(android_dir, f) for f in ("settings.gradle", "build.gradle", "app/build.gradle")]
    # Up to the syntax tree only: the Gradle API's classes are not on this machine.
    script = ("args.each { def unit = new org.codehaus.groovy.control.CompilationUnit(); "
              "unit.addSource(new File(it)); "
              "unit.compile(org.codehaus.groovy.control.Phases.CONVERSION) }")
    result = subprocess.run([groovy, "-e", script, *files], env=env, capture_output=True, text=True)
    check(result.returncode == 0, "the Gradle files parse as Groovy\n" + result.stdout + result.stderr)
    # Every source release the build downloads is pinned: an https address and its SHA-256.
    with open(os.path.join(android_dir, "sdl-version.properties"), encoding="utf-8") as f:
        pins = dict(line.strip().split("=", 1) for line in f if "=" in line and not line.startswith("#"))
    libraries = sorted(key[: -len(".url")] for key in pins if key.endswith(".url"))
    check("sdl2" in libraries, "SDL2 is among the pinned releases")
    for name in libraries:
        check(pins[f"{name}.url"].startswith("https://"), f"{name} is downloaded over https")
        check(re.fullmatch(r"[0-9a-f]{64}", pins.get(f"{name}.sha256", "")), f"{name} has its SHA-256 pinned")


def main(argv):
    modes = {"manifest": (check_manifest, 3), "java": (check_java, 3), "apk": (check_apk, 3),
             "gradle": (check_gradle, 1)}
    if len(argv) < 2 or argv[1] not in modes or len(argv) - 2 != modes[argv[1]][1]:
        raise SystemExit(__doc__)
    function, _ = modes[argv[1]]
    function(*argv[2:])
    if failures:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
