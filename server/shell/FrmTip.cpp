#include "server/shell/FrmTip.h"
#include <QCheckBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmTip::FrmTip(QWidget* owner, const QString& caption, bool doNotShowEnabled)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmTip"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    palette.setColor(QPalette::Text, Qt::black);
    text_->setPalette(palette);
    layout->addWidget(text_);
    doNotShow_ = new QCheckBox(QStringLiteral("Do not show this window again"), this);
    doNotShow_->setEnabled(doNotShowEnabled);
    layout->addWidget(doNotShow_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(460, 320);
}

void FrmTip::SetTipText(const QString& text) { text_->setPlainText(text); }

QString FrmTip::TipText() const { return text_->toPlainText(); }

bool FrmTip::DoNotShowAgain() const { return doNotShow_->isChecked(); }

bool FrmTip::DoNotShowEnabled() const { return doNotShow_->isEnabled(); }

int FrmTip::ShowTipAfter(int showTip) const
{
    if (!DoNotShowEnabled())
        return showTip;
    return DoNotShowAgain() ? 0 : 1;
}
