#include <deque>
#include "EditDialogFixture.h"
#include "editor/edit/FontRecord.h"

namespace {

constexpr int kCaptionTab = 0;
constexpr int kBugTab = 5;
constexpr int kFontTab = 8;

void TypeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->textEdited(text);
}

// Scripted dialogs that also answer the font dialog.
class FontDialogs : public ScriptedDialogs {
public:
    std::deque<QFont> fontAnswers;
    std::vector<QFont> fontRequests;
    bool PickFont(const QFont& initial, QFont* chosen, QWidget* /*owner*/) override
    {
        fontRequests.push_back(initial);
        if (fontAnswers.empty())
            return false;
        *chosen = fontAnswers.front();
        fontAnswers.pop_front();
        return true;
    }
};

}  // namespace

TEST_F(EditDialog, CaptionPageStoresTextAsTypedAndChecksAlignAndFont)
{
    frmTest& w = Open();
    CaptionPage& page = *ShowTab(kCaptionTab).captionPage;
    EXPECT_EQ(page.txtId->text(), QStringLiteral("1"));
    EXPECT_EQ(page.txtCaption[1]->text(), QStringLiteral("IAS, 1,5"));
    EXPECT_EQ(page.txtCaption[2]->text(), QStringLiteral("R"));
    EXPECT_EQ(page.txtCaption[3]->text(), QStringLiteral("12.5"));
    EXPECT_EQ(page.sliders->sldX->value(), -85);
    EXPECT_EQ(page.sliders->sldY->value(), -120);
    EXPECT_FALSE(page.chkCaption->isChecked());
    page.cmdMinus->click();
    EXPECT_EQ(page.txtCaption[3]->text(), QStringLiteral("20"));  // no right end given
    EXPECT_EQ(page.txtCaption[5]->text(), QStringLiteral("-1"));
    EXPECT_EQ(page.clrCaption[1]->Colour(), 255);

    page.txtCaption[2]->setText("r");
    EXPECT_EQ(page.txtCaption[2]->text(), QStringLiteral("R"));
    page.txtCaption[2]->setText("x");
    EXPECT_EQ(page.txtCaption[2]->text(), QString());
    page.txtCaption[6]->setText("7");  // two fonts
    EXPECT_EQ(page.txtCaption[6]->text(), QStringLiteral("0"));
    page.txtCaption[6]->setText("-1");
    EXPECT_EQ(page.txtCaption[6]->text(), QStringLiteral("1"));

    const QByteArray file = GaugeFile();
    TypeInto(page.txtCaption[1], "SPEED");
    w.UC3D->SetCaptionID(0);
    EXPECT_EQ(w.UC3D->Caption(), QStringLiteral("SPEED"));
    EXPECT_EQ(w.UC3D->CaptionLength(), 5);
    EXPECT_EQ(w.UC3D->CaptionBackColor(), -1);
    EXPECT_EQ(w.UC3D->CaptionFontID(), 1);
    EXPECT_EQ(GaugeFile(), file);  // stored, not saved

    // Apply with neither text nor font does nothing.
    page.txtCaption[1]->setText("");
    page.txtCaption[6]->setText("");
    page.chkCaption->setChecked(false);
    page.SaveCaptions_Click();
    w.UC3D->SetCaptionID(0);
    EXPECT_TRUE(w.UC3D->CaptionOn());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(EditDialog, CaptionSlidersPlaceTheShownCaption)
{
    frmTest& w = Open();
    CaptionPage& page = *ShowTab(kCaptionTab).captionPage;
    w.UC3D->SetCaptionFlag(false);
    TypeInto(page.txtX, "1.23");
    EXPECT_EQ(page.sliders->sldX->value(), 25);
    EXPECT_EQ(page.txtX->text(), QStringLiteral("1.25"));
    w.UC3D->SetCaptionID(1);
    EXPECT_EQ(w.UC3D->CaptionX(), 1.25);
    EXPECT_TRUE(w.UC3D->CaptionFlag());
    w.UC3D->SetCaptionID(0);
    EXPECT_EQ(w.UC3D->CaptionX(), 0);
}

TEST_F(EditDialog, FontPageChoosesThroughTheDialogInWholePoints)
{
    auto owned = std::make_unique<FontDialogs>();
    FontDialogs& fonts = *owned;
    std::unique_ptr<IDialogs> scripted = SetDialogs(std::move(owned));
    frmTest& w = Open();
    FontPage& page = *ShowTab(kFontTab).fontPage;
    EXPECT_EQ(page.txtId->text(), QStringLiteral("1"));
    EXPECT_EQ(page.txtFont[0]->text(), QStringLiteral("Verdana"));
    EXPECT_EQ(page.txtFont[1]->text(), QStringLiteral("12.5"));
    EXPECT_EQ(page.txtFont[3]->text(), QStringLiteral("True"));
    EXPECT_EQ(page.txtFont[6]->text(), QStringLiteral("32"));

    page.cmdSetFont_Click();  // Cancel
    ASSERT_EQ(fonts.fontRequests.size(), 1U);
    EXPECT_EQ(fonts.fontRequests[0].family(), QStringLiteral("Verdana"));
    EXPECT_EQ(fonts.fontRequests[0].pointSize(), 12);  // 12.5 to the even neighbour
    EXPECT_TRUE(fonts.fontRequests[0].italic());
    EXPECT_EQ(page.txtFont[0]->text(), QStringLiteral("Verdana"));

    QFont chosen(QStringLiteral("Courier"), 20);
    chosen.setBold(true);
    fonts.fontAnswers.push_back(chosen);
    page.cmdSetFont_Click();
    w.UC3D->SetFontID(1);
    EXPECT_EQ(w.UC3D->Fontname(), QStringLiteral("Courier"));
    EXPECT_EQ(w.UC3D->Font(), QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(w.UC3D->FontSize(), 20.0F);
    EXPECT_TRUE(w.UC3D->FontBold());
    EXPECT_EQ(page.txtFont[1]->text(), QStringLiteral("20"));
    EXPECT_EQ(page.txtFont[2]->text(), QStringLiteral("True"));
    EXPECT_EQ(FontRecord::Current().size, 20);

    // A font number typed into the ID box is shown before Apply stores it.
    page.txtId->setText("0");
    page.cmdApply->click();
    EXPECT_EQ(Key("Font0", "Fontname"), QStringLiteral("Arial"));
    EXPECT_EQ(Key("Font0", "FontSize"), QStringLiteral("16"));
    EXPECT_EQ(Key("Font1", "Fontname"), QStringLiteral("Courier"));
    SetDialogs(std::move(scripted));
}

TEST_F(EditDialog, FontCountBoxAddsAndRemovesWithoutAsking)
{
    frmTest& w = Open();
    ShowTab(kFontTab).fontPage->txtCount->setText("5");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w.UC3D->Fonts(), 3);
    EXPECT_EQ(Key("Meta", "Fonts"), QStringLiteral("3"));
    EXPECT_EQ(Key("Font2", "Fontname"), QStringLiteral("Verdana"));
    frmEdit::Current()->fontPage->txtCount->setText("2");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Key("Meta", "Fonts"), QStringLiteral("2"));
}

