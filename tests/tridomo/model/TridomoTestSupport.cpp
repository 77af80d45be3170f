#include "TridomoTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

GaugeTree::GaugeTree()
{
    const QString source = FixturePath("tridomo");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read fixture");
        folder_.Write(QDir(source).relativeFilePath(file), f.readAll());
    }
}

QString GaugeTree::Gauge(const QString& name) const
{
    return folder_.File(QStringLiteral("Cockpits/Test/gauges1/") + name + QStringLiteral(".ini"));
}

void GaugeTree::Prepare(TridomoModel& model) const
{
    model.SetVantrelPath(Root());
    model.SetCockpitPath(kCockpit);
    model.SetQuadSize(2);
    model.SetRelativeResolution(2.0f);
}

IniContent ParseIni(const QByteArray& bytes)
{
    IniContent content;
    QString section;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('[')) {
            section = line.mid(1, line.indexOf(']') - 1).toLower();
            content[section];
        } else if (line.contains('=')) {
            const qsizetype eq = line.indexOf('=');
            content[section].insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
        }
    }
    return content;
}

void ExpectError(int number, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "expected error " << number << ", got none";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), number) << e.Description().toStdString();
    }
}
