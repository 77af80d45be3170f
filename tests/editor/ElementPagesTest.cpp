#include <QMessageBox>
#include "EditDialogFixture.h"

namespace {

constexpr int kScaleTab = 1;
constexpr int kNeedleTab = 4;
constexpr int kGeneralTab = 11;

void TypeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->textEdited(text);
}

}  // namespace

TEST_F(EditDialog, ScalePageShowsDegreesAndStoresRadiansOnApply)
{
    frmTest& w = Open();
    ScalePage& page = *ShowTab(kScaleTab).scalePage;
    EXPECT_EQ(page.txtId->text(), QStringLiteral("0"));
    EXPECT_EQ(page.txtCount->text(), QStringLiteral("2"));
    EXPECT_EQ(page.txtScale[0]->text(), QStringLiteral("40"));
    EXPECT_EQ(page.txtScale[2]->text(), QStringLiteral("29.999999165174"));
    EXPECT_EQ(page.txtScale[7]->text(), QStringLiteral("30"));  // as entered, not the effective clip
    EXPECT_TRUE(page.chkScale[2]->isChecked());
    EXPECT_FALSE(page.chkScale[3]->isChecked());
    EXPECT_EQ(page.sliders->sldY->value(), -50);

    w.UC3D->SetScaleID(0);
    w.UC3D->SetScaleStopAngle(6.28318548202514);
    page.cmdMinus->click();
    page.cmdPlus->click();
    EXPECT_EQ(page.txtScale[3]->text(), QStringLiteral("359.999999999999"));

    page.txtScale[2]->setText("90");
    page.chkScale[3]->setChecked(true);
    ASSERT_TRUE(page.Store());
    w.UC3D->SetScaleID(0);
    EXPECT_EQ(w.UC3D->ScaleStartAngle(), 90 * 0.0174532930056254);
    page.cmdApply->click();
    EXPECT_NEAR(Key("Scale0", "ScaleStartAngle").toDouble(), 90 * 0.0174532930056254, 1e-12);
    EXPECT_EQ(Key("Scale0", "ScaleClipNeedle"), QStringLiteral("True"));
    EXPECT_NEAR(Key("Scale0", "ScaleClipMin").toDouble(), 30, 1e-5);
    EXPECT_NEAR(frmEdit::Current()->scalePage->txtScale[2]->text().toDouble(), 90, 1e-9);
}

TEST_F(EditDialog, ScaleBadBoxStoresAndSavesNothing)
{
    frmTest& w = Open();
    ScalePage& page = *ShowTab(kScaleTab).scalePage;
    const QByteArray before = GaugeFile();
    page.txtScale[1]->setText("500");
    page.txtScale[6]->setText("x");
    page.cmdApply->click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Parameter value outside boundaries"));
    w.UC3D->SetScaleID(0);
    EXPECT_EQ(w.UC3D->ScaleMaxValue(), 400);
    EXPECT_EQ(GaugeFile(), before);

    dialogs->messageAnswers.push_back(MsgResult::Cancel);
    page.txtCount->setText("3");
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("Add Scale?"));
    EXPECT_EQ(page.txtCount->text(), QStringLiteral("2"));
}

TEST_F(EditDialog, ScaleOriginMovesBySliderInTwentiethsAndShowingDoesNotRound)
{
    frmTest& w = Open();
    w.UC3D->SetScaleID(1);
    w.UC3D->SetScaleOriginX(1.234F);
    ScalePage& page = *ShowTab(kScaleTab).scalePage;
    page.cmdPlus->click();  // scale 1
    EXPECT_EQ(page.sliders->sldX->value(), 25);
    EXPECT_EQ(page.txtScaleX->text(), QStringLiteral("1.234"));
    w.UC3D->SetScaleID(1);
    EXPECT_FLOAT_EQ(w.UC3D->ScaleOriginX(), 1.234F);

    // Table of typed origins: the slider position and what the box shows.
    struct Row {
        const char* typed;
        int position;
        const char* shown;
    };
    const Row rows[] = {{"0.33", 7, "0.35"}, {"-2", -40, "-2"}, {"0.025", 0, "0"}, {"99", 500, "25"}};
    for (const Row& r : rows) {
        TypeInto(page.txtScaleX, QString::fromLatin1(r.typed));
        EXPECT_EQ(page.sliders->sldX->value(), r.position) << r.typed;
        EXPECT_EQ(page.txtScaleX->text(), QString::fromLatin1(r.shown)) << r.typed;
    }
    TypeInto(page.txtScaleX, "abc");
    EXPECT_EQ(page.sliders->sldX->value(), 500);
    TypeInto(page.txtScaleY, "2");
    EXPECT_EQ(page.sliders->sldY->value(), -40);
    w.UC3D->SetScaleID(1);
    EXPECT_FLOAT_EQ(w.UC3D->ScaleOriginX(), 25.0F);
    EXPECT_FLOAT_EQ(w.UC3D->ScaleOriginY(), 2.0F);
    w.UC3D->SetScaleID(0);
    EXPECT_FLOAT_EQ(w.UC3D->ScaleOriginX(), 0.0F);  // the other scale stays
}

