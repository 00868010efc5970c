#!/usr/bin/env bash
# The filter that keeps only the program's own thread in a Wine trace, on a hand-made log in which
# a service process's threads write calls that also return into an image at 0x004xxxxx, before
# and after the program's image is loaded, with and without timestamps.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
trace='0024:Call advapi32.OpenProcessToken(ffffffff,00000028,0032fd0c) ret=00402000
0124:trace:loaddll:build_module Loaded L"Z:\\build\\quorvel-timer.exe" at 00400000: native
0130:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\rpcss.exe" at 00400000: builtin
0124:Call user32.SetTimer(00010070,00000001,000003e8,00000000) ret=00401000
0130:Call user32.MessageBoxA(00000000,0040b000 "x",0040b010 "y",00000000) ret=00401100
0124:Ret  user32.SetTimer() retval=00000001 ret=00401000
0024:Call advapi32.OpenProcessToken(ffffffff,00000028,0032fd0c) ret=00402000
0124:Call user32.KillTimer(00010070,00000001) ret=00401010'
expected='0124:trace:loaddll:build_module Loaded L"Z:\\build\\quorvel-timer.exe" at 00400000: native
0124:Call user32.SetTimer(00010070,00000001,000003e8,00000000) ret=00401000
0124:Ret  user32.SetTimer() retval=00000001 ret=00401000
0124:Call user32.KillTimer(00010070,00000001) ret=00401010'

printf '%s\n' "$trace" >"$log"
e2e_check "the program's thread, plain trace" "$expected" "$(e2e_thread_lines "$log" quorvel-timer.exe)"

# With +timestamp every line starts with the time.
stamp() { awk '{ printf "%d.%03d:%s\n", 100 + NR, NR, $0 }'; }
printf '%s\n' "$trace" | stamp >"$log"
e2e_check "the program's thread, timestamped trace" "$(printf '%s\n' "$trace" | stamp | grep -a '^[0-9.]*:0124:')" \
  "$(e2e_thread_lines "$log" quorvel-timer.exe)"

e2e_check "a program that was never loaded" "" "$(e2e_thread_lines "$log" other.exe)"
e2e_finish
