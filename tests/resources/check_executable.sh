#!/usr/bin/env bash
# Checks the built executable from the outside: a 32-bit (PE32, i386) Windows GUI program that
# Windows Vista's loader accepts and that imports only functions Vista's own DLLs export (the list
# vista_exports.txt beside this script), no larger than the size README.md states, marked
# relocatable, NX-compatible and terminal-server aware, without a time stamp of its build, without
# a manifest, without the C library's formatted output or the JPEG library's messages, and
# carrying its texts in the right encodings: the version strings as UTF-16LE, the texts of the
# code as GBK (and not as UTF-8).
#   check_executable.sh [exe]      (default: $QUORVEL_EXE)
set -uo pipefail
# The tools' output is parsed: untranslated, whatever the user's locale, and read byte by byte.
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
readme=$here/../../README.md
vista_exports=$here/vista_exports.txt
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

# The same source builds the same bytes (README: checking a download): the PE file header's time
# stamp is 0, not the moment of the link, and so the checksum over the image is the same too.
pe_offset=$(od -An -v -tu4 -j 60 -N 4 "$exe" | tr -d ' ')
if ! [[ $pe_offset =~ ^[0-9]+$ ]] || [ "$(od -An -v -c -j "$pe_offset" -N 4 "$exe" | tr -d ' ')" != 'PE\0\0' ]; then
  fail "no PE signature where the DOS header points (offset '${pe_offset}')"
else
  stamp=$(od -An -v -tu4 -j $((pe_offset + 8)) -N 4 "$exe" | tr -d ' ')
  [ "$stamp" = 0 ] ||
    fail "the PE header carries the time stamp $stamp ($(date -u -d "@$stamp" 2>/dev/null)): two builds of one source would differ"
fi

# Every imported function, DLL by DLL, is one that Windows Vista exports. An import listed with a
# newer Windows, or not listed at all, fails; the list says where each entry was checked.
windows_rank() { case $1 in NT4) echo 1 ;; 2000) echo 2 ;; XP) echo 3 ;; Vista) echo 4 ;; 7) echo 5 ;; *) echo 99 ;; esac; }
imports=$(awk '/^\tDLL Name: / { dll = tolower($3); sub(/\.dll$/, "", dll); next }
               /^$/ { dll = "" }
               dll != "" && $1 != "vma:" { print dll, (NF == 3 ? $3 : "(unreadable: " $0 ")") }' <<<"$headers")
[ -n "$imports" ] || fail "no import table found"
while read -r since dll function; do
  if [ "$since" = unlisted ]; then
    fail "imports $dll!$function, which vista_exports.txt does not list: check which Windows added it and list it"
  elif (( $(windows_rank "$since") > $(windows_rank Vista) )); then
    fail "imports $dll!$function directly, which Windows $since added: reach it through GetProcAddress"
  fi
done < <(awk 'NR == FNR { if ($1 !~ /^#/ && NF == 4) since[$1 " " $2] = $3; next }
              { key = $1 " " $2; print (key in since ? since[key] : "unlisted"), $1, $2 }' "$vista_exports" - <<<"$imports")
import_dlls=$(awk '{ print $1 }' <<<"$imports" | sort -u | paste -sd ' ')

# Not larger than README.md says ("stays under N KiB"); the margin is printed either way.
size=$(stat -c %s "$exe")
limit_kib=$(grep -oP 'stays under \K[0-9]+(?= KiB)' "$readme")
if [ "$(grep -c . <<<"$limit_kib")" -ne 1 ]; then
  fail "README.md does not state one size that the executable stays under (\"stays under N KiB\"): '${limit_kib}'"
  size_report="$size bytes"
else
  limit=$((limit_kib * 1024))
  size_report="$size bytes, $((limit - size)) bytes under the README's $limit_kib KiB ($limit bytes)"
  (( size <= limit )) || fail "the executable is $size bytes, $((size - limit)) bytes above the README's $limit_kib KiB ($limit bytes)"
fi

# The C++ allocations use the program's own operator new, and no C++ exception support came
# along (the library's operator new throws, and brings the unwinder with it): none of the type
# names that the library's exception classes carry is in the image.
for type_name in St9bad_alloc St9exception N10__cxxabiv115__forced_unwindE; do
  grep -qa "$type_name" "$exe" && fail "the executable holds the C++ library's type name $type_name: its exception support was linked"
done

# The program formats its texts itself (services/text_format.h) and fills the JPEG library's error
# manager by hand (ui/controls/jpeg_picture.cpp), so neither MinGW's formatted output behind the
# printf family (__mingw_pformat) nor the JPEG library's message table (jerror.c, behind
# jpeg_std_error) is linked. The symbols are stripped; their texts are not: the printf family's
# "(null)" for a null string, narrow and wide, and the table's messages.
grep -qaP '\x00\(null\)\x00|\(\x00n\x00u\x00l\x00l\x00\)\x00' "$exe" &&
  fail "the executable holds \"(null)\", the printf family's text for a null string: MinGW's formatted output was linked"
for message in "Bogus message code %d" "Not a JPEG file: starts with 0x%02x 0x%02x" "Premature end of JPEG file" \
               "Unsupported JPEG process: SOF type 0x%02x"; do
  grep -qaF "$message" "$exe" && fail "the executable holds the JPEG library's message \"$message\": its message table was linked"
done

# Resource type 24 is the application manifest; types are the directory's top-level entries.
grep -qP '^[0-9a-f]+   Entry: ID: 0x000018,' <<<"$headers" && fail "the executable has a manifest resource"

# hex_pattern <encoding> <text>: the text's bytes in that encoding, as a grep -P pattern.
hex_pattern() {
  printf '%s' "$2" | iconv -f UTF-8 -t "$1" | od -An -v -tx1 | tr -s ' \n' ' ' |
    sed 's/^ //; s/ $//; s/\([0-9a-f][0-9a-f]\) */\\x\1/g'
}
contains() { grep -qaP "$(hex_pattern "$1" "$2")" "$exe"; }

for text in "Quorvel定时关机工具" "您可以选择相应时间，定时关机或待机。" "Quorvel" "1.0.0.0"; do
  contains UTF-16LE "$text" || fail "version string \"$text\" is not in the executable as UTF-16LE"
done
# The program's texts, kept as GBK and converted to UTF-16 only where they reach Windows: the
# message box's default caption, the fatal error report, the scheduler's two messages and, from the
# window template, the main window's texts.
for text in "信息：" "运行时出错!" "错误" "载入启动窗口失败" "您要选择关机或睡眠的时间哦！" "您要选择是关机还是睡眠！" \
            "Quorvel定时关机工具" "关机" "睡眠" "确定" "关机设置"; do
  contains GBK "$text" || fail "text \"$text\" is not in the executable as GBK"
  contains UTF-8 "$text" && fail "text \"$text\" is in the executable as UTF-8"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed for $exe" >&2
  exit 1
fi
echo "ok: $exe is a PE32 i386 GUI program (DllCharacteristics $characteristics) of $size_report, importing from $import_dlls only what Windows Vista exports, no manifest, texts encoded as expected"
