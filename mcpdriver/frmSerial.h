#pragma once
#include <QWidget>

class McpDriver;
class QPlainTextEdit;

// The driver's top-level window, titled "Pelorin" and never shown: closing
// it (as SIGTERM from the client does) switches the unit off and ends the
// driver. Its text keeps the last diagnostic lines.
class frmSerial : public QWidget {
public:
    explicit frmSerial(McpDriver& driver, QWidget* parent = nullptr);
    void ShowLine(const QString& line);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    McpDriver& driver_;
    QPlainTextEdit* Text1;
};
