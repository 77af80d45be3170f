#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <set>

#include "TridomoTestSupport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"

namespace {

// Turns a good gauge file into a damaged one: garbled numbers, huge or
// negative counts, missing sections and headers, stray bytes, a cut end.
class Garbler {
public:
    explicit Garbler(quint32 seed) : random_(seed) {}

    QByteArray Garble(const QByteArray& good)
    {
        QList<QByteArray> lines = good.split('\n');
        const int steps = 1 + random_.bounded(3);
        for (int i = 0; i < steps; ++i) {
            switch (random_.bounded(6)) {
                case 0:
                    GarbleValue(lines);
                    break;
                case 1:
                    HugeCount(lines);
                    break;
                case 2:
                    DropSection(lines);
                    break;
                case 3:
                    lines.removeAt(random_.bounded(lines.size()));
                    break;
                case 4:
                    StrayBytes(lines);
                    break;
                default:
                    lines = lines.mid(0, random_.bounded(lines.size()));
                    break;
            }
        }
        return lines.join('\n');
    }

private:
    int AnyKeyLine(const QList<QByteArray>& lines)
    {
        for (int tries = 0; tries < 20 && !lines.isEmpty(); ++tries) {
            const int i = random_.bounded(lines.size());
            if (lines[i].contains('='))
                return i;
        }
        return -1;
    }

    void GarbleValue(QList<QByteArray>& lines)
    {
        static const QByteArray kValues[] = {"",      "abc", "1e999", "-1e999", "99999999999", "-40000", "&H10",
                                             "1.2.3", "nan", "inf",   ".",      "--1",         "1e",     "\"\"",
                                             "0",     "-1",  "32767", "True",   "0.0001",      "1,5"};
        const int i = AnyKeyLine(lines);
        if (i < 0)
            return;
        const QByteArray key = lines[i].left(lines[i].indexOf('='));
        lines[i] = key + '=' + kValues[random_.bounded(static_cast<int>(std::size(kValues)))] + '\r';
    }

    void HugeCount(QList<QByteArray>& lines)
    {
        static const QByteArray kCounts[] = {"Annulars", "Bugs",    "Captions", "Fonts", "Hubs",
                                             "Icons",    "Needles", "Scales",   "tics"};
        static const QByteArray kValues[] = {"32767", "30000", "-32768", "40000", "3", "-1", "1e4"};
        const QByteArray key = kCounts[random_.bounded(static_cast<int>(std::size(kCounts)))];
        for (QByteArray& line : lines)
            if (line.startsWith(key + '='))
                line = key + '=' + kValues[random_.bounded(static_cast<int>(std::size(kValues)))] + '\r';
    }

    void DropSection(QList<QByteArray>& lines)
    {
        QList<int> headers;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith('['))
                headers << i;
        if (headers.isEmpty())
            return;
        const int h = headers[random_.bounded(headers.size())];
        if (random_.bounded(2) == 0) {
            lines.removeAt(h);  // its keys fall into the section above
            return;
        }
        int end = h + 1;
        while (end < lines.size() && !lines[end].startsWith('['))
            ++end;
        lines.remove(h, end - h);
    }

    void StrayBytes(QList<QByteArray>& lines)
    {
        static const char kBytes[] = {'\0', '[', ']', '=', ';', '"', '\xff', '\t', '\r'};
        if (lines.isEmpty())
            return;
        QByteArray& line = lines[random_.bounded(lines.size())];
        line.insert(random_.bounded(line.size() + 1), kBytes[random_.bounded(static_cast<int>(sizeof(kBytes)))]);
    }

    QRandomGenerator random_;
};

}  // namespace

// A damaged gauge file never crashes the reader: it reads, or it fails with
// a clear error and the model stays exactly as it was.
TEST(GaugeFileFuzz, DamagedFilesFailCleanly)
{
    ScopedScriptedDialogs dialogs;
    GaugeTree tree;
    UserTridomo m;
    tree.Prepare(m);
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    const QByteArray good = tree.Read("Cockpits/Test/gauges1/ASI1.ini");
    const std::set<int> expected = {ErrOverflow,    ErrSubscript,   ErrDivisionByZero,      ErrTypeMismatch,
                                    ErrBadFileName, ErrOutOfMemory, ErrInvalidPropertyValue};

    Garbler garbler(20240611);
    std::vector<QByteArray> files = {QByteArray(), "[Meta]\r\n", QByteArray(300, '\0'), good.left(good.size() / 2)};
    for (int i = 0; i < 600; ++i)
        files.push_back(garbler.Garble(good));

    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "file " << i);
        tree.Write("Cockpits/Test/gauges1/Fuzz1.ini", files[i]);
        const TridomoModel before = m;
        try {
            m.ReadIniFile("Fuzz1");
        } catch (const RuntimeError& e) {
            ++failures;
            EXPECT_TRUE(expected.count(e.Number())) << e.Description().toStdString();
            EXPECT_FALSE(e.Description().isEmpty());
            EXPECT_TRUE(m == before) << e.Description().toStdString();
            continue;
        }
        // What a host does next with a gauge that did read must not crash either.
        try {
            m.InitScale();
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(expected.count(e.Number())) << e.Description().toStdString();
        }
    }
    EXPECT_GT(failures, 100);  // the garbling does break most files
    EXPECT_TRUE(dialogs->messages.empty());
}
