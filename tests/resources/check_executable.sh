#!/usr/bin/env bash
# Checks the built executable from the outside: a 32-bit (PE32, i386) Windows GUI program that
# Windows Vista's loader accepts, marked relocatable, NX-compatible and terminal-server aware,
# that imports only Windows' own DLLs, has no manifest, and carries its texts in the right
# encodings: the version strings as UTF-16LE, the texts of the code as GBK (and not as UTF-8).
#   check_executable.sh [exe]      (default: $QUORVEL_EXE)
set -uo pipefail
exe=${1:-${QUORVEL_EXE:-}}
if [ -z "$exe" ] || [ ! -f "$exe" ]; then
  echo "FAIL: no executable at '${exe}'" >&2
  exit 1
fi
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

headers=$(i686-w64-mingw32-objdump -p "$exe") || { echo "FAIL: objdump cannot read $exe" >&2; exit 1; }
architecture=$(i686-w64-mingw32-objdump -f "$exe" | sed -n 's/^architecture: \([^,]*\),.*/\1/p')

grep -q 'file format pei-i386' <<<"$headers" || fail "not a PE image for i386: $(grep -m1 'file format' <<<"$headers")"
[ "$architecture" = i386 ] || fail "architecture is '$architecture', not i386"
grep -qP '^Magic\s+010b\s+\(PE32\)' <<<"$headers" || fail "optional header is not PE32: $(grep -m1 '^Magic' <<<"$headers")"
grep -qP '^Subsystem\s+00000002\s+\(Windows GUI\)' <<<"$headers" ||
  fail "subsystem is not Windows GUI: $(grep -m1 '^Subsystem' <<<"$headers")"

# The loader of every Windows from Vista on must accept the image (README: the oldest Windows it
# runs on): neither the subsystem nor the operating system version it asks for is above 6.0.
for field in Subsystem OSystem; do
  version=$(sed -n "s/^Major${field}Version\s\+\([0-9]\+\).*/\1/p" <<<"$headers").$(sed -n "s/^Minor${field}Version\s\+\([0-9]\+\).*/\1/p" <<<"$headers")
  if ! [[ $version =~ ^([0-9]+)\.([0-9]+)$ ]]; then
    fail "no ${field} version in the optional header"
  elif (( BASH_REMATCH[1] > 6 || (BASH_REMATCH[1] == 6 && BASH_REMATCH[2] > 0) )); then
    fail "the image asks for ${field} version $version, above Windows Vista's 6.0"
  fi
done

# Security and loader flags, set explicitly at link time (0x0040 DYNAMIC_BASE: relocatable, and its
# relocations present; 0x0100 NX_COMPAT: data pages not executable; 0x8000 TERMINAL_SERVICE_AWARE).
characteristics=$(sed -n 's/^DllCharacteristics\s\+\([0-9a-fA-F]\+\).*/\1/p' <<<"$headers" | head -1)
if [ -z "$characteristics" ]; then
  fail "no DllCharacteristics in the optional header"
else
  for flag in 0040:DYNAMIC_BASE 0100:NX_COMPAT 8000:TERMINAL_SERVICE_AWARE; do
    (( 0x$characteristics & 0x${flag%%:*} )) || fail "DllCharacteristics $characteristics lacks ${flag#*:}"
  done
fi
grep -qP '^Entry 5 [0-9a-f]{8} (?!00000000)[0-9a-f]{8} Base Relocation Directory' <<<"$headers" ||
  fail "no base relocations: the image cannot be loaded at another address"

# DLLs that every Windows installation has in its system directory.
system_dlls='kernel32 user32 gdi32 msimg32 comctl32 comdlg32 ole32 oleaut32 advapi32 shell32
  shlwapi version uxtheme winmm imm32 ntdll msvcrt psapi'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[ -n "$imports" ] || fail "no import table found"
for dll in $imports; do
  name=$(tr 'A-Z' 'a-z' <<<"${dll%.[dD][lL][lL]}")
  grep -qw -- "$name" <<<"$system_dlls" || fail "imports $dll, which is not a Windows system DLL"
done

# Resource type 24 is the application manifest; types are the directory's top-level entries.
grep -qP '^[0-9a-f]+   Entry: ID: 0x000018,' <<<"$headers" && fail "the executable has a manifest resource"

# hex_pattern <encoding> <text>: the text's bytes in that encoding, as a grep -P pattern.
hex_pattern() {
  printf '%s' "$2" | iconv -f UTF-8 -t "$1" | od -An -v -tx1 | tr -s ' \n' ' ' |
    sed 's/^ //; s/ $//; s/\([0-9a-f][0-9a-f]\) */\\x\1/g'
}
contains() { LC_ALL=C grep -qaP "$(hex_pattern "$1" "$2")" "$exe"; }

for text in "Quorvel定时关机工具" "您可以选择相应时间，定时关机或待机。" "Quorvel" "1.0.0.0"; do
  contains UTF-16LE "$text" || fail "version string \"$text\" is not in the executable as UTF-16LE"
done
# Texts handed to the ANSI functions: the message box's default caption, the fatal error report,
# the scheduler's two messages and, from the window template, the main window's texts.
for text in "信息：" "运行时出错!" "错误" "载入启动窗口失败" "您要选择关机或睡眠的时间哦！" "您要选择是关机还是睡眠！" \
            "Quorvel定时关机工具" "关机" "睡眠" "确定" "关机设置"; do
  contains GBK "$text" || fail "text \"$text\" is not in the executable as GBK"
  contains UTF-8 "$text" && fail "text \"$text\" is in the executable as UTF-8"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed for $exe" >&2
  exit 1
fi
echo "ok: $exe is a PE32 i386 GUI program (DllCharacteristics $characteristics) importing $(echo $imports), no manifest, texts encoded as expected"
