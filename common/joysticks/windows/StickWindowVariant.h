#pragma once
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "common/joysticks/AxisConversion.h"

// What the stick windows of the client and of the server do differently.
struct StickWindowVariant {
    StickProgram program = StickProgram::Client;
    // The folder of anasort.txt, togsort.txt, butsort.txt and encoder.txt.
    QString tableFolder;
    // The main window's stored position, where the windows open each time
    // they become active; nothing opens them centred on their owner.
    std::function<std::optional<QPoint>()> storedPosition;

    bool Server() const { return program == StickProgram::Server; }
    // The server also skips "#" names in the analog table.
    bool SkipHashInAnalogTable() const { return Server(); }
    // Key names come from the program's own key name table.
    bool ServerKeyNames() const { return Server(); }
    QString InvertHeading() const { return Server() ? QStringLiteral("Invert Axis") : QStringLiteral("Invert"); }
};
