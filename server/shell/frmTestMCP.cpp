#include "server/shell/frmTestMCP.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "server/dispatch/Dispatch.h"

namespace {
const QColor kLit(255, 255, 0);
const QColor kDark(224, 224, 224);

void Paint(QPushButton* button, bool lit)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, lit ? kLit : kDark);
    button->setPalette(p);
    button->setAutoFillBackground(true);
    button->setProperty("lit", lit);
}
}  // namespace

frmTestMCP::frmTestMCP(ServerObjects& objects, QWidget* parent) : QWidget(parent, Qt::Window), panel_(objects)
{
    setObjectName(QStringLiteral("frmTestMCP"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    auto* grid = new QGridLayout(this);
    const std::array<QString, McpTestPanel::kBoxes> texts = panel_.LoadTexts();
    for (int b = 0; b < McpTestPanel::kBoxes; ++b) {
        grid->addWidget(new QLabel(McpTestPanel::BoxCaption(b), this), 0, b);
        auto* box = new QLineEdit(texts.at(static_cast<size_t>(b)), this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(b));
        grid->addWidget(box, 1, b);
        boxes_.at(static_cast<size_t>(b)) = box;
        connect(box, &QLineEdit::editingFinished, this, [this, b, box] { panel_.Apply(b, box->text()); });
    }
    for (int i = 0; i < McpTestPanel::kButtons; ++i) {
        auto* button = new QPushButton(McpTestPanel::Caption(i), this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        grid->addWidget(button, 2 + i / McpTestPanel::kBoxes, i % McpTestPanel::kBoxes);
        buttons_.at(static_cast<size_t>(i)) = button;
        Paint(button, false);
        connect(button, &QPushButton::clicked, this, [this, i] {
            const QString speed = panel_.Press(i);
            if (!speed.isEmpty())
                Text1(McpTestPanel::Speed)->setText(speed);
            UpdateLamps();
        });
    }
    Command2 = new QPushButton(QStringLiteral("TOGA"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Paint(Command2, false);
    grid->addWidget(Command2, 6, 0);
    connect(Command2, &QPushButton::clicked, this, [this] {
        panel_.ToGa();
        UpdateLamps();
    });
    UpdateLamps();
    modMain::SetMcpDisplayRefresh([this] { UpdateMcpDisplay(); });
}

frmTestMCP::~frmTestMCP() { modMain::SetMcpDisplayRefresh({}); }

bool frmTestMCP::Lit(const QPushButton* button) { return button->property("lit").toBool(); }

void frmTestMCP::UpdateLamps()
{
    const auto lamps = panel_.Lamps();
    for (int i = 0; i < McpTestPanel::kButtons; ++i) {
        if (i == 3 || i == McpTestPanel::kButtons - 1)
            continue;  // CO and INTV keep their colour
        Paint(Command1(i), lamps.at(static_cast<size_t>(i)));
    }
}

void frmTestMCP::UpdateMcpDisplay()
{
    UpdateLamps();
    const auto texts = panel_.DisplayTexts();
    for (int b = 0; b < McpTestPanel::kBoxes; ++b)
        Text1(b)->setText(texts.at(static_cast<size_t>(b)));
}
