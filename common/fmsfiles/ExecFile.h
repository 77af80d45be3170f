#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>
#include "common/fmsfiles/RouteRecord.h"

// The executed legs (EXEC) and the vertical profile (PROF) the FMS master
// writes to its shared folder: line 1 the highest record index n, then one line of 26
// comma-separated fields for each record 0 to n: Ident, Name, Remark, the
// fourteen Singles Freq to TAS, Alt, WCA, MHWhole, Type, Color, Lat, Lon and
// the great-circle vertex in degrees. Numbers use "." as decimal point.
//
// The folder is writable by every cockpit PC, so a file is taken whole or
// not at all: every line needs its 26 fields, every number must be finite
// and fit its field, positions must lie on the globe and n is bounded.
// Blanks around a field are dropped, as are double quotes around a whole
// field; an ident longer than five characters and a text longer than
// kMaxText (no label needs more) are refused; texts lose their control
// characters. Parse
// checks the vertex and drops it: the client's legs carry none. The server's
// guidance reads with ParseItems instead, which keeps it.
class ExecFile {
public:
    static constexpr int kMaxIndex = 9999;
    static constexpr int kFields = 26;
    static constexpr int kMaxText = 64;

    struct Error {
        int line = 0;  // 1-based; 0 for the file as a whole
        QString message;
        QString Text() const;

        // The pair mark of a file's text: a whole number from 1 to kMaxPairMark,
        // 0 for a file that carries none.
        static constexpr int kMaxPairMark = 9999999;
        static int PairMark(const QByteArray& bytes);
        // True when a route file and a profile file belong together: their marks
        // are equal or one of them carries none. Otherwise false with the reason.
        static bool SamePair(const QByteArray& route, const QByteArray& profile, QString* why);
        // Tests: runs between the two renames of WritePair.
        static void SetBetweenRenamesHook(void (*hook)());
    };

    // Parses the whole file into `legs` (fresh records 0 to n); false with
    // the first fault in `error` and `legs` untouched.
    static bool Parse(const QByteArray& bytes, std::vector<RouteRecord>& legs, Error& error);

    // A whole EXEC or PROF as the server's guidance flies it: the highest
    // index n and records 0..n, none when n is 0 or less.
    struct Listing {
        int16_t highest = 0;
        std::vector<RouteRecord> records;

        // The pair mark of a file's text: a whole number from 1 to kMaxPairMark,
        // 0 for a file that carries none.
        static constexpr int kMaxPairMark = 9999999;
        static int PairMark(const QByteArray& bytes);
        // True when a route file and a profile file belong together: their marks
        // are equal or one of them carries none. Otherwise false with the reason.
        static bool SamePair(const QByteArray& route, const QByteArray& profile, QString* why);
        // Tests: runs between the two renames of WritePair.
        static void SetBetweenRenamesHook(void (*hook)());
    };
    // Reads the file item by item, the way the classic runtime's Input #
    // reads it: items end at a comma or a line end (a record may span
    // lines), a quoted text runs to its closing quote and may hold commas,
    // an empty number reads as 0, and what follows record n is ignored.
    // Idents are cut or padded to five characters, texts are kept as they
    // stand and the vertex is kept (converted back to radians), because the
    // guidance steers along it. A file that ends early or holds an item that
    // is not the number its place needs is refused whole: false with the
    // runtime's description in `error` ("Input past end of file", "Type
    // mismatch", "Overflow") and `out` untouched.
    static bool ParseItems(const QByteArray& bytes, Listing& out, QString& error);

    // The file's text: CR LF after every line, the count printed with its
    // blanks (" 3 "), numbers with "." whatever the region, the ident and the
    // type with their padding. The format has no quoting, so a comma in a
    // text is written as a blank; a text is cut to kMaxText characters, so
    // Parse reads every file written here.
    static QByteArray Format(const std::vector<RouteRecord>& legs);
    // Writes the file whole through a temporary file renamed into place, so
    // a reader finds the previous file or the new one, never a part. False
    // with a message when the folder cannot be written; the old file stays.
    static bool Write(const QString& path, const std::vector<RouteRecord>& legs, QString& error);
    // Writes a route file and its profile file as one: both are written out
    // in full before either replaces its old file, and when the second
    // cannot be put in place the first gets its old text back. On failure
    // `error` names the file that failed.
    //
    // The two files replace their old ones one after the other, so a writer
    // stopped in between (a kill, a crash, the power gone) would leave a new
    // route beside the old profile. Both therefore carry the same pair mark,
    // a generation one above the last one written, in the second single
    // after GS of record 0 (a field no reader uses); readers refuse a pair
    // whose marks differ. Files without a mark (0) match any.
    static bool WritePair(const QString& routePath, const std::vector<RouteRecord>& route, const QString& profilePath,
                          const std::vector<RouteRecord>& profile, QString& error);

    // The pair mark of a file's text: a whole number from 1 to kMaxPairMark,
    // 0 for a file that carries none.
    static constexpr int kMaxPairMark = 9999999;
    static int PairMark(const QByteArray& bytes);
    // True when a route file and a profile file belong together: their marks
    // are equal or one of them carries none. Otherwise false with the reason.
    static bool SamePair(const QByteArray& route, const QByteArray& profile, QString* why);
    // Tests: runs between the two renames of WritePair.
    static void SetBetweenRenamesHook(void (*hook)());
};
