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
  check_app.py gradle ANDROID_DIR
      parses the Gradle build files as Groovy (their syntax; the Gradle API's names are not
      resolved, as Gradle is not installed).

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


def main(argv):
    modes = {"manifest": (check_manifest, 3), "java": (check_java, 3), "gradle": (check_gradle, 1)}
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
