#pragma once
// A panel for the command classes: an ND with settable texts, a sub-panel
// list and a CDU, recording every call as one line ("SwitchMode 4",
// "Lsk 3", "Type 65", "Status 2 Unknown keycode").
#include <QStringList>
#include "client/commands/ICommandPanel.h"

class FakeCommandPanel : public ICommandPanel {
public:
    QString codeBase = QStringLiteral("Boeing"), dispType = QStringLiteral("EXP"), mode = QStringLiteral("MAP");
    int subIndex = 0, subCount = 3;
    QString cduPage;
    QStringList calls;
    // SwitchMode re-reads the ND as the real one does: the new mode's file
    // sets the display type and mode.
    bool followModes = true;

    QString NdCodeBase() const override { return codeBase; }
    QString NdDispType() const override { return dispType; }
    QString NdMode() const override { return mode; }
    void SetNdCaptionId(int id) override { calls << QStringLiteral("Caption %1").arg(id); }
    void SwitchMode(const QString& m) override
    {
        calls << "SwitchMode " + m;
        if (!followModes)
            return;
        static const char* modes[] = {"APP", "VOR", "MAP"};
        const int n = m.toInt();
        if (n >= 1 && n <= 6) {
            dispType = n <= 3 ? QStringLiteral("EXP") : QStringLiteral("CENT");
            mode = QLatin1String(modes[(n - 1) % 3]);
        } else if (n == 7) {
            dispType = QStringLiteral("1");
        }
    }
    void CycleWaypoints(int step) override { calls << QStringLiteral("Cycle %1").arg(step); }
    void RequestMapUpdate() override { calls << QStringLiteral("UpdateMap"); }
    int SubPanelIndex() const override { return subIndex; }
    int SubPanelCount() const override { return subCount; }
    void SelectSubPanel(int index) override { calls << QStringLiteral("Select %1").arg(index); }
    void ReloadPanel() override { calls << QStringLiteral("Reload"); }
    bool CduPageUp() override { return !cduPage.isEmpty(); }
    void TypeSpecificCduCommands(int code) override { calls << QStringLiteral("Function %1").arg(code); }
    void CduLsk(int key) override { calls << QStringLiteral("Lsk %1").arg(key); }
    void CduRsk(int key) override { calls << QStringLiteral("Rsk %1").arg(key); }
    void TypeScratchpad(int character) override { calls << QStringLiteral("Type %1").arg(character); }
    void SetStatusText(int panel, const QString& text) override
    {
        calls << QStringLiteral("Status %1 ").arg(panel) + text;
    }
};
