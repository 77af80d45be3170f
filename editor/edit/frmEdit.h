#pragma once
#include <QPointer>
#include <QWidget>
#include <array>

class BackPage;
class BugPage;
class CaptionPage;
class FontPage;
class EditPage;
class AnnularPage;
class FramePage;
class TicPage;
class GeneralPage;
class NeedlePage;
class ScalePage;
class HubPage;
class IconPage;
class QLineEdit;
class QTabWidget;
class frmTest;

// "Edit gauge": one page per element kind of the gauge the main window
// shows, and pages for the frame, back and mask pictures and the gauge-wide
// settings. The tab bar keeps the captions and indexes of the two-row
// original in one row.
class frmEdit : public QWidget {
    Q_OBJECT
public:
    explicit frmEdit(frmTest& main);
    // Closes the dialog shown now, if any, and shows a fresh one (the main
    // window's reload does so after every load of the gauge).
    static frmEdit* Reopen(frmTest& main);
    static void CloseCurrent();
    static frmEdit* Current();
    // Connects the main window to the dialog.
    static void Attach(frmTest& main);

    QTabWidget* SSTab1 = nullptr;
    // The ID boxes of the element pages (Text1 .. Text9); null for a page
    // that is not there.
    std::array<QLineEdit*, 9> IdBoxes() const;
    EditPage* Page(int tab) const;
    IconPage* iconPage = nullptr;
    HubPage* hubPage = nullptr;
    FramePage* framePage = nullptr;
    BackPage* backPage = nullptr;
    CaptionPage* captionPage = nullptr;
    ScalePage* scalePage = nullptr;
    BugPage* bugPage = nullptr;
    FontPage* fontPage = nullptr;
    TicPage* ticPage = nullptr;
    AnnularPage* annularPage = nullptr;
    NeedlePage* needlePage = nullptr;
    GeneralPage* generalPage = nullptr;

    void Activate();
    void TabSwitch();

protected:
    bool event(QEvent* e) override;

private:
    QPointer<frmTest> main_;
    std::array<EditPage*, 12> pages_{};
};
