// The Linux side of the processes of this Wine prefix, read from /proc through Wine's Z: drive:
// which Unix process runs a Windows program, its threads' CPU time and context switches, its
// memory. Under Wine a Windows process is one Linux process; its threads are Linux threads.
#pragma once
#include <map>
#include <optional>
#include <string>

// The Unix pid of the one process of this Wine prefix (WINEPREFIX) whose Windows executable is
// `exe_name` (a file name such as "quorvel-timer.exe", compared without regard to case).
std::optional<int> find_unix_process(const std::string& exe_name);
// The Unix pid of this prefix's wineserver.
std::optional<int> find_wineserver();

struct thread_counters {
    unsigned long long cpu_ns = 0;       // user + kernel time, /proc/<pid>/task/<tid>/schedstat
    unsigned long long voluntary = 0;    // the thread blocked and was woken up again
    unsigned long long involuntary = 0;  // the scheduler took the processor away
};
using process_counters = std::map<int, thread_counters>;  // by thread id

process_counters read_thread_counters(int pid);

// What happened between two readings of the same process. Threads that ended in between are
// missing from the later reading, and their share is lost: `threads_lost` counts them.
struct counter_change {
    thread_counters total;
    int threads_lost = 0;
};
counter_change counters_between(const process_counters& before, const process_counters& after);

// The read and write system calls the process has made (/proc/<pid>/io syscr + syscw). Under
// Wine each request to the wineserver is one write and one read.
std::optional<unsigned long long> read_io_calls(int pid);

struct memory_use {
    double working_set_kib;  // resident set (VmRSS): GetProcessMemoryInfo's WorkingSetSize under Wine
    double private_kib;      // resident pages of no one else (Private_Clean + Private_Dirty)
};
std::optional<memory_use> read_memory(int pid);
