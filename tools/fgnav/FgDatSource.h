#pragma once
#include <QByteArray>
#include <QString>

// One FlightGear data file, plain or gzip-compressed (FlightGear installs
// nav.dat.gz and the like; a user may have unpacked them). Hands out its lines
// one by one without reading the whole file, so apt.dat's millions of lines
// never sit in memory at once.
class FgDatSource {
public:
    // FlightGear's longest lines (apt.dat's) are under a kilobyte.
    static constexpr qsizetype kMaxLineBytes = 8192;

    FgDatSource() = default;
    ~FgDatSource();
    FgDatSource(const FgDatSource&) = delete;
    FgDatSource& operator=(const FgDatSource&) = delete;

    // Opens `path` when it exists, otherwise `path` + ".gz". False with the
    // reason in Error().
    bool Open(const QString& path);
    // The next line without its line end; false at the end of the file or on a
    // read error (a broken or cut-off gzip stream), which Error() then names.
    // A line longer than kMaxLineBytes is refused while it is read, as damage.
    bool Next(QByteArray* line);
    const QString& Path() const { return path_; }
    const QString& Error() const { return error_; }

private:
    void* gz_ = nullptr;  // gzFile; zlib reads plain files through the same calls
    QString path_, error_;
    int number_ = 0;  // lines handed out
};
