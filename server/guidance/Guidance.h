#pragma once
#include <cstdint>
#include <memory>

// The server's own autopilot, autothrottle and flight guidance as the
// simulator link and the dispatch use them. Engagement and mode states are
// 16-bit, 1 = engaged, 0 = off. Getters and setters share the member's name,
// as the properties they stand for.

class clsXAutoP {
public:
    virtual ~clsXAutoP() = default;
    virtual int16_t apMaster() const = 0;
    // Setting it also sets the master lamp.
    virtual void apMaster(int16_t value) = 0;
    virtual int16_t ApEngaged() const = 0;
    // Setting it re-applies the active hold modes.
    virtual void ApEngaged(int16_t value) = 0;
    virtual int16_t apCmdLeft() const = 0;
    virtual void apCmdLeft(int16_t value) = 0;  // mode text "CMD"/"FD", lamp 4
    virtual int16_t apCmdRight() const = 0;
    virtual void apCmdRight(int16_t value) = 0;  // mode text "CMD"/"FD", lamp 5
    virtual int16_t apCmdCenter() const = 0;
    virtual void apCmdCenter(int16_t value) = 0;
    virtual int16_t apCwsLeft() const = 0;
    virtual void apCwsLeft(int16_t value) = 0;  // ends pitch and roll modes when on, lamp 6
    virtual int16_t apCwsRight() const = 0;
    virtual void apCwsRight(int16_t value) = 0;  // lamp 7
    virtual int16_t apToGa() const = 0;
    virtual void apToGa(int16_t value) = 0;  // lamp 10
};

class clsXAutoT {
public:
    virtual ~clsXAutoT() = default;
    virtual int16_t apAutoThrottle() const = 0;
    virtual void apAutoThrottle(int16_t value) = 0;  // mode text "ARM"/"_", lamp 9
};

class clsAfds {
public:
    virtual ~clsAfds() = default;
    // The guidance set-up; runs one data cycle.
    virtual void Init() = 0;
    // The 400 ms guidance step; ends with one data cycle.
    virtual void AFDS() = 0;
};

// One set of the three, made anew by every connection step.
struct GuidanceObjects {
    std::unique_ptr<clsXAutoP> autopilot;
    std::unique_ptr<clsXAutoT> autothrottle;
    std::unique_ptr<clsAfds> guidance;
};
