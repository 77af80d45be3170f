// The label placement dialog: titles by kind, the data item binding, the
// colour pair and Cancel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include "TwinPanel.h"
#include "client/panel/LabelSettings.h"
#include "client/setupwindows/LabelPlacement.h"
#include "client/setupwindows/frmLocLbl.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"

namespace {

TEST(LabelPlacementTitles, EachKindHasItsTitle)
{
    const struct {
        const char* name;
        int index;
        const char* title;
    } cases[] = {
        {"MfdLabel", 0, "MFD value (fixed): MfdLabel0"}, {"MfdActiveVal", 3, "MFD value (fixed): MfdActiveVal3"},
        {"MfdActiveLbl", 0, "MFD label: MfdActiveLbl1"}, {"CustomLbl", 0, "Custom label: CustomLbl1"},
        {"CustomVal", 2, "Custom Value: CustomVal3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelPlacement::Title(c.name, c.index), c.title);
}

class LabelSetup : public TwinPanel {
protected:
    // The panel's second custom value label, read from a file the test writes.
    QLabel* Value(const QByteArray& tag, const QByteArray& colours = "")
    {
        auto* label = qobject_cast<QLabel*>(panel->Control("CustomVal", 1));
        if (!label)
            return nullptr;
        QByteArray file = "\"Tag: \",\"" + tag +
                          "\"\r\n\"Top: \",520\r\n\"Left: \",140\r\n\"Height: \",20\r\n\"Width: \",60\r\n"
                          "\"WriteFonts: \",\"All\"\r\n\"Font: \",\"Arial\"\r\n\"FontSize: \",10\r\n"
                          "\"FontBold: \",#FALSE#\r\n\"FontItalic: \",#FALSE#\r\n\"FontStrikeOut: \",#FALSE#\r\n"
                          "\"FontUnderline: \",#FALSE#\r\n\"Color: \",255\r\n\"BColor: \",0\r\n\"Caption: \",\"x\"\r\n";
        if (!colours.isEmpty())
            file += "\"Active color: \",\"" + colours + "\"\r\n";
        QFile f(File("CustomVal2.cfg"));
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(file);
        f.close();
        label->setToolTip(QString());
        panel->InitVBControls(label);
        panel->cntgauge = label;
        return label;
    }
};

TEST_F(LabelSetup, AStoredSlotOpensInParameterAndOkStoresTheChosenItem)
{
    QLabel* label = Value("16");
    ASSERT_NE(label, nullptr);
    frmLocLbl dialog(*panel, *label);
    EXPECT_EQ(dialog.windowTitle(), "Custom Value: CustomVal2");
    EXPECT_TRUE(dialog.Option1[0]->isChecked());
    EXPECT_EQ(dialog.cboParams->currentText(), "Indicated airspeed");
    EXPECT_FALSE(dialog.txtCap->isEnabled());
    EXPECT_EQ(dialog.txtCap->text(), "16");
    dialog.cmdExit->click();
    EXPECT_EQ(label->property("Tag").toString(), "16");
    EXPECT_EQ(label->text(), "Indicated airspeed");
    const LabelSettings s = LabelSettings::Parse(Read("CustomVal2.cfg"));
    EXPECT_EQ(*s.Tag, "16");
    EXPECT_EQ(*s.Caption, "Indicated airspeed");
}

TEST_F(LabelSetup, AValueBoundThroughTheDialogShowsItsItemFromARecord)
{
    QLabel* label = Value("Hello");
    ASSERT_NE(label, nullptr);
    {
        frmLocLbl dialog(*panel, *label);
        ASSERT_TRUE(dialog.Option1[1]->isChecked());
        dialog.Option1[0]->click();
        const int ias = dialog.cboParams->findText("Indicated airspeed");
        ASSERT_GE(ias, 0);
        dialog.cboParams->setCurrentIndex(ias);
        dialog.cmdExit->click();
    }
    EXPECT_EQ(label->property("Tag").toString(), "16");
    EXPECT_EQ(*LabelSettings::Parse(Read("CustomVal2.cfg")).Tag, "16");

    // The panel's tick takes a record from the server and shows the bound
    // item's value in the label.
    const QString sent = RecordBuilder(2).Set(Link::RecordField::IndicatedAirspeed, 251.347).Text();
    panel->StartPanel(sent);
    EXPECT_EQ(panel->RecordFields()[16], "251.347");
    EXPECT_EQ(label->text(), "251.35");
}

TEST_F(LabelSetup, ASlotTheListLacksIsKeptByOk)
{
    QLabel* label = Value("46");
    frmLocLbl dialog(*panel, *label);
    EXPECT_TRUE(dialog.Option1[0]->isChecked());
    EXPECT_EQ(dialog.cboParams->currentIndex(), -1);
    dialog.cmdExit->click();
    EXPECT_EQ(label->property("Tag").toString(), "46");
    EXPECT_EQ(label->text(), "Engines: RPM 1");
}

TEST_F(LabelSetup, TextModeBindsATypedNumberAndSwatchesMakeTheColourPair)
{
    QLabel* label = Value("Hello");
    frmLocLbl dialog(*panel, *label);
    EXPECT_TRUE(dialog.Option1[1]->isChecked());
    EXPECT_TRUE(dialog.txtCap->isEnabled());
    EXPECT_FALSE(dialog.cboParams->isEnabled());

    // A right-button release opens no colour dialog but sets the pair.
    dialog.Swatch_MouseUp(dialog.clrBack, Qt::RightButton);
    EXPECT_EQ(label->toolTip(), "8438015 0");
    dialogs->colourAnswers.push_back(QColor(0xFF, 0xC0, 0x80));  // 0x0080C0FF
    dialog.Swatch_MouseUp(dialog.clrBack, Qt::LeftButton);
    EXPECT_EQ(label->toolTip(), "");  // both the same: no pair

    dialog.txtCap->setText("43");
    dialog.cmdExit->click();
    EXPECT_EQ(label->property("Tag").toString(), "43");
    EXPECT_EQ(label->text(), "43");
}

TEST_F(LabelSetup, APairInTheToolTipFillsTheSwatchesAndCancelReadsTheFileAgain)
{
    QLabel* label = Value("16", "255 65280");
    ASSERT_EQ(label->toolTip(), "255 65280");
    const QRect opened = label->geometry();
    frmLocLbl dialog(*panel, *label);
    EXPECT_EQ(frmLocLbl::SwatchColour(dialog.clrActive), 255);
    EXPECT_EQ(frmLocLbl::SwatchColour(dialog.clrBack), 65280);
    dialog.sldLeft->setValue(opened.x() + 50);
    dialog.sldGaugeWidth->setValue(opened.width() + 20);
    EXPECT_EQ(label->x(), opened.x() + 50);
    EXPECT_EQ(dialog.txtWidth->text(), QString::number(opened.width() + 20));
    dialog.cmdCancel->click();
    EXPECT_EQ(label->geometry(), opened);
}

TEST_F(LabelSetup, AnMfdLabelOffersNoParameterAndAGreyActiveSwatch)
{
    QLabel* label = nullptr;
    for (QWidget* w : panel->Collection(PanelCollection::VB))
        if (w->objectName() == "MfdLabel" && w->isEnabled())
            label = qobject_cast<QLabel*>(w);
    ASSERT_NE(label, nullptr);
    frmLocLbl dialog(*panel, *label);
    EXPECT_TRUE(dialog.windowTitle().startsWith("MFD value (fixed): MfdLabel"));
    EXPECT_FALSE(dialog.Option1[0]->isEnabled());
    EXPECT_EQ(dialog.cboParams->count(), 0);
    EXPECT_EQ(frmLocLbl::SwatchColour(dialog.clrActive), LabelPlacement::kGreyedSwatch);
}

}  // namespace
