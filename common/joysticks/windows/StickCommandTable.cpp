#include "common/joysticks/windows/StickCommandTable.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/helpers/modWidgetHelpers.h"

StickCommandTable StickCommandTable::Parse(const QByteArray& bytes, bool skipHashNames, const QString& fileName)
{
    StickCommandTable table;
    SeqReader in(bytes);
    try {
        while (!in.Eof()) {
            const int line = in.LineNumber();
            const QString name = in.InputText();
            if (in.Eof() && name.isEmpty())
                break;
            const Variant code = in.Eof() ? Variant() : in.Input();
            const double value = code.IsNumber() ? code.ToDouble() : NAN;
            if (!(value >= -32768.0 && value <= 32767.0)) {
                table.errors_ << QStringLiteral("%1 line %2: no command code for \"%3\"")
                                     .arg(fileName)
                                     .arg(line)
                                     .arg(name.left(40));
                continue;
            }
            if (skipHashNames && name.startsWith(QLatin1Char('#')))
                continue;
            table.entries_.push_back({name, static_cast<int>(std::nearbyint(value))});
        }
    } catch (const RuntimeError& e) {
        table.errors_
            << QStringLiteral("%1 line %2: %3").arg(fileName).arg(in.LineNumber()).arg(QString::fromUtf8(e.what()));
    }
    return table;
}

StickCommandTable StickCommandTable::Read(const QString& path, bool skipHashNames)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        StickCommandTable table;
        table.found_ = false;
        table.errors_ << path + QStringLiteral(" not found");
        return table;
    }
    // The tables are a few hundred short lines.
    return Parse(file.read(1 << 20), skipHashNames, QFileInfo(path).fileName());
}

void StickCommandTable::Fill(QComboBox* box) const
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const Entry& e : entries_)
        box->addItem(e.name, e.code);
}

void ChooseByCode(QComboBox* box, int code)
{
    if (box->count() == 0)
        return;
    int index = box->count() - 1;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == code) {
            index = i;
            break;
        }
    }
    modClient::SetComboSelection(box, index);
}

StickCommandTables StickCommandTables::Read(const QString& folder, bool skipHashInAnalog)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    StickCommandTables t;
    t.analog = StickCommandTable::Read(base + QStringLiteral("anasort.txt"), skipHashInAnalog);
    t.toggles = StickCommandTable::Read(base + QStringLiteral("togsort.txt"), true);
    t.buttons = StickCommandTable::Read(base + QStringLiteral("butsort.txt"), true);
    t.encoders = StickCommandTable::Read(base + QStringLiteral("encoder.txt"), false);
    return t;
}

QStringList StickCommandTables::Errors() const
{
    return analog.Errors() + toggles.Errors() + buttons.Errors() + encoders.Errors();
}
