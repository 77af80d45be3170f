#pragma once
#include <QFont>
#include <QString>
#include <cstdint>

class QWidget;
class UserTridomo;

// What the font dialog starts from and gives back, kept for the whole run
// of the edit dialog: whole points, as the gauge's font table keeps sizes.
class FontRecord {
public:
    QString faceName;
    int32_t size = 0;  // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int32_t colour = 0;
    int32_t weight = 400;

    // Primed from the gauge's current font: its face, its size rounded to
    // whole points, bold and italic; underline and strike-out off.
    void PrimeFrom(const UserTridomo& gauge);
    QFont ToFont() const;
    void TakeFont(const QFont& chosen);
    // The font dialog through the dialogs layer; false (record unchanged)
    // on Cancel.
    bool Show(QWidget* owner);
    static FontRecord& Current();
};
