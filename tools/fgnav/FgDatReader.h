#pragma once
#include <QByteArray>
#include <QList>
#include "tools/fgnav/FgTally.h"

// The frame every FlightGear navigation data file shares: a first line "I" or
// "A", a second line opening with the format's version number ("810 Version -
// data cycle ..."), then one record per line, blank lines between them, and a
// closing line "99". A reader for one file feeds its lines to Line() in order
// and calls Finish(); the frame is checked here, each record goes to Data().
class FgDatReader {
public:
    explicit FgDatReader(QString file);
    virtual ~FgDatReader() = default;

    void Line(int number, const QByteArray& line);
    // Ends the file: a file without its "99" line was cut off and says so.
    void Finish();

    // False when the file is not one this reader can read at all (no header,
    // a version it does not know); Error() says why.
    bool Usable() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    int Version() const { return version_; }
    const QString& VersionText() const { return versionText_; }
    bool Ended() const { return ended_; }
    FgTally& Tally() { return tally_; }
    const FgTally& Tally() const { return tally_; }

protected:
    // True when the version is one this reader knows.
    virtual bool Knows(int version) const = 0;
    // One record cut at blanks into its fields (at least one); `raw` for the log.
    virtual void Data(int number, const QList<QByteArray>& fields, const QByteArray& raw) = 0;

    // Field helpers: a number, nothing for a text that is not one or not finite.
    static bool Number(const QByteArray& field, double* value);
    static bool Whole(const QByteArray& field, int* value);
    static bool Place(double lat, double lon) { return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180; }
    // The fields from `first` on joined by single blanks (names hold blanks).
    static QByteArray Rest(const QList<QByteArray>& fields, qsizetype first);

    FgTally tally_;

private:
    enum class Part { Mark, Version, Data, After };
    Part part_ = Part::Mark;
    // A data line waits until the next one arrives: in a file cut off before
    // its "99" the last line may be cut too, and is refused instead of read.
    int pendingNumber_ = 0;
    QByteArray pending_;
    int version_ = 0;
    QString versionText_, error_;
    bool ended_ = false;
};
