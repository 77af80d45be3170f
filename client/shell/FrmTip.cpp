#include "client/shell/FrmTip.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmTip::FrmTip(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmTip"));
    setWindowTitle(QStringLiteral("Something went wrong with the network..."));
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setEnabled(false);
    text_->setFont(QFont(QStringLiteral("Sans Serif"), 10));
    QPalette p = text_->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));  // light yellow, 00C0FFFF
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    text_->setPalette(p);
    layout->addWidget(text_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(420, 300);
}

void FrmTip::SetTipText(const QString& text) { text_->setPlainText(text); }

QString FrmTip::TipText() const { return text_->toPlainText(); }
