#include "EditDialogFixture.h"

TEST_F(EditDialog, OpensOnTheRememberedPageWithTheRememberedElement)
{
    frmTest& w = Open();
    frmEdit* dialog = frmEdit::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit gauge"));
    EXPECT_EQ(dialog->SSTab1->count(), 12);
    EXPECT_EQ(dialog->SSTab1->tabText(11), QStringLiteral(" Global"));
    EXPECT_EQ(dialog->SSTab1->currentIndex(), kHubTab);
    // HubId 0 remembered; the gauge has one hub.
    EXPECT_EQ(Hubs().txtId->text(), QStringLiteral("0"));
    EXPECT_EQ(Hubs().txtCount->text(), QStringLiteral("1"));
    EXPECT_EQ(Hubs().txtHubRadius->text(), QStringLiteral("4.3"));
    EXPECT_EQ(Hubs().txtHubColor->text(), QString::number(w.UC3D->HubColor()));
    EXPECT_EQ(Hubs().txtHubScaleID->text(), QStringLiteral("0"));

    dialog->SSTab1->setCurrentIndex(5);
    EXPECT_EQ(w.tabje, 5);
    w.Command1_Click();
    EXPECT_TRUE(home.Folder().Read("Control.cfg").contains("Tab, 5 \r\n"));
    EXPECT_TRUE(home.Folder().Read("Control.cfg").contains("HubId,0\r\n"));
}

