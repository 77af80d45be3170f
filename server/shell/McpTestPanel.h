#pragma once
#include <QString>
#include <array>
#include <cstdint>

class ServerObjects;

// What the on-screen MCP test panel does, without its window: its buttons
// press the same push codes a cockpit sends, its six boxes set the own
// autopilot's MCP windows, and its lamps and boxes show the autopilot's state.
class McpTestPanel {
public:
    static constexpr int kButtons = 19;
    static constexpr int kBoxes = 6;
    enum Box { Course, Speed, Heading, Altitude, VertSpeed, BankLimit };

    explicit McpTestPanel(ServerObjects& objects) : objects_(objects) {}

    static QString Caption(int button);
    static QString BoxCaption(int box);

    // The boxes as the window opens: the simulator's own autopilot values.
    std::array<QString, kBoxes> LoadTexts() const;
    // A button: its push code dispatched as a client's item would be (INTV
    // sends nothing). The speed box's new text after CO, else "".
    QString Press(int button);
    // TO/GA of the own autopilot.
    void ToGa();
    // A box left: a numeric text sets its window (the speed box keeps
    // decimals, the others are rounded); any other text changes nothing.
    void Apply(int box, const QString& text);
    // Lit buttons; CO and INTV are never lit.
    std::array<bool, kButtons> Lamps() const;
    // The boxes from the own autopilot.
    std::array<QString, kBoxes> DisplayTexts() const;

    static QString SingleText(double value);

private:
    ServerObjects& objects_;
};
