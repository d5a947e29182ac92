#!/usr/bin/env bash
# The app's Java classes that need no Android (the messages, the grown-up check), tested in the
# desktop JVM with JUnit 4 (Debian's junit4).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
glue="$here/../../android/app/src/main/java/com/surgerygame"
junit=${JUNIT4_JAR:-/usr/share/java/junit4.jar}
hamcrest=${HAMCREST_JAR:-/usr/share/java/hamcrest-core.jar}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
javac -Xlint:all -Werror -d "$work" -cp "$junit" \
  "$glue/HostBridge.java" "$glue/HostMessages.java" "$glue/ParentalGate.java" \
  "$here/HostMessagesTest.java" "$here/ParentalGateTest.java"
exec java -cp "$work:$junit:$hamcrest" org.junit.runner.JUnitCore \
  HostMessagesTest 'HostMessagesTest$WithoutAHandler' ParentalGateTest
