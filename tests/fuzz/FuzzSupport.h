#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the input as bytes or text, a file holding
// it for readers that take a path, and a quiet process (no message box may
// wait for a click, nothing is printed per input).
namespace Fuzz {

// Once per process: installs the headless dialogs, keeps Qt's messages quiet.
void Start();
// Start, and a GUI application on no screen, as every program has one: for
// code that measures text in the gauges' fonts.
void StartGui();

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input decoded as the programs decode texts from files and the network
// (Windows-1252).
QString Text(const uint8_t* data, size_t size);

// Writes the input to "<private temp folder>/<name>" and gives the path; the
// folder lives as long as the process.
QString WriteFile(const uint8_t* data, size_t size, const QString& name);

// The folder of WriteFile, for readers that look for files beside the input.
QString Folder();

}  // namespace Fuzz
