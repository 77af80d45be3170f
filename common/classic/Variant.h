#pragma once
#include <QString>
#include <cstdint>

// A value that may hold text or a number, as the settings readers, the key
// table and several properties hand them around. Numbers keep their width
// (16-bit, 32-bit, single, double) because the text form depends on it.
class Variant {
public:
    enum class Kind { Empty, Boolean, Integer, Long, Single, Double, Text };

    Variant() = default;
    static Variant FromBool(bool v);
    static Variant FromInteger(int16_t v);
    static Variant FromLong(int32_t v);
    static Variant FromSingle(float v);
    static Variant FromDouble(double v);
    static Variant FromText(const QString& v);

    Kind kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    bool IsText() const { return kind_ == Kind::Text; }
    bool IsNumber() const;  // Integer, Long, Single or Double

    // The number held (booleans give -1 and 0 as the classic runtime does).
    // A text raises error 13 unless it reads as a number under the current
    // regional settings; an empty value gives 0.
    double ToDouble() const;
    // The classic text form: numbers as CStr gives them with the current
    // regional decimal separator, booleans "True"/"False", empty "".
    QString ToText() const;
    // The same, but numbers always with "." (the form ini files store).
    QString ToDotText() const;

    bool operator==(const Variant& other) const;

private:
    Kind kind_ = Kind::Empty;
    double number_ = 0;
    QString text_;
};