TEST_F(EditDialog, BugPageKeepsItsValueUntilGivenAndTakesTheColourBox)
{
    frmTest& w = Open();
    BugPage& page = *ShowTab(kBugTab).bugPage;
    EXPECT_EQ(page.sldBug->minimum(), 40);
    EXPECT_EQ(page.sldBug->maximum(), 400);
    w.UC3D->SetBugID(0);
    const double value = w.UC3D->BugValue();
    EXPECT_EQ(page.txtBug[6]->text(), NumberBox::Text(value * 57.295777918682));
    page.txtBug[0]->setText("5");
    ASSERT_TRUE(page.Store());
    w.UC3D->SetBugID(0);
    EXPECT_EQ(w.UC3D->BugLength(), 5);
    EXPECT_EQ(w.UC3D->BugValue(), value);  // the angle shown is not taken for a value

    // The slider is a test value about the second axis.
    page.sldBug->setValue(100);
    w.UC3D->SetBugID(0);
    EXPECT_NEAR(w.UC3D->BugOrthoValue(), 360 * 0.0174532930056254, 1e-6);
    EXPECT_EQ(w.UC3D->BugValue(), value);
    EXPECT_EQ(page.txtBug[6]->text(), QStringLiteral("100"));

    page.txtBugScaleID->setText("-1");
    EXPECT_EQ(page.txtBugScaleID->text(), QStringLiteral("1"));
    page.txtBug[5]->setText("255");
    page.cmdApply->click();
    EXPECT_EQ(Key("Bug0", "BugColor"), QStringLiteral("255"));
    EXPECT_EQ(Key("Bug0", "BugScaleID"), QStringLiteral("1"));
    EXPECT_EQ(Key("Bug0", "BugLength"), QStringLiteral("5"));
}

