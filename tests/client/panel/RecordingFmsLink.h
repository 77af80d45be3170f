#pragma once
// An FMS for panel tests: a settable CDU page, and every CDU key the panel
// passes on recorded as one line ("Function 128", "Lsk 3", "Type 65").
#include <QStringList>
#include "client/panel/IFmsLink.h"

class RecordingFmsLink : public NoFms {
public:
    QString page;
    QStringList calls;

    bool CduPageUp() const override { return !page.isEmpty(); }
    void TypeSpecificCduCommands(int code) override { calls << QStringLiteral("Function %1").arg(code); }
    void Cdu_Lsk(int key) override { calls << QStringLiteral("Lsk %1").arg(key); }
    void Cdu_Rsk(int key) override { calls << QStringLiteral("Rsk %1").arg(key); }
    void TypeScratchpad(int character) override { calls << QStringLiteral("Type %1").arg(character); }
};
