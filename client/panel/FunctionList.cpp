#include "client/panel/FunctionList.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"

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

std::optional<QString> FunctionList::Caption(double code) const
{
    for (const Row& row : Rows) {
        bool ok = false;
        const double value = row.Code.trimmed().toDouble(&ok);
        if (ok && value == code)
            return row.Caption;
    }
    return std::nullopt;
}