TEST_F(EditDialog, NeedlePageSlidesOverItsScaleAndKeepsTheValueOnStore)
{
    frmTest& w = Open();
    NeedlePage& page = *ShowTab(kNeedleTab).needlePage;
    EXPECT_EQ(page.txtId->text(), QStringLiteral("1"));  // remembered
    EXPECT_EQ(page.txtNeedle[12]->text(), QStringLiteral("Arrow"));
    EXPECT_EQ(page.txtNeedle[11]->text(), QStringLiteral("-1"));
    EXPECT_EQ(page.clrNeedle[2]->Colour(), 255);  // no back colour shows red
    EXPECT_EQ(page.sldNeedle->minimum(), 0);      // scale 1: 0 to 300
    EXPECT_EQ(page.sldNeedle->maximum(), 300);
    page.cmdMinus->click();
    EXPECT_EQ(page.sldNeedle->minimum(), 40);
    EXPECT_EQ(page.sldNeedle->maximum(), 400);

    // Storing a page whose test value was not touched leaves the needle.
    w.UC3D->SetNeedleID(0);
    const double angle = w.UC3D->NeedleValue();
    page.txtNeedle[0]->setText("20");
    TypeInto(page.txtNeedle[7], "0");  // the readout's font stores the page
    w.UC3D->SetNeedleID(0);
    EXPECT_EQ(w.UC3D->NeedleLength(), 20);
    EXPECT_EQ(w.UC3D->NeedleValue(), angle);
    EXPECT_TRUE(dialogs->messages.empty());

    page.sldNeedle->setValue(220);
    EXPECT_EQ(page.txtNeedle[14]->text(), QStringLiteral("220"));
    w.UC3D->SetNeedleID(0);
    EXPECT_NE(w.UC3D->NeedleValue(), angle);
    TypeInto(page.txtNeedle[14], "99.5");
    EXPECT_EQ(page.sldNeedle->value(), 100);
}

TEST_F(EditDialog, NeedleSwatchesAndScaleBox)
{
    frmTest& w = Open();
    NeedlePage& page = *ShowTab(kNeedleTab).needlePage;
    dialogs->colourAnswers.push_back(QColor(0, 0, 0x80));
    page.clrNeedle[1]->Pick();  // the readout colour: its box only
    EXPECT_EQ(page.txtNeedle[10]->text(), QString::number(0x800000));
    w.UC3D->SetNeedleID(1);
    EXPECT_EQ(w.UC3D->NeedleDigitalColor(), 0);
    page.txtNeedle[11]->setText("-1");
    EXPECT_EQ(page.clrNeedle[2]->Colour(), 255);
    dialogs->colourAnswers.push_back(QColor(0, 0x40, 0));
    page.clrNeedle[0]->Pick();
    w.UC3D->SetNeedleID(1);
    EXPECT_EQ(w.UC3D->NeedleColor(), 0x4000);

    page.txtNeedleScaleID->setText("5");
    EXPECT_EQ(page.txtNeedleScaleID->text(), QStringLiteral("0"));
    w.UC3D->SetNeedleID(1);
    EXPECT_EQ(w.UC3D->NeedleScaleID(), 0);

    page.txtNeedle[3]->setText("1.5");  // whole numbers round half to even
    page.cmdApply->click();
    EXPECT_EQ(Key("Needle1", "NeedleNormal"), QStringLiteral("2"));
    EXPECT_EQ(Key("Needle1", "NeedleDigitalColor"), QString::number(0x800000));
    EXPECT_EQ(Key("Needle1", "NeedleDigitalBackColor"), QStringLiteral("-1"));
    EXPECT_EQ(Key("Needle1", "NeedleShape"), QStringLiteral("Arrow"));
}

