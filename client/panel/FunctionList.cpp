#include "client/panel/FunctionList.h"
#include <QFile>
#include <algorithm>
#include <cmath>
#include <tuple>
#include "client/state/ClientGlobals.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/paths/ProgramPaths.h"

FunctionList FunctionList::Parse(const QByteArray& bytes)
{
    FunctionList list;
    SeqReader r(bytes);
    try {
        while (!r.Eof()) {
            Row row;
            row.Caption = r.InputText();
            row.Code = r.InputText();
            row.Box = r.InputText();
            list.Rows.push_back(row);
        }
    } catch (const RuntimeError& e) {
        list.Error = e.Description();
    }
    return list;
}

QString FunctionList::DefaultPath() { return ProgramPaths::InProgramFolder(QStringLiteral("txt/funlist.txt")); }

bool FunctionList::Load(const QString& path, FunctionList& list)
{
    list = FunctionList();
    QFile file(path.isEmpty() ? DefaultPath() : path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    list = Parse(file.read(1024 * 1024));
    return true;
}

int FunctionList::Find(double code) const
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        bool ok = false;
        const double value = Rows[i].Code.trimmed().toDouble(&ok);
        if (ok && value == code)
            return int(i);
    }
    return -1;
}

std::optional<QString> FunctionList::Caption(double code) const
{
    const int row = Find(code);
    if (row < 0)
        return std::nullopt;
    return Rows[size_t(row)].Caption;
}

QString FunctionList::AssignBoxes(const std::vector<double>& codes, bool complete, std::optional<int> invert,
                                  ClientGlobals& globals)
{
    constexpr int boxes = int(std::tuple_size_v<decltype(globals.CntlsBoxTable)>);
    for (int box = 0; box < std::min(int(codes.size()), boxes); ++box) {
        const int row = Find(codes[size_t(box)]);
        if (row < 0)
            continue;
        Rows[size_t(row)].Box = QString::number(box);
        globals.Eng.SetAnnCapID(int16_t(box));
        globals.Eng.SetAnnCaptions(Rows[size_t(row)].Caption);
    }
    if (!complete)
        return {};
    // A row keeps the third field its file gave when no box took it; a number
    // there names a box just the same.
    for (const Row& row : Rows) {
        bool ok = false;
        const double number = row.Box.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            continue;
        const double index = std::nearbyint(number);
        if (index < 0 || index >= boxes)
            return RuntimeErrorDescription(ErrSubscript);
        globals.CntlsBoxTable[size_t(index)] = {row.Caption, row.Code, row.Box};
    }
    if (invert)
        globals.CntlsInvertColors = *invert;
    return {};
}
