#pragma once
#include <QString>
#include <QStringList>

// The longer texts of the server's windows, kept together so the window code
// stays short and tests can read them without a window.
namespace ServerTexts {

inline const QString kChecklistCaption = QStringLiteral("Kordex Checklist");
inline const QString kStartChecklistCaption = QStringLiteral("Please check....");

// Lines joined by line breaks, with a final one.
inline QString Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

// Shown at start while ShowTip is 1.
inline QString StartChecklist()
{
    return Lines({QString(), QStringLiteral("Please check the following:"), QString(),
                  QStringLiteral("\t1. There is a network card (ethernet adapter) in your computer"),
                  QStringLiteral("\t2. Your computer has an IP address in the local range"),
                  QStringLiteral("\t3. Your client PC's have IP addresses in the same range"),
                  QStringLiteral("\t4. Your regional settings on all the PC's in your network are the same"),
                  QStringLiteral("\t5. DirectX 8 or later is installed on this computer"),
                  QStringLiteral("\t6. FS is running"), QStringLiteral("\t7. Vantrel is running on all your clients"),
                  QString(), QStringLiteral("Recommendations:"), QString(),
                  QStringLiteral("\t1. Your firewall may need reconfiguration")});
}

// Help > "Show checklist". Its numbering is the one users know from the
// manual, the doubled 3 included.
inline QString HelpChecklist()
{
    return Lines({QString(), QStringLiteral("Please check the following:"), QString(),
                  QStringLiteral("\t1. There is a network card (ethernet adapter) in your computer"),
                  QStringLiteral("\t2. This computer has an IP address in the local range"),
                  QStringLiteral("\t3. Your client PC's have IP addresses in the same range"),
                  QStringLiteral("\t3. You are administrator on both PC's and have write permission on the shares"),
                  QStringLiteral("\t5. DirectX 8 or later is installed on this computer"),
                  QStringLiteral("\t6. FS is running"), QStringLiteral("\t7. Your firewall may need reconfiguration")});
}

}  // namespace ServerTexts
