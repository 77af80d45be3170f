#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <vector>
#include "common/classic/Regional.h"

// Readable QString values in failed expectations.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Sets the regional separators for one test and puts the previous ones back.
class RegionalGuard {
public:
    RegionalGuard(QChar decimal, QChar thousands);
    ~RegionalGuard();

private:
    Regional saved_;
};

// A fresh temporary folder per test, with small file helpers.
class TempFolder {
public:
    TempFolder();
    QString Path() const { return dir_.path(); }
    QString File(const QString& relative) const;  // absolute path of a file inside
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;
    bool Exists(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// A drawing test finds no OpenGL: it skips, or fails where the run requires
// OpenGL (KX_REQUIRE_GL=1, which the test command sets: CI draws with Mesa,
// so a picture test that skipped there would hide a fault).
bool RunRequiresGl();
#define KX_SKIP_WITHOUT_GL(why)                                                        \
    do {                                                                               \
        if (RunRequiresGl())                                                           \
            FAIL() << "no OpenGL, which this run requires (KX_REQUIRE_GL): " << (why); \
        else                                                                           \
            GTEST_SKIP() << "no OpenGL here: " << (why);                               \
    } while (false)

// Runs the event loop until the condition holds or `ms` have gone. The
// bound is generous: it is reached only when the awaited event never comes,
// so a loaded machine does not fail a test.
bool WaitFor(const std::function<bool()>& condition, int ms = 30000);

// A log file's text with the time left out of every line, as the tests
// compare it.
QString LogText(const QByteArray& bytes);

// Path of a file under tests/fixtures.
QString FixturePath(const QString& relative);
// Path of a file under data/.
QString DataPath(const QString& relative);
// Copies every file below `from` to the same place below `to`.
void CopyTree(const QString& from, const QString& to);

// The statements of an SQL script, its "--" comments left out.
QStringList SqlStatements(const QString& scriptPath);

// How far two pictures of one size differ.
struct ImageDifference {
    double meanAbs = 0;   // per channel, 0 .. 255
    double outliers = 0;  // share of pixels off by more than 48 in a channel
};
ImageDifference CompareImages(const QImage& a, const QImage& b);

// Runs of the columns of `area` that hold ink (a pixel `ink` takes), left to
// right, each cut to the rows its ink takes: the figures of a line of text.
std::vector<QRect> InkRuns(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& ink);

// A copy in `folder` of the fixture's AIRAC files with a runway at Ostend
// (EBOS), so that a plan can end there: the fixture itself keeps EBOS an
// airport without runways. Returns the copy's folder.
QString AiracWithOstendRunway(const QString& folder);

// A small tmpfs of its own (tests run as root), unmounted at the end: a
// folder that can be made full or read-only, as a user's disk can be.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    // False (with the reason printed) where it cannot be mounted.
    bool Mounted() const { return mounted_; }
    QString Path() const { return folder_.Path(); }
    // Fills the disk to its last byte.
    void Fill() const;
    // Frees what Fill took.
    void Free() const;
    void ReadOnly(bool on) const;

private:
    TempFolder folder_;
    bool mounted_ = false;
};
