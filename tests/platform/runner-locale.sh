#!/usr/bin/env bash
# The runner plays in the system's language as SDL reads it (SDL_PREFERRED_LOCALES over LANG;
# "C" and "POSIX" are English) unless --locale names one: the title screen's words are the
# language's images of the same names, English where the language has none of its own.
set -u
game=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
printf 'wait 2.5\nexpect visible @image:play-splash-ozm.png\nscreenshot title.png\n' > "$work/title.script"
title() {  # name, then env assignments and options
  local name=$1; shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && env -u LANGUAGE -u LC_ALL -u SDL_PREFERRED_LOCALES "$@" --headless --script "$work/title.script") \
    > /dev/null 2> "$work/err" || fail "$name: the runner failed: $(cat "$work/err")"
}
title english LANG=C.UTF-8 "$game"
title german LANG=de_DE.UTF-8 "$game"
title german-option LANG=C.UTF-8 "$game" --locale de_DE
title english-option LANG=de_DE.UTF-8 "$game" --locale en
title french-over-german LANG=de_DE.UTF-8 SDL_PREFERRED_LOCALES=fr_FR "$game"
title french-option LANG=C.UTF-8 "$game" --locale fr
title posix LANG=POSIX "$game"
title traditional-chinese LANG=zh_TW.UTF-8 "$game"
title hebrew-old-code LANG=C.UTF-8 "$game" --locale iw_IL
title hebrew LANG=C.UTF-8 "$game" --locale he
same() { cmp -s "$work/$1/title.png" "$work/$2/title.png" || fail "$1 and $2 differ"; }
differ() { ! cmp -s "$work/$1/title.png" "$work/$2/title.png" || fail "$1 looks like $2"; }
differ german english
same german-option german
same english-option english
differ french-over-german german
same french-over-german french-option
same posix english
same traditional-chinese english  # we draw no Traditional Chinese: English
differ hebrew english
same hebrew-old-code hebrew
# Languages that could reach out of the asset folder are refused.
"$game" --headless --locale "../../etc" --frames 1 > /dev/null 2> "$work/err" && fail "--locale ../../etc was taken"
grep -q -- "--locale wants languages" "$work/err" || fail "--locale ../../etc said '$(cat "$work/err")'"
echo "runner locale ok"
