// The control-lights bar's function codes as the installed files store them.
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <set>
#include "TestSupport.h"
#include "client/display/LampFunctions.h"

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<" + path.toUtf8() + " not found>");
}

// A box shows the caption of its code's row: the installed function list is
// the table, byte for byte.
TEST(LampFunctions, TheInstalledFunctionListIsTheTable)
{
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("Vantrel/txt/funlist.txt"))),
              LampFunctions::FunctionListText(LampFunctions::InstalledFunctionList()));
}

// Every box of every installed bar stores a code of the installed list, so
// every box gets a caption and a lamp.
TEST(LampFunctions, EveryInstalledBoxStoresAListedCode)
{
    std::set<int> listed;
    for (const LampFunctions::Row& row : LampFunctions::InstalledFunctionList())
        listed.insert(row.code);
    const QRegularExpression box(QStringLiteral("^\"Box(\\d+): \",(-?\\d+)\\s*$"));
    int files = 0;
    QDirIterator it(DataPath(QStringLiteral("Vantrel")), {QStringLiteral("Cntls.cfg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        int boxes = 0;
        for (const QByteArray& line : FileBytes(path).split('\n')) {
            const QRegularExpressionMatch m = box.match(QString::fromLatin1(line));
            if (!m.hasMatch())
                continue;
            ++boxes;
            EXPECT_TRUE(listed.count(m.captured(2).toInt())) << path.toStdString() << " box " << m.captured(1).toInt();
        }
        EXPECT_EQ(boxes, 18) << path.toStdString();
    }
    EXPECT_GE(files, 4);
}

}  // namespace
