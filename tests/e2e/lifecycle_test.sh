#!/usr/bin/env bash
# The process's lifecycle as Wine's relay trace shows the program's own calls (those returning
# into the executable's image at 0x004xxxxx): error mode, OLE once each way, the current
# directory, and how each path ends.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"

e2e_start_session lifecycle
WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude \
  /d 'SetErrorMode;OleInitialize;OleUninitialize;SetCurrentDirectoryW;MessageBoxW;ExitProcess;TerminateProcess' /f \
  >/dev/null 2>&1 || e2e_abort "cannot set up the relay trace"

# The own calls of program IMAGE in relay log LOG (its thread's, returning into its image), in
# order, without thread and return address.
own_calls() {
  e2e_thread_lines "$1" "$2" | grep -aE '^[0-9a-f]+:Call [A-Za-z0-9_]+\.[A-Za-z]+\(.* ret=004[0-9a-f]{5}$' |
    sed -E 's/^[0-9a-f]+:Call [A-Za-z0-9_]+\.//; s/ ret=004[0-9a-f]{5}$//; s/^(SetCurrentDirectoryW\()[0-9a-f]+ /\1/
            s/^MessageBoxW\(.*/MessageBoxW(...)/'
}

# A normal run, closed with Esc.
log="$QUORVEL_ARTEFACTS/lifecycle-exe.log"
: >"$log"
WINEDEBUG=+relay,+loaddll e2e_start_exe
e2e_window 60 >/dev/null || e2e_abort "the main window did not appear"
e2e_key Escape
e2e_wait_exit 30 || e2e_fail "Esc did not end the program"
e2e_check "exit code" 0 "$E2E_EXIT_CODE"
exe_dir=$(WINEDEBUG=-all winepath -w "$(dirname "$QUORVEL_EXE")" 2>/dev/null | sed 's/\\/\\\\/g')
expected="SetErrorMode(00008001)
OleInitialize(00000000)
SetCurrentDirectoryW(L\"$exe_dir\")
OleUninitialize()
ExitProcess(00000000)"
e2e_check "the program's own lifecycle calls" "$expected" "$(own_calls "$log" "$(basename "$QUORVEL_EXE")")"

# The fatal path: the report, shown once and until it is dismissed (also with a quit message
# already waiting), then OLE is still released once and the process is terminated.
probe_dir=$(WINEDEBUG=-all winepath -w "$QUORVEL_BUILD_DIR/tests/app" 2>/dev/null | sed 's/\\/\\\\/g')
expected="OleInitialize(00000000)
SetCurrentDirectoryW(L\"$probe_dir\")
MessageBoxW(...)
OleUninitialize()
TerminateProcess(ffffffff,ffffffff)"
for mode in allocate allocate-after-quit; do
  probe_log="$QUORVEL_ARTEFACTS/lifecycle-fault-$mode.log"
  WINEDEBUG=+relay,+loaddll wine "$QUORVEL_BUILD_DIR/tests/app/shell_fault_probe.exe" "$mode" 3000000000 \
    </dev/null >"$probe_log" 2>&1 &
  fault_pid=$!
  box=$(e2e_probe box --wait 60 --press ok) || e2e_fail "$mode: no fatal report"
  e2e_check "$mode: report caption" "错误" "$(e2e_field "$box" caption)"
  wait "$fault_pid"
  e2e_check "$mode: exit code after the report" 255 "$?"
  e2e_check "$mode: the fault path's own calls" "$expected" "$(own_calls "$probe_log" shell_fault_probe.exe)"
done
e2e_finish
