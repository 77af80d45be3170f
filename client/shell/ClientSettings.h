#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include "common/classic/Variant.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"

// Rules of the client's settings that need no window.

// 46600 / processor speed in MHz, rounded half to even, kept within 100..333 ms.
// A speed of 0 or less gives the slowest tick.
int PanelTickIntervalFor(int procSpeedMHz);

// A box's number as a setting to save: the whole number of the text, kept
// within the settings' 32-bit range (a text that is no number gives 0).
int32_t SettingNumber(const QString& text);

// Remembered panel window geometry (twips): a window pushed far off screen
// (left below -200000) comes back at 0 with the default 15360 x 11520 size;
// a top below -200000 comes back at 0.
struct PanelGeometry {
    int32_t Width = 15360, Height = 11520, Top = 0, Left = 0;
    void Correct();
};

// Reads section [Vantrel] of Vantrel.ini key by key. Keys the client needs as
// numbers fall back to a default when missing or not a number (or outside the
// range given), and each fallback is recorded so the client can say so.
class SettingsReader {
public:
    explicit SettingsReader(QString file, QString section = QStringLiteral("Vantrel"));
    QString Text(const QString& key) const;
    int32_t Number(const QString& key, int32_t defaultValue, int32_t min = INT32_MIN, int32_t max = INT32_MAX);
    // The whole number of a key, or nothing: empty, not a number, out of range.
    bool TryNumber(const QString& key, int32_t* value) const;
    const QStringList& Fallbacks() const { return fallbacks_; }

private:
    QString file_;
    QString section_;
    QStringList fallbacks_;
};

// Writes the keys of one save of a settings section with the profile
// writer's rules and stores the file once: a program ended during the save
// leaves the old file or the new one, never a mix.
class SettingsWriter {
public:
    explicit SettingsWriter(const QString& file, QString section = QStringLiteral("Vantrel"));
    void Set(const QString& key, const Variant& value);
    // False when the file was not replaced; a key the format cannot hold is
    // left as it was and named in Refused().
    bool Store();
    const QStringList& Refused() const { return refused_; }
    // Why Store failed ("No space left on device"), "" when it did not.
    QString Why() const { return batch_.Why(); }

private:
    IniBatch batch_;
    QString section_;
    QStringList refused_;
};
