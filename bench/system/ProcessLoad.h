#pragma once
#include <QString>
#include <map>

// What a process and its threads cost over a while, read from outside in
// /proc: the processor time every thread ran and how often each was put on
// a core (each run begins with a wake-up or a preemption).
class ProcessLoad {
public:
    struct Thread {
        double runNs = 0;
        double runs = 0;
    };
    struct Sample {
        std::map<QString, Thread> byName;  // threads of one name added up
        Thread total;
        qint64 atNs = 0;
    };
    // Every thread of `pid` now; an empty sample when the process is gone.
    static Sample Take(qint64 pid);

    struct Figures {
        double corePercent = 0;  // of one core
        double wakeupsPerSecond = 0;
        std::map<QString, Thread> byName;  // per second
    };
    // From `a` to the later `b`. Threads that began between the two count
    // from 0; threads that ended are left out.
    static Figures Between(const Sample& a, const Sample& b);
};
