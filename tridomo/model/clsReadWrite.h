#pragma once
#include <QString>
#include <memory>

#include "common/classic/Variant.h"

class IniDocument;

// Ini access of the gauge control over the private-profile calls, with the
// control's number rules: numbers are written with "." whatever the region,
// and a text reads back as a number only when it is one with "." as the
// decimal point and does not begin with ".". Texts are never changed on the
// way: a caption or a font name keeps its commas.
//
// File names may be stored Windows paths; they are mapped to this machine
// (ProgramPaths::ToLocalPath) on every call.
//
// One file at a time can be opened as a batch: until Commit or Close, every
// call on that file works on one parsed copy, and Commit stores it in one
// atomic write. The gauge file reader and writers use this, so a gauge of a
// few thousand keys is parsed once and written once, never half.
class clsReadWrite {
public:
    clsReadWrite();
    ~clsReadWrite();
    clsReadWrite(const clsReadWrite&) = delete;
    clsReadWrite& operator=(const clsReadWrite&) = delete;

    // The section's "key=value" entries, each followed by a NUL character.
    QString ReadSection(const QString& section, const QString& file) const;
    bool WriteSection(const QString& section, const QString& text, const QString& file);
    // A double for a number as above, else the text ("" when missing).
    Variant ReadKey(const QString& section, const QString& key, const QString& file) const;
    // The value as stored (blanks and one pair of quotes removed, at most 255
    // characters), for readers that convert it to a property's own form.
    QString ReadText(const QString& section, const QString& key, const QString& file) const;
    // Texts as given, booleans "True"/"False", numbers in their usual form
    // (7 digits for singles, 15 for doubles) with ".". False when the file or
    // the value cannot be written (read-only file, a line break in a text).
    bool WriteKey(const QString& section, const QString& key, const Variant& value, const QString& file);
    bool DeleteKey(const QString& section, const QString& key, const QString& file);
    // True when the file has the section (in a batch also when it holds no key).
    bool HasSection(const QString& section, const QString& file) const;
    // True when the section holds the key (names in any case).
    bool HasKey(const QString& section, const QString& key, const QString& file) const;

    enum class BatchStart { ExistingFile, NewFile };
    // Opens the file for a batch; false (and no batch) when an existing file
    // cannot be read. NewFile starts from an empty document: Commit then
    // replaces the file whatever it held.
    bool Open(const QString& file, BatchStart start);
    bool IsOpen() const { return static_cast<bool>(doc_); }
    // True when the file existed when the batch was opened.
    bool OpenedExisting() const { return openedExisting_; }
    // Stores the batch and ends it; false when the file could not be written.
    bool Commit();
    // Why the last Commit failed ("No space left on device"); "" after one
    // that worked.
    const QString& Why() const { return why_; }
    // Ends the batch without writing.
    void Close();

    // The number rule of ReadKey; `value` receives the number.
    static bool IsNumber(const QString& text, double* value = nullptr);
    // Standard text of a value as WriteKey stores it.
    static QString ValueText(const Variant& value);
    static QString LocalPath(const QString& file);

private:
    // The batch document when `file` names the batch's file; the path as given
    // to Open is recognised without mapping it again.
    IniDocument* Batch(const QString& file, QString* localPath) const;

    std::unique_ptr<IniDocument> doc_;
    QString docFile_;  // as given to Open
    QString docPath_;  // mapped to this machine
    bool openedExisting_ = false;
    QString why_;
};
