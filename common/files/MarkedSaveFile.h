#pragma once
#include <QIODevice>
#include <QString>

// A whole-file save through a temporary beside the file, renamed over it on
// commit, as QSaveFile does, but with a temporary name that only our saves
// make: "<name>.kxsave-XXXXXX". The start-up clean-up removes exactly those
// names, so a file of the user's that merely looks like "<name>.backup" is
// never taken for a leftover. A link is saved through to the file it names,
// and the file keeps its permissions; a save that is
// not committed (cancelled, failed, the object gone) removes its temporary.
class MarkedSaveFile : public QIODevice {
public:
    static constexpr const char* kMark = ".kxsave-";

    explicit MarkedSaveFile(QString path);
    ~MarkedSaveFile() override;

    bool open(OpenMode mode) override;
    // Writes the temporary to the disk and renames it over the file.
    bool commit();
    void cancelWriting();
    QString fileName() const { return path_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    void Discard();

    QString path_, temporary_;
    int fd_ = -1;
    bool failed_ = false;
};
