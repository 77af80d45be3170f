#pragma once
#include <QString>
#include <optional>
#include <utility>

namespace Link {

// What a reader of a link text gives back: the value, or why the text was
// refused. Readers never throw, so a handler can report the reason in its
// own words ("DataArr: " + Message) and carry on with the next datagram.

struct LinkError {
    int Number = 0;   // the classic runtime's error number the old handlers raised
    QString Message;  // the description shown after the handler's name
};

template <typename T>
class LinkResult {
public:
    LinkResult(T value) : value_(std::move(value)) {}          // NOLINT: a value reads as a success
    LinkResult(LinkError error) : error_(std::move(error)) {}  // NOLINT: an error reads as a refusal

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    const LinkError& Error() const { return error_; }

private:
    std::optional<T> value_;
    LinkError error_;
};

}  // namespace Link
