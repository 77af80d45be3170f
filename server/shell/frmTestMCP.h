#pragma once
#include <QWidget>
#include <array>

#include "server/shell/McpTestPanel.h"

class QLineEdit;
class QPushButton;

// The server's on-screen MCP test panel: a thin window over McpTestPanel.
// Lit buttons are yellow, dark ones light grey.
class frmTestMCP : public QWidget {
    Q_OBJECT
public:
    explicit frmTestMCP(ServerObjects& objects, QWidget* parent = nullptr);
    ~frmTestMCP() override;

    // Lamps and the six boxes from the own autopilot.
    void UpdateMcpDisplay();

    QPushButton* Command1(int index) const { return buttons_.at(static_cast<size_t>(index)); }
    QPushButton* Command2 = nullptr;
    QLineEdit* Text1(int index) const { return boxes_.at(static_cast<size_t>(index)); }
    // The lamp colour of a button, as shown.
    static bool Lit(const QPushButton* button);

private:
    void UpdateLamps();

    McpTestPanel panel_;
    std::array<QPushButton*, McpTestPanel::kButtons> buttons_{};
    std::array<QLineEdit*, McpTestPanel::kBoxes> boxes_{};
};
