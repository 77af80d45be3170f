#include "client/setupwindows/frmCopyGauge.h"

#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

std::vector<frmCopyGauge::GaugeEntry> frmCopyGauge::GaugeEntries(const frmPanel& panel)
{
    struct Source {
        PanelCollection collection;
        int kind;
    };
    static const Source order[] = {{PanelCollection::Fuel, 1},  {PanelCollection::Acf, 1},   {PanelCollection::Nav, 1},
                                   {PanelCollection::Glass, 1}, {PanelCollection::Dig, 2},   {PanelCollection::Eng, 1},
                                   {PanelCollection::Misc, 2},  {PanelCollection::Radio, 2}, {PanelCollection::Tape, 2},
                                   {PanelCollection::VB, 2}};
    std::vector<GaugeEntry> entries;
    for (const Source& source : order) {
        QString previous;
        for (const QWidget* member : panel.Collection(source.collection)) {
            const QString name = member->objectName();
            if (name == previous)
                continue;
            previous = name;
            int kind = source.kind;
            if (name == QLatin1String("EngInd") || name == QLatin1String("EngAnn"))
                kind = 2;
            const QWidget* first = panel.Control(name, 0);
            entries.push_back({(first ? first : member)->toolTip(), name, kind});
        }
    }
    return entries;
}

frmCopyGauge::frmCopyGauge(const CockpitFolders& folders, const std::vector<GaugeEntry>& gauges, QWidget* owner)
    : QDialog(owner), folders_(folders)
{
    setObjectName(QStringLiteral("frmCopyGauge"));
    setWindowTitle(QStringLiteral("Replace gauge on current panel"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select a panel and a gauge from the lists"), this), 0, 0, 1, 2);
    cboPanel = new QComboBox(this);
    cboPanelPath = new QComboBox(this);
    cboPanelPath->hide();
    cboGauge = new QComboBox(this);
    cboGaugePath = new QComboBox(this);
    cboGaugePath->hide();
    grid->addWidget(cboPanel, 1, 0, 1, 2);
    grid->addWidget(cboGauge, 2, 0, 1, 2);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(cmdOK, 3, 0);
    grid->addWidget(cmdCancel, 3, 1);

    panels_ = folders_.TemplatePanels();
    for (const CockpitFolders::TemplatePanel& p : panels_) {
        cboPanel->addItem(p.name);
        cboPanelPath->addItem(p.folder + QLatin1Char('/'));
    }
    cboPanel->setCurrentIndex(cboPanel->count() > 0 ? 0 : -1);
    cboPanelPath->setCurrentIndex(cboPanel->currentIndex());
    for (const GaugeEntry& g : gauges) {
        cboGauge->addItem(g.display);
        cboGaugePath->addItem(g.control, g.kind);
    }
    cboGauge->setCurrentIndex(cboGauge->count() > 0 ? 0 : -1);
    cboGaugePath->setCurrentIndex(cboGauge->currentIndex());

    connect(cboPanel, &QComboBox::currentIndexChanged, cboPanelPath, &QComboBox::setCurrentIndex);
    connect(cboGauge, &QComboBox::currentIndexChanged, cboGaugePath, &QComboBox::setCurrentIndex);
    connect(cmdOK, &QPushButton::clicked, this, &frmCopyGauge::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCopyGauge::cmdOK_Click()
{
    const int panel = cboPanel->currentIndex();
    const int gauge = cboGauge->currentIndex();
    if (panel < 0 || gauge < 0) {
        MsgBox(QStringLiteral("There is no template panel or gauge to copy"), MsgButtons::Ok, MsgIcon::Exclamation,
               QApplication::applicationName(), this);
        reject();
        return;
    }
    const ClientGlobals& g = Globals();
    const QString extension =
        cboGaugePath->itemData(gauge).toInt() == 1 ? QStringLiteral(".ini") : QStringLiteral(".cfg");
    const CockpitFolders::GaugeCopy copy = folders_.PlanGaugeCopy(
        panels_[static_cast<size_t>(panel)], g.CockpitName, g.GaugesFolder, cboGaugePath->itemText(gauge), extension);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MsgResult answer = MsgBox(
        QStringLiteral("You are about to copy ") + cboGauge->itemText(gauge) + QStringLiteral(" from ") +
            copy.sourceFolder + QStringLiteral("\r\nto ") + copy.targetFolder + QStringLiteral(", are you sure?"),
        MsgButtons::YesNoCancel, MsgIcon::Exclamation, QApplication::applicationName(), this);
    if (answer == MsgResult::Yes) {
        QString error;
        if (folders_.CopyGauge(copy, &error) != CockpitFolders::Result::Done) {
            const QString text = QStringLiteral("Gauge not copied: ") + error;
            WriteLog(text);
            QApplication::restoreOverrideCursor();
            MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QApplication::applicationName(), this);
            accept();
            return;
        }
    }
    QApplication::restoreOverrideCursor();
    accept();
}
