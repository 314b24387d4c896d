#!/usr/bin/env bash
# The translation check against planted faults: a finished text passes; a
# text the file lacks, an unfinished or empty translation, and a text in a
# folder no file covers each fail, and the report names the text.
set -uo pipefail
check=$1
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src"
cat >"$fixture/src/Window.cpp" <<'CPP'
#include <QCoreApplication>
QString PlantedText() { return QCoreApplication::translate("Window", "Planted text"); }
CPP

write_ts() { # translation element
  cat >"$fixture/zh.ts" <<TS
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Window</name>
    <message>
        <source>Planted text</source>
        $1
    </message>
</context>
</TS>
TS
}

failures=0
expect() { # name, expected exit code, unit
  local out code
  out=$("$check" "$3" 2>&1); code=$?
  if [[ $code -ne $2 ]]; then
    echo "FAIL $1: exit $code, expected $2"; echo "$out"; failures=$((failures + 1)); return
  fi
  if [[ $2 -ne 0 && "$out" != *"Planted text"* ]]; then
    echo "FAIL $1: the report does not name the text"; echo "$out"; failures=$((failures + 1)); return
  fi
  echo "ok   $1"
}

write_ts '<translation>植入的文本</translation>'
expect "finished translation passes" 0 "$fixture/src=$fixture/zh.ts"
write_ts '<translation type="unfinished">植入的文本</translation>'
expect "unfinished translation fails" 1 "$fixture/src=$fixture/zh.ts"
write_ts '<translation></translation>'
expect "empty translation fails" 1 "$fixture/src=$fixture/zh.ts"
rm -f "$fixture/zh.ts"
expect "text no file lists fails" 1 "$fixture/src=$fixture/zh.ts"
expect "text in a folder without a file fails" 1 "$fixture/src="
exit $failures
