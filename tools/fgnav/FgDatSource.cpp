#include "tools/fgnav/FgDatSource.h"
#include <zlib.h>
#include <QFile>
#include <QFileInfo>

FgDatSource::~FgDatSource()
{
    if (gz_)
        gzclose(static_cast<gzFile>(gz_));
}

bool FgDatSource::Open(const QString& path)
{
    path_ = QFileInfo::exists(path) ? path : path + QStringLiteral(".gz");
    if (!QFileInfo(path_).isFile()) {
        error_ = QStringLiteral("%1 (or %1.gz) not found").arg(path);
        return false;
    }
    gz_ = gzopen(QFile::encodeName(path_).constData(), "rb");
    if (!gz_) {
        error_ = QStringLiteral("%1 cannot be opened").arg(path_);
        return false;
    }
    gzbuffer(static_cast<gzFile>(gz_), 1 << 18);
    return true;
}

bool FgDatSource::Next(QByteArray* line)
{
    line->clear();
    if (!gz_ || !error_.isEmpty())
        return false;
    const auto gz = static_cast<gzFile>(gz_);
    char buffer[4096];
    for (;;) {
        if (!gzgets(gz, buffer, sizeof buffer)) {
            int code = Z_OK;
            const char* text = gzerror(gz, &code);
            if (code != Z_OK && code != Z_STREAM_END) {
                error_ = QStringLiteral("%1: read failed (%2), the file is damaged or cut off").arg(path_, text);
                return false;
            }
            // The end of the file; a last line without a line end still counts.
            if (line->isEmpty())
                return false;
            ++number_;
            return true;
        }
        line->append(buffer);
        if (line->endsWith('\n'))
            break;
        if (line->size() > kMaxLineBytes) {
            error_ = QStringLiteral(
                         "%1 line %2 is longer than %3 bytes, more than any FlightGear data line; "
                         "the file is damaged")
                         .arg(path_)
                         .arg(number_ + 1)
                         .arg(kMaxLineBytes);
            line->clear();
            return false;
        }
    }
    ++number_;
    line->chop(1);
    if (line->endsWith('\r'))
        line->chop(1);
    return true;
}