TEST_F(EditDialog, GeneralPageSizesLiveAndStoresWithoutSaving)
{
    frmTest& w = Open();
    GeneralPage& page = *ShowTab(kGeneralTab).generalPage;
    const int height = qRound(w.ControlHeightTwips() / 15);
    const int width = qRound(w.ControlWidthTwips() / 15);
    EXPECT_EQ(page.sldGHeight->value(), height);
    EXPECT_EQ(page.sldGWidth->value(), width);
    EXPECT_EQ(page.txtHeight->text(), QString::number(height));
    EXPECT_EQ(page.txtFamily->text(), QStringLiteral("Boeing"));
    EXPECT_EQ(page.txtQuadsize->text(), QStringLiteral("2"));

    page.sldGHeight->setValue(300);
    EXPECT_EQ(w.ControlHeightTwips(), 4500);
    EXPECT_EQ(w.ControlWidthTwips(), width * 15.0F);
    EXPECT_EQ(page.txtHeight->text(), QStringLiteral("300"));
    EXPECT_EQ(w.UC3D->height(), 300);
    TypeInto(page.txtWidth, "51");
    EXPECT_EQ(w.UC3D->width(), 51);
    TypeInto(page.txtWidth, "5x");
    EXPECT_EQ(w.UC3D->width(), 51);
    page.sldGWidth->setValue(0);  // no ratio to take; nothing fails
    EXPECT_EQ(w.ControlWidthTwips(), 0);
    page.sldGWidth->setValue(300);

    const QByteArray before = GaugeFile();
    page.txtQuadsize->setText("2.5");
    page.txtGaugeName->setText("Speed");
    page.cmdApply->click();
    EXPECT_EQ(w.UC3D->QuadSize(), 2.5F);
    EXPECT_EQ(w.UC3D->GaugeName(), QStringLiteral("Speed"));
    EXPECT_EQ(GaugeFile(), before);
    w.cmdSave_Click();
    EXPECT_EQ(Key("Meta", "QuadSize"), QStringLiteral("2.5"));
    EXPECT_EQ(Key("Panel", "Height"), QStringLiteral("300"));
    EXPECT_EQ(Key("Panel", "Width"), QStringLiteral("300"));
}

TEST_F(EditDialog, GeneralPageRefusesABadBoxOrAFamilyThatIsNoPlainName)
{
    frmTest& w = Open();
    GeneralPage& page = *ShowTab(kGeneralTab).generalPage;
    page.txtAcftType->setText("B747");
    page.txtCapDraworder->setText("x");
    page.cmdApply->click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Parameter value outside boundaries"));
    EXPECT_NE(w.UC3D->AircraftType(), QStringLiteral("B747"));

    page.txtCapDraworder->setText("2");
    for (const char* family : {"../Boeing", "a/b", "c:\\x"}) {
        page.txtFamily->setText(QString::fromLatin1(family));
        page.cmdApply->click();
        EXPECT_TRUE(dialogs->messages.back().text.contains("not a plain family name")) << family;
        EXPECT_EQ(w.UC3D->Family(), QStringLiteral("Boeing"));
    }
    page.txtFamily->setText("Airbus");
    page.cmdApply->click();
    EXPECT_EQ(w.UC3D->Family(), QStringLiteral("Airbus"));
    EXPECT_EQ(w.UC3D->CaptionDrawOrder(), 2);
}

namespace {

constexpr int kTicTab = 2;
constexpr int kAnnularTab = 3;

}  // namespace

TEST_F(EditDialog, TicPageStoresIntoTheControlOnlyAndKeepsTheLabelBoxOpacity)
{
    frmTest& w = Open();
    TicPage& page = *ShowTab(kTicTab).ticPage;
    EXPECT_EQ(page.txtId->text(), QStringLiteral("1"));
    w.UC3D->SetTicID(1);
    EXPECT_EQ(page.txtTic[3]->text(), NumberBox::Text(w.UC3D->TicStopValue() * 57.295777918682));
    EXPECT_EQ(page.sldTic->minimum(), 0);
    EXPECT_EQ(page.sldTic->maximum(), 300);
    EXPECT_FALSE(page.sldTic2->isEnabled());  // not a two-axis ring
    page.cmdMinus->click();
    EXPECT_EQ(page.txtTic[14]->text(), QStringLiteral("-1"));
    EXPECT_EQ(page.clrTic[2]->Colour(), 255);

    const QByteArray file = GaugeFile();
    page.txtTic[14]->setText("65280");
    EXPECT_EQ(page.clrTic[2]->Colour(), 65280);
    page.txtTic[10]->setText("128");
    page.txtTic[16]->setText("200");
    page.txtTic[6]->setText("90");
    page.cmdApply->click();
    w.UC3D->SetTicID(0);
    EXPECT_EQ(w.UC3D->TicLabelBackColor(), 65280);
    EXPECT_EQ(w.UC3D->TicOpacity(), 200);
    EXPECT_EQ(w.UC3D->TicFloatOffset(), 90 * 0.0174532930056254);
    EXPECT_EQ(GaugeFile(), file);  // Apply saves nothing here

    // A bad box stores nothing at all.
    page.txtTic[0]->setText("12");
    page.txtTic[4]->setText("x");
    page.cmdApply->click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    w.UC3D->SetTicID(0);
    EXPECT_EQ(w.UC3D->TicInnerRadius(), 16);

    // Every change of a box has the shown ring laid out again.
    w.UC3D->SetTicFlag(false);
    page.txtTic[1]->setText("19");
    w.UC3D->SetTicID(0);
    EXPECT_TRUE(w.UC3D->TicFlag());
}