// A gauge of no elements: every page shows and stores without failing and
// adds nothing; a needle is added after the question, with its defaults.
TEST_F(EditDialog, EveryPageOnAGaugeWithoutElements)
{
    auto owned = std::make_unique<FontDialogs>();
    FontDialogs& fonts = *owned;
    std::unique_ptr<IDialogs> scripted = SetDialogs(std::move(owned));
    frmTest& w = Open();
    w.cboGauges->setCurrentIndex(w.cboGauges->findText("Plain"));
    w.cboGauges_Click(w.cboGauges->currentIndex());
    ASSERT_EQ(w.UC3D->GaugeName(), QStringLiteral("Plain"));
    EXPECT_EQ(w.ControlHeightTwips(), 512 * 15);  // no numeric panel size
    for (int tab = 0; tab < 12; ++tab) {
        frmEdit& dialog = ShowTab(tab);
        EditPage* page = dialog.Page(tab);
        ASSERT_NE(page, nullptr) << tab;
        if (auto* element = qobject_cast<ElementPage*>(page)) {
            EXPECT_EQ(element->txtCount->text(), QStringLiteral("0")) << tab;
            element->cmdPlus->click();
        }
        page->cmdApply->click();  // may save and reopen the dialog
    }
    frmEdit& dialog = ShowTab(kFontTab);
    dialog.fontPage->cmdSetFont_Click();
    EXPECT_TRUE(fonts.fontRequests.empty());
    ShowTab(4).needlePage->sldNeedle->setValue(30);
    ShowTab(5).bugPage->sldBug->setValue(30);
    ShowTab(2).ticPage->sldTic2_Click(20);
    EXPECT_EQ(w.UC3D->Needles(), 0);
    EXPECT_EQ(w.UC3D->tics(), 0);
    EXPECT_EQ(w.UC3D->Scales(), 0);
    EXPECT_EQ(w.UC3D->Fonts(), 0);
    EXPECT_TRUE(fonts.messages.empty());

    ShowTab(4).needlePage->txtCount->setText("1");  // OK to "Add Needle?"
    ASSERT_EQ(fonts.messages.size(), 1U);
    EXPECT_EQ(fonts.messages[0].text, QStringLiteral("Add Needle?"));
    const QString file = home.File("Cockpits/Jet/gauges1/Plain.ini");
    EXPECT_EQ(clsIniRw().ReadKey("Meta", "Needles", file).ToText(), QStringLiteral("1"));
    EXPECT_EQ(clsIniRw().ReadKey("Needle0", "NeedleLength", file).ToText(), QStringLiteral("15.3"));
    EXPECT_EQ(clsIniRw().ReadKey("Needle0", "NeedleStyle", file).ToText(), QStringLiteral("1"));
    EXPECT_EQ(clsIniRw().ReadKey("Needle0", "NeedleDigitalY", file).ToText(), QStringLiteral("-13"));
    EXPECT_EQ(frmEdit::Current()->needlePage->txtCount->text(), QStringLiteral("1"));
    SetDialogs(std::move(scripted));
}
