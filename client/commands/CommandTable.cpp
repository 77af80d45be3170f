#include "client/commands/CommandTable.h"
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"

CommandTable CommandTable::Read(const QByteArray& bytes, const QString& fileName)
{
    CommandTable table;
    SeqReader file{bytes};
    auto report = [&](int line, const QString& what) {
        table.Errors.append(QStringLiteral("%1 line %2: %3").arg(fileName).arg(line).arg(what));
    };
    while (!file.Eof()) {
        const int lineNumber = file.LineNumber();
        const QString line = file.LineInput();
        if (TrimBlanks(line).isEmpty())
            continue;
        // Each line on its own, so one bad line cannot pull the pairs after
        // it out of step.
        std::vector<Variant> fields;
        try {
            SeqReader reader(ToCp1252(TrimBlanks(line)));
            while (!reader.Eof() && fields.size() < 3)
                fields.push_back(reader.Input());
        } catch (const RuntimeError&) {
            report(lineNumber, QStringLiteral("the line cannot be read as a name and a code"));
            continue;
        }
        if (fields.size() != 2) {
            report(lineNumber, QStringLiteral("an entry is a name and a code"));
            continue;
        }
        if (!fields[1].IsNumber()) {
            report(lineNumber, QStringLiteral("the code must be a number"));
            continue;
        }
        const double code = fields[1].ToDouble();
        if (!std::isfinite(code) || code != std::floor(code) || code < -32768 || code > 32767) {
            report(lineNumber, QStringLiteral("the code must be a whole number from -32768 to 32767"));
            continue;
        }
        table.Entries.push_back({fields[0].ToText(), static_cast<int16_t>(code)});
    }
    return table;
}

bool CommandTable::ReadFile(const QString& path, CommandTable& table)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        table = {};
        return false;
    }
    table = Read(f.readAll(), QFileInfo(path).fileName());
    return true;
}

std::vector<CommandTableEntry> CommandTable::Commands() const
{
    std::vector<CommandTableEntry> out;
    for (const CommandTableEntry& e : Entries)
        if (!e.IsComment())
            out.push_back(e);
    return out;
}