TEST_F(EditDialog, TicScaleBoxValueSlidersAndFontKey)
{
    frmTest& w = Open();
    TicPage& page = *ShowTab(kTicTab).ticPage;
    page.txtTicScaleID->setText("7");
    EXPECT_EQ(page.txtTicScaleID->text(), QStringLiteral("0"));
    page.txtTicScaleID->setText("-1");
    EXPECT_EQ(page.txtTicScaleID->text(), QStringLiteral("1"));
    w.UC3D->SetTicID(1);
    EXPECT_EQ(w.UC3D->TicScaleID(), 1);

    TypeInto(page.txtTic[18], "45");
    EXPECT_EQ(page.sldTic->value(), 45);
    TypeInto(page.txtTic[18], "abc");
    EXPECT_EQ(page.sldTic->value(), 45);

    page.sldTic2_Click(40);
    EXPECT_EQ(page.txtTic[18]->text(), QStringLiteral("40"));
    for (int16_t ring : {0, 1}) {
        w.UC3D->SetTicID(ring);
        EXPECT_NEAR(w.UC3D->TicOrthoValue(), 40 * 0.0174532930056254, 1e-6) << ring;
    }

    // A key in the font box stores the whole page at once.
    page.txtTic[0]->setText("9");
    TypeInto(page.txtTic[15], "0");
    w.UC3D->SetTicID(1);
    EXPECT_EQ(w.UC3D->TicInnerRadius(), 9);
    EXPECT_EQ(w.UC3D->TicFontID(), 0);
}

TEST_F(EditDialog, AnnularPageFlagsStoresAndTurns)
{
    frmTest& w = Open();
    AnnularPage& page = *ShowTab(kAnnularTab).annularPage;
    EXPECT_EQ(page.txtId->text(), QStringLiteral("0"));
    EXPECT_EQ(page.txtAnnular[2]->text(), QStringLiteral("40"));
    EXPECT_EQ(page.txtAnnular[7]->text(), QStringLiteral("255"));

    const QByteArray file = GaugeFile();
    page.txtAnnular[4]->setText("-90");
    page.txtAnnular[7]->setText("65280");  // the swatch takes it; Apply stores the swatch
    EXPECT_EQ(page.clrAnnular->Colour(), 65280);
    page.txtAnnular[0]->setText("12");
    page.cmdApply->click();
    w.UC3D->SetAnnularID(0);
    EXPECT_EQ(w.UC3D->AnnularInnerRadius(), 12);
    EXPECT_EQ(w.UC3D->AnnularColor(), 65280);
    EXPECT_EQ(GaugeFile(), file);
    page.cmdPlus->click();
    page.cmdMinus->click();
    EXPECT_EQ(page.txtAnnular[4]->text(), QStringLiteral("-89.9999999999999"));

    w.UC3D->SetAnnularFlag(false);
    page.sldAnnular->setValue(90);
    EXPECT_EQ(page.txtAnnular[8]->text(), QStringLiteral("90"));
    w.UC3D->SetAnnularID(0);
    EXPECT_TRUE(w.UC3D->AnnularFlag());
    TypeInto(page.txtAnnular[8], "200");
    EXPECT_EQ(page.sldAnnular->value(), 200);
    TypeInto(page.txtAnnular[8], "abc");
    EXPECT_EQ(page.sldAnnular->value(), 200);

    page.sldAnnular2_Click(30);
    for (int16_t a : {0, 1}) {
        w.UC3D->SetAnnularID(a);
        EXPECT_NEAR(w.UC3D->AnnularOrthoValue(), 30 * 0.0174532930056254, 1e-6) << a;
    }
}
