#include "editor/edit/frmEdit.h"
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include "editor/core/IndexCheck.h"
#include "editor/edit/AnnularPage.h"
#include "editor/edit/BackPage.h"
#include "editor/edit/BugPage.h"
#include "editor/edit/CaptionPage.h"
#include "editor/edit/ElementPage.h"
#include "editor/edit/FontPage.h"
#include "editor/edit/FramePage.h"
#include "editor/edit/GeneralPage.h"
#include "editor/edit/HubPage.h"
#include "editor/edit/IconPage.h"
#include "editor/edit/NeedlePage.h"
#include "editor/edit/ScalePage.h"
#include "editor/edit/TicPage.h"
#include "editor/window/frmTest.h"

namespace {

QPointer<frmEdit> g_current;

const char* const kCaptions[12] = {"Caption", "Scale", "Tic",  "Annular", "Needle", "Bug",
                                   "Icon",    "Hub",   "Font", "Frame",   "Back",   " Global"};

}  // namespace

frmEdit::frmEdit(frmTest& main) : QWidget(nullptr), main_(&main)
{
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(QStringLiteral("Edit gauge"));
    // No window box: the dialog goes with the main window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("frmEdit { background: #C0C0C0; }"));
    setFixedSize(543, 500);  // 8145 x 7500 twips
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(0, 0, 537, 497);
    captionPage = new CaptionPage(main, SSTab1);
    scalePage = new ScalePage(main, SSTab1);
    ticPage = new TicPage(main, SSTab1);
    annularPage = new AnnularPage(main, SSTab1);
    needlePage = new NeedlePage(main, SSTab1);
    bugPage = new BugPage(main, SSTab1);
    bugPage->ticSliders = [this] { return std::pair<int, int>{ticPage->sldTic->value(), ticPage->sldTic2->value()}; };
    iconPage = new IconPage(main, SSTab1);
    hubPage = new HubPage(main, SSTab1);
    fontPage = new FontPage(main, SSTab1);
    framePage = new FramePage(main, SSTab1);
    backPage = new BackPage(main, SSTab1);
    generalPage = new GeneralPage(main, SSTab1);
    pages_ = {captionPage, scalePage, ticPage,  annularPage, needlePage, bugPage,
              iconPage,    hubPage,   fontPage, framePage,   backPage,   generalPage};
    for (int tab = 0; tab < 12; ++tab) {
        QWidget* page = pages_[static_cast<size_t>(tab)];
        if (!page)
            page = new QWidget(SSTab1);
        SSTab1->addTab(page, QString::fromLatin1(kCaptions[tab]));
    }
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmEdit::TabSwitch);
}

void frmEdit::Attach(frmTest& main)
{
    main.editDialog.reopen = [&main] { Reopen(main); };
    main.editDialog.close = [] { CloseCurrent(); };
    main.editDialog.ids = [&main]() -> std::optional<std::array<int16_t, 9>> {
        if (!g_current)
            return std::nullopt;
        std::array<int16_t, 9> ids = main.RememberedIds;
        const std::array<QLineEdit*, 9> boxes = g_current->IdBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i])
                ids[i] = NumberBox::Int16(boxes[i]->text()).value_or(0);
        return ids;
    };
}

frmEdit* frmEdit::Current() { return g_current; }

void frmEdit::CloseCurrent()
{
    if (g_current) {
        g_current->hide();
        // A handler of the old dialog may still be running: it goes later.
        g_current->deleteLater();
        g_current = nullptr;
    }
}

frmEdit* frmEdit::Reopen(frmTest& main)
{
    CloseCurrent();
    auto* dialog = new frmEdit(main);
    g_current = dialog;
    // 600 twips from the top, 10200 from the left of the screen.
    dialog->move(680, 40);
    {
        // The load handler: the remembered tab, its page on "-99" boxes.
        const QSignalBlocker block(dialog->SSTab1);
        dialog->SSTab1->setCurrentIndex(main.tabje);
    }
    dialog->TabSwitch();
    dialog->show();
    dialog->Activate();
    return dialog;
}

std::array<QLineEdit*, 9> frmEdit::IdBoxes() const
{
    std::array<QLineEdit*, 9> boxes{};
    for (int tab = 0; tab < 9; ++tab)
        if (auto* page = qobject_cast<ElementPage*>(pages_[static_cast<size_t>(tab)]))
            boxes[static_cast<size_t>(tab)] = page->txtId;
    return boxes;
}

EditPage* frmEdit::Page(int tab) const { return tab >= 0 && tab < 12 ? pages_[static_cast<size_t>(tab)] : nullptr; }

void frmEdit::Activate()
{
    if (!main_)
        return;
    const std::array<QLineEdit*, 9> boxes = IdBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i])
            boxes[i]->setText(QString::number(main_->RememberedIds[i]));
    {
        const QSignalBlocker block(SSTab1);
        SSTab1->setCurrentIndex(main_->tabje);
    }
    TabSwitch();
}

void frmEdit::TabSwitch()
{
    if (!main_)
        return;
    main_->tabje = static_cast<int16_t>(SSTab1->currentIndex());
    if (EditPage* page = Page(SSTab1->currentIndex()))
        page->Load();
}

bool frmEdit::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Activate();
    return QWidget::event(e);
}
