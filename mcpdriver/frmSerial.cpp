#include "mcpdriver/frmSerial.h"
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include "mcpdriver/McpDriver.h"

frmSerial::frmSerial(McpDriver& driver, QWidget* parent) : QWidget(parent), driver_(driver), Text1(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("Pelorin"));
    Text1->setReadOnly(true);
    Text1->setMaximumBlockCount(50);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
}

void frmSerial::ShowLine(const QString& line) { Text1->appendPlainText(line); }

void frmSerial::closeEvent(QCloseEvent* event)
{
    driver_.Close();
    event->accept();
    QApplication::quit();
}