TEST_F(EditDialog, ApplyChecksEveryBoxBeforeStoringAnything)
{
    frmTest& w = Open();
    HubPage& page = Hubs();
    const QByteArray before = home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini");
    page.txtHubRadius->setText("abc");
    page.chkHub->setChecked(!w.UC3D->HubOn());
    const bool wasOn = w.UC3D->HubOn();
    page.cmdApply->click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Parameter value outside boundaries"));
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Mervale"));
    EXPECT_EQ(dialogs->messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(w.UC3D->HubOn(), wasOn);
    EXPECT_EQ(home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini"), before);

    // A hub the gauge does not have is refused the same way.
    page.txtHubRadius->setText("6.5");
    page.txtId->setText("3");
    page.cmdApply->click();
    EXPECT_EQ(dialogs->messages.size(), 2U);

    page.txtId->setText("0");
    page.cmdApply->click();  // stores and saves; the dialog reopens
    EXPECT_EQ(Key("Hub0", "HubRadius"), QStringLiteral("6.5"));
    EXPECT_EQ(Hubs().txtHubRadius->text(), QStringLiteral("6.5"));
}

TEST_F(EditDialog, SwatchWritesOnlyAChosenColour)
{
    frmTest& w = Open();
    HubPage& page = Hubs();
    const int32_t before = w.UC3D->HubColor();
    page.clrHub->Pick();  // Cancel
    EXPECT_EQ(w.UC3D->HubColor(), before);
    dialogs->colourAnswers.push_back(QColor(0x10, 0x20, 0x30));
    page.clrHub->Pick();
    EXPECT_EQ(w.UC3D->HubColor(), 0x302010);
    EXPECT_EQ(page.txtHubColor->text(), QString::number(0x302010));
    // The number box is shown only; Apply stores the swatch.
    page.txtHubColor->setText("255");
    page.cmdApply->click();
    EXPECT_EQ(Key("Hub0", "HubColor"), QString::number(0x302010));
}

TEST_F(EditDialog, CountBoxAddsAndRemovesOneHubAtATime)
{
    frmTest& w = Open();
    dialogs->messageAnswers.push_back(MsgResult::Cancel);
    Hubs().txtCount->setText("5");
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Add Hub?"));
    EXPECT_EQ(Hubs().txtCount->text(), QStringLiteral("1"));
    EXPECT_EQ(w.UC3D->Hubs(), 1);

    Hubs().txtCount->setText("2");  // OK by default
    EXPECT_EQ(Key("Meta", "Hubs"), QStringLiteral("2"));
    EXPECT_EQ(Key("Hub1", "HubRadius"), QStringLiteral("4.3"));
    EXPECT_EQ(w.UC3D->Hubs(), 2);
    EXPECT_TRUE(w.RenderLoopActive());

    Hubs().txtCount->setText("1");
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("Remove last Hub?"));
    EXPECT_EQ(Key("Meta", "Hubs"), QStringLiteral("1"));
    Hubs().txtCount->setText("0");
    EXPECT_EQ(Key("Meta", "Hubs"), QStringLiteral("0"));
    // Nothing below no hubs: the box goes back, no question, no count of -1.
    const size_t asked = dialogs->messages.size();
    Hubs().txtCount->setText("-1");
    EXPECT_EQ(dialogs->messages.size(), asked);
    EXPECT_EQ(Hubs().txtCount->text(), QStringLiteral("0"));
    EXPECT_EQ(w.UC3D->Hubs(), 0);
}

TEST_F(EditDialog, MinusAndPlusWrapAround)
{
    Open();
    Hubs().txtCount->setText("2");
    Hubs().txtCount->setText("3");
    HubPage& page = Hubs();
    page.txtId->setText("2");
    page.cmdPlus->click();
    EXPECT_EQ(page.txtId->text(), QStringLiteral("0"));
    page.cmdMinus->click();
    EXPECT_EQ(page.txtId->text(), QStringLiteral("2"));
    page.txtId->setText("abc");
    page.cmdPlus->click();
    EXPECT_EQ(page.txtId->text(), QStringLiteral("1"));
    // The scale box is index-checked as it is typed.
    page.txtHubScaleID->setText("9");
    EXPECT_EQ(page.txtHubScaleID->text(), QStringLiteral("0"));
    page.txtHubScaleID->setText("-1");
    EXPECT_EQ(page.txtHubScaleID->text(), QStringLiteral("1"));
}

TEST_F(EditDialog, BrowseCopiesTheImageAndStoresItsPlainName)
{
    frmTest& w = Open();
    HubPage& page = Hubs();
    home.Folder().Write("elsewhere/hub.png", "hub picture");
    page.cmdBrowseHubImage->click();  // Cancel
    EXPECT_EQ(dialogs->modalWindows.size(), 0U);
    EXPECT_EQ(ImageBrowse::LastImageFolder(), QDir::homePath() + "/");
    dialogs->fileAnswers.push_back(home.File("elsewhere/hub.png"));
    page.cmdBrowseHubImage->click();
    EXPECT_EQ(page.txtHubImage->text(), QStringLiteral("hub.png"));
    QString folder = w.UC3D->BitmapPath();
    folder.replace('\\', '/');
    EXPECT_TRUE(folder.startsWith(home.Path() + "/GBmp/Boeing/")) << folder.toStdString();
    EXPECT_TRUE(QFile::exists(ProgramPaths::ResolveCase(folder) + "/hub.png"));
    EXPECT_TRUE(w.UC3D->HubImage().endsWith(QStringLiteral("\\hub.png")));
    Hubs().cmdApply->click();
    EXPECT_EQ(Key("Hub0", "HubImage"), QStringLiteral("hub.png"));
}

TEST_F(EditDialog, PictureScalesFollowSlidersAndTypedBoxesButNotTheLoad)
{
    frmTest& w = Open();
    frmEdit* dialog = frmEdit::Current();
    dialog->SSTab1->setCurrentIndex(9);
    FramePage& frame = *dialog->framePage;
    // Showing the page leaves 1.234 alone; the slider stands at 123.
    EXPECT_EQ(frame.frame->scaleBox->text(), QStringLiteral("1.234"));
    EXPECT_EQ(frame.frame->slider->value(), 123);
    EXPECT_FLOAT_EQ(static_cast<float>(w.UC3D->FramePicScale()), 1.234F);
    frame.cmdApply->click();
    EXPECT_NEAR(Key("Frame", "FramePicScale").toDouble(), 1.234, 1e-6);

    frmEdit::Current()->SSTab1->setCurrentIndex(10);
    BackPage& back = *frmEdit::Current()->backPage;
    back.back->slider->setValue(150);
    EXPECT_DOUBLE_EQ(w.UC3D->BackPicScale(), 1.5);
    EXPECT_EQ(back.back->scaleBox->text(), QStringLiteral("1.5"));
    back.mask->scaleBox->setText("0.75");
    emit back.mask->scaleBox->textEdited("0.75");
    EXPECT_EQ(back.mask->slider->value(), 75);
    EXPECT_DOUBLE_EQ(w.UC3D->MaskPicScale(), 0.75);
    back.mask->scaleBox->setText("abc");
    emit back.mask->scaleBox->textEdited("abc");
    EXPECT_EQ(back.mask->slider->value(), 75);
}

TEST_F(EditDialog, BackPageStoresTheSwatchRotationAndDrawOrder)
{
    frmTest& w = Open();
    frmEdit::Current()->SSTab1->setCurrentIndex(10);
    BackPage& back = *frmEdit::Current()->backPage;
    const int32_t colour = w.UC3D->BackColor();
    back.back->colourBox->setText("255");
    back.txtMaskDrawOrder->setText("x");
    back.txtRotation->setText("90");
    back.cmdApply->click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Parameter value outside boundaries"));
    EXPECT_DOUBLE_EQ(w.UC3D->BackPicValue(), 0);

    // Stored whole, then saved: the rotation is a test value the file does
    // not keep, so the reloaded page shows 0 again.
    back.txtMaskDrawOrder->setText("3");
    back.cmdApply->click();
    EXPECT_EQ(Key("Back", "BackColor"), QString::number(colour));
    EXPECT_EQ(Key("Meta", "MaskDrawOrder"), QStringLiteral("3"));
    EXPECT_EQ(frmEdit::Current()->backPage->txtRotation->text(), QStringLiteral("0"));
}

TEST_F(EditDialog, IconPageTurnsLiveAndPlacesBySliderWithoutRoundingOnShow)
{
    frmTest& w = Open();
    w.UC3D->SetIconID(0);
    w.UC3D->SetIconX(0.123);
    frmEdit::Current()->SSTab1->setCurrentIndex(6);
    IconPage& page = *frmEdit::Current()->iconPage;
    EXPECT_EQ(page.sldIconX->value(), 2);
    EXPECT_EQ(page.txtIconX->text(), QStringLiteral("0.123"));
    w.UC3D->SetIconID(0);
    EXPECT_DOUBLE_EQ(w.UC3D->IconX(), 0.123);

    const QByteArray file = home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini");
    page.txtIcon[5]->setText("90");
    emit page.txtIcon[5]->textEdited("90");
    w.UC3D->SetIconID(0);
    EXPECT_NEAR(w.UC3D->IconValue(), 90 * 0.0174532930056254, 1e-6);
    EXPECT_EQ(home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini"), file);
    page.txtIcon[5]->setText("-");
    emit page.txtIcon[5]->textEdited("-");
    EXPECT_EQ(dialogs->messages.size(), 1U);
    w.UC3D->SetIconID(0);
    EXPECT_NEAR(w.UC3D->IconValue(), 90 * 0.0174532930056254, 1e-6);

    // The render loop selects icon 0; the sliders act on the ID box's icon.
    page.sldIconX->setValue(100);
    w.UC3D->SetIconID(0);
    EXPECT_DOUBLE_EQ(w.UC3D->IconX(), 5);
    EXPECT_EQ(page.txtIconX->text(), QStringLiteral("5"));
    page.txtIconY->setText("-1.5");
    emit page.txtIconY->textEdited("-1.5");
    EXPECT_EQ(page.sldIconY->value(), 30);
    w.UC3D->SetIconID(0);
    EXPECT_DOUBLE_EQ(w.UC3D->IconY(), -1.5);
    // An ID naming no icon: the slider moves nothing and nothing fails.
    page.txtId->setText("3");
    page.sldIconX->setValue(-40);
    w.UC3D->SetIconID(0);
    EXPECT_DOUBLE_EQ(w.UC3D->IconX(), 5);
}

TEST_F(EditDialog, IconApplyStoresTheSwatchAndSaves)
{
    frmTest& w = Open();
    frmEdit::Current()->SSTab1->setCurrentIndex(6);
    IconPage& page = *frmEdit::Current()->iconPage;
    dialogs->colourAnswers.push_back(QColor(1, 2, 3));
    page.clrIcon->Pick();
    page.txtIcon[2]->setText("255");
    page.txtIcon[0]->setText("12.5");
    page.cmdApply->click();
    EXPECT_EQ(Key("Icon0", "IconColor"), QString::number(0x030201));
    EXPECT_EQ(Key("Icon0", "IconHeight"), QStringLiteral("12.5"));
    // The angle is a test value: the reloaded page shows 0.
    EXPECT_EQ(frmEdit::Current()->iconPage->txtIcon[5]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.UC3D->Icons(), 1);
}
