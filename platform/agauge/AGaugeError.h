#pragma once
#include <stdexcept>
#include <string>

// What a failing member raises: callers that initialise a gauge from its file
// catch it, show "Init ...: " and the description, and keep what was set
// before. The descriptions are the classic ones users know from the log.
class AGaugeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kAGaugeBadIndex = "Invalid property array index";
inline constexpr const char* kAGaugeBadValue = "Invalid property value";
inline constexpr const char* kAGaugeTypeMismatch = "Type mismatch";
