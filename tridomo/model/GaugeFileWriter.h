#pragma once
#include <QHash>
#include <QString>
#include <vector>

#include "common/classic/Variant.h"
#include "tridomo/model/clsReadWrite.h"

class TridomoModel;

// Writes a model into a gauge definition file, whole or one group of
// sections, key by key from the model's properties in the format's order:
// each section's keys stand in a table, as the reader reads them.
// Every key the reader reads is written. The file is parsed once, changed in
// memory and stored in one atomic replace, so a failure never leaves half a
// gauge on disk.
class GaugeFileWriter {
public:
    GaugeFileWriter(TridomoModel& model, const QString& path);

    // KillFile: the file is rebuilt from nothing, otherwise keys and sections
    // that are not written keep what the file held.
    bool WriteWhole(bool killFile);
    // One of the group names, spelt exactly; an unknown name writes nothing
    // and succeeds.
    bool WriteGroup(const QString& group);
    // Why the write failed: the system's reason ("No space left on device"),
    // the key that cannot hold its value, or that the file could not be read.
    const QString& Why() const { return why_; }

private:
    void Key(const char* key, const Variant& value);
    // The keys as the model's saved state gives them, by "section/key".
    void TakeBaseline(const char* group);
    void RunWhole();
    // Writes one group; false for a name that is none. With `open` the
    // batch is opened first (refused_ set when it cannot be).
    bool Run(const QString& group, bool open);
    void Section(const QString& name) { section_ = name; }
    void ResetSelectors();
    // Ends a write: the selectors back at 0, then the file stored unless a
    // key was refused.
    bool Finish();

    // One section, or the sections of one element kind: its name, the group
    // that writes it and, for elements, their count and selector. The keys
    // of every section stand in one table, in the file's order.
    struct SectionKeys;
    // Every section in the file's order.
    static const std::vector<SectionKeys>& Sections();
    void Write(const SectionKeys& keys);

    TridomoModel& m_;
    QString path_;
    clsReadWrite ini_;
    QString section_;
    bool refused_ = false;
    bool collecting_ = false;  // filling baseline_ instead of the file
    bool sameFile_ = false;    // the file written is the one the saved state is of
    QHash<QString, Variant> baseline_;
    QString why_;
};
