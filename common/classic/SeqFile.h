#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>
#include "common/classic/Variant.h"

// Sequential text files as the classic runtime reads and writes them
// (Input #, Line Input, Write #, Print #). Text is Windows-1252 on disk;
// a file marked with the UTF-8 mark reads as UTF-8.
class SeqReader {
public:
    explicit SeqReader(const QByteArray& bytes);
    // Reads a whole file; false when it cannot be opened.
    static bool Open(const QString& path, SeqReader& out);

    bool Eof() const;
    // Input #: the next comma- or line-separated field. Blanks and TABs around
    // it are skipped; a field in double quotes is taken without its quotes and
    // may hold commas; an unquoted field made of a number reads as a Double,
    // "#TRUE#"/"#FALSE#" as booleans, anything else as text; an empty
    // unquoted field is Empty. After a quoted field the rest up to the next
    // comma or line end is dropped. Line ends may be CR LF, LF or CR. Raises
    // error 62 when reading past the end.
    Variant Input();
    // Input # into a text variable: the same field, always as text.
    QString InputText();
    // Line Input #: the rest of the current line, without its CR LF.
    QString LineInput();
    // The physical line number (from 1) where the next read starts.
    int LineNumber() const { return line_; }

private:
    QString ReadField(bool& quoted);
    void SkipLineEnd();

    QString text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

class SeqWriter {
public:
    // Write #: fields separated by ",", texts in double quotes, numbers in
    // their Write # form, booleans "#TRUE#"/"#FALSE#", nothing for an Empty;
    // the line ends in CR LF. A '"' inside a text is written as it is: the
    // format has no escape for it, so Input # reads such a text only up to
    // that quote.
    void Write(const std::vector<Variant>& fields);
    // Print #: the text as it stands followed by CR LF.
    void PrintLine(const QString& text);
    // Raw text without line end.
    void Append(const QString& text);

    const QString& Text() const { return text_; }
    // Writes the text as Windows-1252 to a temporary file beside the target
    // and renames it into place. False when the folder cannot be written.
    bool SaveAs(const QString& path) const;

private:
    QString text_;
};

// The text without the blanks and TABs around it (the field rule of Input #
// and of ini lines).
QString TrimBlanks(const QString& text);

// Writes bytes to a temporary file beside `path` and renames it into place.
// Only a regular file is replaced: a symbolic link (which would be written
// through to wherever it points), anything that is not a file, and a
// read-only file are refused, with the reason in `refusal` when given; a
// write that fails (a full disk) leaves the old file and gives the system's
// reason ("No space left on device") in `failure` when given.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* refusal = nullptr,
                         QString* failure = nullptr);
// The reason `path` may not be replaced by WriteFileAtomically; "" when it
// may (a regular writable file, or nothing there yet).
QString WriteRefusal(const QString& path);
