#!/usr/bin/env bash
# The JNI entries and the host bridge from a real JVM: compiles the app's Java glue (the classes
# that do not need Android) with the tests, and runs one against the built library.
# Usage: run.sh LIBSURGERYGAME.so LIBJVM_BRIDGE_PROBE.so ASSET_FOLDER   the entries and the bridge
#        run.sh LIBSURGERYGAME.so LIBJVM_BRIDGE_PROBE.so --http         the HTTP client over Java,
#                                                                       against a loopback server
set -eu
[ $# -eq 3 ] || { echo "usage: $0 libsurgerygame.so libjvm_bridge_probe.so asset-folder|--http" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
glue="$here/../../android/app/src/main/java/com/surgerygame"
lib=$(realpath "$1"); probe=$(realpath "$2")
javac=${JAVA_HOME:+$JAVA_HOME/bin/}javac
java=${JAVA_HOME:+$JAVA_HOME/bin/}java
work=$(mktemp -d) server_pid=
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/classes" "$work/data"
"$javac" -Xlint:all -Werror -d "$work/classes" \
  "$glue/HostBridge.java" "$glue/HttpFetcher.java" \
  "$here/BridgeProbe.java" "$here/JvmEntriesTest.java" "$here/HttpFetcherTest.java"
if [ "$3" = --http ]; then
  python3 "$here/http_server.py" > "$work/port" & server_pid=$!
  for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
  [ -s "$work/port" ] || { echo "the loopback server did not start"; exit 1; }
  set -- HttpFetcherTest "$lib" "$probe" "http://127.0.0.1:$(head -n 1 "$work/port")"
else
  set -- JvmEntriesTest "$lib" "$probe" "$(realpath "$3")" "$work/data"
fi
# No sound card and no display: SDL's dummy drivers.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
# A sanitizer build: the JVM is not built with the sanitizers' runtimes, so they are preloaded,
# and the VM keeps its own SEGV handling (it uses faults on purpose).
runtimes=$(ldd "$lib" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | tr '\n' ' ')
if [ -n "$runtimes" ]; then
  export LD_PRELOAD="$runtimes${LD_PRELOAD:+ $LD_PRELOAD}"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0}
fi
# -Xcheck:jni makes the VM check every JNI call the library makes (and fail on misuse).
"$java" -Xcheck:jni -cp "$work/classes" "$@" 2>&1 | tee "$work/out"
status=${PIPESTATUS[0]}
# The JNI checker warns rather than fails on some misuse (pending exceptions, local references).
if grep -qE "WARNING in native method|WARNING: JNI" "$work/out"; then
  echo "FAIL: the JNI checker warned"; exit 1
fi
exit "$status"
