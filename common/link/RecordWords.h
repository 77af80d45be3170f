#pragma once
#include <QByteArray>
#include <QChar>
#include <cstdint>
#include <string>
#include <string_view>

namespace Link {

// The words of the data record, written straight into a byte text. Number
// words follow the classic number-to-text rules of common/classic/NumberText
// byte for byte (7 significant digits for a single, 15 for a double, the
// regional decimal separator); the common cases are written here without the
// detour through QString, which a record of up to 347 words every 60 ms would
// otherwise pay for on every word.

// The classic single / double text of `value` appended to `out`.
void AppendSingleText(std::string& out, float value, QChar separator);
void AppendDoubleText(std::string& out, double value, QChar separator);

// One group of record words: every word is followed by one blank.
class RecordWords {
public:
    RecordWords(std::string& out, QChar separator) : out_(out), separator_(separator) {}

    // Forms I, L and B: decimal digits, "-" before negatives.
    void Integer(int64_t value);
    // Form S.
    void Single(float value);
    // Form D.
    void Double(double value);
    // Form T: the text unchanged; an empty text leaves an empty word.
    void Text(std::string_view bytes);
    void Text(const QByteArray& bytes) { Text(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))); }
    // `count` constant words "0".
    void Zeros(int count);

private:
    std::string& out_;
    QChar separator_;
};

}  // namespace Link
