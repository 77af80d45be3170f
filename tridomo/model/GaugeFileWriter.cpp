#include "tridomo/model/GaugeFileWriter.h"

#include <QFileInfo>

#include "tridomo/model/GaugeNames.h"
#include "tridomo/model/TridomoModel.h"
#include "tridomo/model/modPublic.h"

namespace {

const QString kUnreadable = QStringLiteral("the file on the disk could not be read");

Variant Text(const QString& v) { return Variant::FromText(v); }
Variant Int(int16_t v) { return Variant::FromInteger(v); }
Variant Long(int32_t v) { return Variant::FromLong(v); }
Variant Single(double v) { return Variant::FromSingle(static_cast<float>(v)); }
Variant Double(double v) { return Variant::FromDouble(v); }
Variant Bool(bool v) { return Variant::FromBool(v); }
// Booleans some keys keep as numbers.
Variant BoolInt(bool v) { return Variant::FromInteger(v ? -1 : 0); }
// Angles the element keeps in radians, written in degrees.
Variant Degrees(double radians) { return Variant::FromDouble(radians * modPublic::kRadianFactor); }
// Only the file name: the reader puts the gauge's image folder in front.
Variant Image(const QString& path) { return Variant::FromText(GaugeNames::FileNameFromPath(path)); }

}  // namespace

GaugeFileWriter::GaugeFileWriter(TridomoModel& model, const QString& path) : m_(model), path_(path) {}

void GaugeFileWriter::Key(const char* key, const Variant& value)
{
    const QString name = section_ + QLatin1Char('/') + QLatin1String(key);
    if (collecting_) {
        baseline_.insert(name, value);
        return;
    }
    // A value the model still holds as it was read stays as the file has it
    // (a key the file lacks too, where the file is the one read: its reader
    // gave the value the key's default).
    if (const auto it = baseline_.constFind(name); it != baseline_.cend() && it->kind() == value.kind() &&
                                                   it->ToText() == value.ToText() &&
                                                   (sameFile_ || ini_.HasKey(section_, QLatin1String(key), path_)))
        return;
    if (!ini_.WriteKey(section_, QLatin1String(key), value, path_) && !refused_) {
        refused_ = true;
        why_ = QStringLiteral("[%1] %2 cannot hold \"%3\"").arg(section_, QLatin1String(key), value.ToText());
    }
}

void GaugeFileWriter::TakeBaseline(const char* group)
{
    baseline_.clear();
    const TridomoModel* saved = m_.SavedState();
    if (!saved)
        return;
    const QString read = QFileInfo(clsReadWrite::LocalPath(m_.SavedFile())).canonicalFilePath();
    sameFile_ = !m_.SavedFile().isEmpty() && !read.isEmpty() &&
                read == QFileInfo(clsReadWrite::LocalPath(path_)).canonicalFilePath();
    TridomoModel copy = *saved;
    GaugeFileWriter collector(copy, path_);
    collector.collecting_ = true;
    if (group)
        collector.Run(QLatin1String(group), false);
    else
        collector.RunWhole();
    baseline_ = std::move(collector.baseline_);
}

void GaugeFileWriter::ResetSelectors()
{
    m_.SetAnnularID(0);
    m_.SetCaptionID(0);
    m_.SetHubID(0);
    m_.SetNeedleID(0);
    m_.SetTicID(0);
    m_.SetBugID(0);
    m_.SetIconID(0);
}

bool GaugeFileWriter::WriteWhole(bool killFile)
{
    using Start = clsReadWrite::BatchStart;
    if (!ini_.Open(path_, killFile ? Start::NewFile : Start::ExistingFile)) {
        why_ = kUnreadable;
        return false;
    }
    if (!killFile)
        TakeBaseline(nullptr);
    RunWhole();
    ResetSelectors();
    if (refused_) {
        ini_.Close();
        return false;
    }
    if (ini_.Commit())
        return true;
    why_ = ini_.Why();
    return false;
}

void GaugeFileWriter::RunWhole()
{
    Meta();
    Panel();
    Annulars();
    Back();
    Bugs();
    Captions();
    Fonts();
    Frame();
    Hubs();
    Icons();
    Needles();
    Outline();
    Scales();
    Tics();
    Private();
}

bool GaugeFileWriter::WriteGroup(const QString& group)
{
    if (!Run(group, true)) {
        ResetSelectors();
        return true;
    }
    ResetSelectors();
    if (refused_) {
        ini_.Close();
        return false;
    }
    if (ini_.Commit())
        return true;
    why_ = ini_.Why();
    return false;
}

bool GaugeFileWriter::Run(const QString& group, bool open)
{
    using Writer = void (GaugeFileWriter::*)();
    struct Group {
        const char* name;
        Writer first;
        Writer second;
    };
    // The outline belongs to the needles' group.
    static const Group kGroups[] = {
        {"Meta", &GaugeFileWriter::Meta, nullptr},
        {"Panel", &GaugeFileWriter::Panel, nullptr},
        {"Annulars", &GaugeFileWriter::Annulars, nullptr},
        {"Back", &GaugeFileWriter::Back, nullptr},
        {"Bugs", &GaugeFileWriter::Bugs, nullptr},
        {"Captions", &GaugeFileWriter::Captions, nullptr},
        {"Fonts", &GaugeFileWriter::Fonts, nullptr},
        {"Frame", &GaugeFileWriter::Frame, nullptr},
        {"Hubs", &GaugeFileWriter::Hubs, nullptr},
        {"Icons", &GaugeFileWriter::Icons, nullptr},
        {"Needles", &GaugeFileWriter::Needles, &GaugeFileWriter::Outline},
        {"Scales", &GaugeFileWriter::Scales, nullptr},
        {"Tics", &GaugeFileWriter::Tics, nullptr},
    };
    const Group* found = nullptr;
    for (const Group& g : kGroups)
        if (group == QLatin1String(g.name))
            found = &g;
    if (!found)
        return false;
    if (open) {
        if (!ini_.Open(path_, clsReadWrite::BatchStart::ExistingFile)) {
            refused_ = true;
            why_ = kUnreadable;
            return true;
        }
        TakeBaseline(found->name);
    }
    (this->*found->first)();
    if (found->second)
        (this->*found->second)();
    return true;
}

void GaugeFileWriter::Meta()
{
    Section(QStringLiteral("Meta"));
    Key("Family", Text(m_.Family()));
    Key("CodeBase", Text(m_.CodeBase()));
    Key("GaugeName", Text(m_.GaugeName()));
    Key("Mode", Text(m_.Mode()));
    Key("DispType", Text(m_.DispType()));
    Key("Annulars", Int(m_.Annulars()));
    Key("Bugs", Int(m_.Bugs()));
    Key("Captions", Int(m_.Captions()));
    Key("Fonts", Int(m_.Fonts()));
    Key("Hubs", Int(m_.Hubs()));
    Key("Icons", Int(m_.Icons()));
    Key("Needles", Int(m_.Needles()));
    Key("Scales", Int(m_.Scales()));
    Key("tics", Int(m_.tics()));
    Key("GaugeFieldOfView", Single(m_.GaugeFieldOfView()));
    Key("InflateLinScale", Single(m_.InflateLinScale()));
    Key("CaptionDrawOrder", Int(m_.CaptionDrawOrder()));
    Key("IconDrawOrder", Int(m_.IconDrawOrder()));
    Key("MaskDrawOrder", Int(m_.MaskDrawOrder()));
    Key("HasMap", Bool(m_.HasNavMap()));
    if (m_.HasNavMap()) {
        Key("NavLabelOffsetX", Single(m_.NavLabelOffsetX()));
        Key("NavLabelOffsetY", Single(m_.NavLabelOffsetY()));
    }
    Key("QuadSize", Single(m_.QuadSize()));
    Key("RelativeResolution", Single(m_.RelativeResolution()));
    Key("CameraPositionX", Single(m_.CameraPositionX()));
    Key("CameraPositionY", Single(m_.CameraPositionY()));
    Key("BlackGaugeEnabled", Int(m_.BlackGaugeEnabled()));
}

void GaugeFileWriter::Panel()
{
    Section(QStringLiteral("Panel"));
    Key("Top", Int(m_.ControlTop()));
    Key("Left", Int(m_.ControlLeft()));
    Key("Height", Int(m_.ControlHeight()));
    Key("Width", Int(m_.ControlWidth()));
    Key("DirectionX", Int(m_.DirectionX()));
}

void GaugeFileWriter::Annulars()
{
    const int16_t count = m_.Annulars();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Annular%1").arg(i));
        m_.SetAnnularID(i);
        Key("AnnularID", Int(i));
        Key("AnnularOn", Bool(m_.AnnularOn()));
        Key("AnnularColor", Long(m_.AnnularColor()));
        Key("AnnularFloatOffset", Double(m_.AnnularFloatOffset()));
        Key("AnnularInnerRadius", Double(m_.AnnularInnerRadius()));
        Key("AnnularOuterRadius", Double(m_.AnnularOuterRadius()));
        Key("AnnularScaleID", Int(m_.AnnularScaleID()));
        Key("AnnularStartValue", Double(m_.AnnularStartValue()));
        Key("AnnularStopValue", Double(m_.AnnularStopValue()));
        Key("AnnularNormal", Int(m_.AnnularNormal()));
        Key("AnnularOffset", Single(m_.AnnularOffset()));
    }
}

void GaugeFileWriter::Back()
{
    Section(QStringLiteral("Back"));
    Key("BackColor", Long(m_.BackColor()));
    Key("BackPicture", Image(m_.BackPicture()));
    Key("BackPicScale", Double(m_.BackPicScale()));
    Key("MaskColor", Long(m_.MaskColor()));
    Key("MaskPicture", Image(m_.MaskPicture()));
    Key("MaskPicScale", Double(m_.MaskPicScale()));
    Key("BorderWidth", Double(m_.BorderWidth()));
    Key("BevelInner", Double(m_.BevelInner()));
    Key("BevelOuter", Double(m_.BevelOuter()));
    Key("BevelWidth", Double(m_.BevelWidth()));
}

void GaugeFileWriter::Bugs()
{
    const int16_t count = m_.Bugs();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Bug%1").arg(i));
        m_.SetBugID(i);
        Key("BugID", Int(i));
        Key("BugOn", Bool(m_.BugOn()));
        Key("BugColor", Long(m_.BugColor()));
        Key("BugLength", Double(m_.BugLength()));
        Key("BugScaleID", Int(m_.BugScaleID()));
        Key("BugTicID", Int(m_.BugTicID()));
        // The bug's getter answers in degrees of its scale; the file keeps
        // the element's own angle, as for needles and tic rings.
        Key("BugValue", Degrees(m_.BugElements().Get(i).BugRadians()));
        Key("BugWidth", Double(m_.BugWidth()));
        Key("BugBase", Double(m_.BugBase()));
        Key("BugNormal", Int(m_.BugNormal()));
        Key("BugImage", Image(m_.BugImage()));
    }
}

void GaugeFileWriter::Captions()
{
    const int16_t count = m_.Captions();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Caption%1").arg(i));
        m_.SetCaptionID(i);
        const QString caption = m_.Caption();
        Key("CaptionID", Int(i));
        Key("CaptionOn", Bool(m_.CaptionOn()));
        Key("CaptionLength", Long(static_cast<int32_t>(caption.size())));
        Key("Caption", Text(caption));
        Key("CaptionColor", Long(m_.CaptionColor()));
        Key("CaptionBackColor", Long(m_.CaptionBackColor()));
        Key("CaptionAlign", Text(m_.CaptionAlign()));
        Key("CaptionXRight", Text(m_.CaptionXRight()));
        Key("CaptionFontID", Int(m_.CaptionFontID()));
        Key("CaptionX", Double(m_.CaptionX()));
        Key("CaptionY", Double(m_.CaptionY()));
    }
}

void GaugeFileWriter::Fonts()
{
    const int16_t count = m_.Fonts();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Font%1").arg(i));
        m_.SetFontID(i);
        Key("FontID", Int(i));
        Key("Font", Text(m_.Font()));
        Key("FontBold", BoolInt(m_.FontBold()));
        Key("FontItalic", BoolInt(m_.FontItalic()));
        Key("Fontname", Text(m_.Fontname()));
        Key("FontSize", Single(m_.FontSize()));
        Key("FontStrikeOut", Bool(m_.FontStrikethru()));
        Key("FontUnderline", Bool(m_.FontUnderline()));
        Key("FontResolution", Int(m_.FontResolution()));
    }
}

void GaugeFileWriter::Frame()
{
    Section(QStringLiteral("Frame"));
    Key("FrameBottom", Double(m_.FrameBottom()));
    Key("FrameColor", Long(m_.FrameColor()));
    Key("FrameLeft", Double(m_.FrameLeft()));
    Key("FramePicture", Image(m_.FramePicture()));
    Key("FramePicScale", Double(m_.FramePicScale()));
    Key("Frameright", Double(m_.Frameright()));
    Key("FrameShape", Text(m_.FrameShape()));
    Key("FrameStyle", Int(m_.FrameStyle()));
    Key("FrameTop", Double(m_.FrameTop()));
}

void GaugeFileWriter::Hubs()
{
    const int16_t count = m_.Hubs();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Hub%1").arg(i));
        m_.SetHubID(i);
        Key("HubID", Int(i));
        Key("HubOn", Bool(m_.HubOn()));
        Key("HubColor", Long(m_.HubColor()));
        Key("HubRadius", Double(m_.HubRadius()));
        Key("HubScaleID", Int(m_.HubScaleID()));
        Key("HubImage", Image(m_.HubImage()));
    }
}

void GaugeFileWriter::Icons()
{
    const int16_t count = m_.Icons();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Icon%1").arg(i));
        m_.SetIconID(i);
        Key("IconID", Int(i));
        Key("IconOn", Bool(m_.IconOn()));
        Key("IconOpacity", Long(m_.IconOpacity()));
        Key("IconColor", Long(m_.IconColor()));
        Key("IconHeight", Double(m_.IconHeight()));
        Key("IconWidth", Double(m_.IconWidth()));
        Key("IconX", Double(m_.IconX()));
        Key("IconY", Double(m_.IconY()));
        Key("IconImage", Image(m_.IconImage()));
    }
}

void GaugeFileWriter::Needles()
{
    const int16_t count = m_.Needles();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Needle%1").arg(i));
        m_.SetNeedleID(i);
        Key("NeedleID", Int(i));
        Key("NeedleOn", Bool(m_.NeedleOn()));
        Key("NeedleColor", Long(m_.NeedleColor()));
        Key("NeedleDigital", Bool(m_.NeedleDigital()));
        Key("NeedleDigitalColor", Long(m_.NeedleDigitalColor()));
        Key("NeedleDigitalBackColor", Long(m_.NeedleDigitalBackColor()));
        Key("NeedleDigitalDecimals", Int(m_.NeedleDigitalDecimals()));
        Key("NeedleDigitalFontID", Int(m_.NeedleDigitalFontID()));
        Key("NeedleDigitalX", Double(m_.NeedleDigitalX()));
        Key("NeedleDigitalY", Double(m_.NeedleDigitalY()));
        Key("NeedleLength", Double(m_.NeedleLength()));
        Key("NeedleScaleID", Int(m_.NeedleScaleID()));
        Key("NeedleShape", Text(m_.NeedleShape()));
        Key("NeedleStyle", Int(m_.NeedleStyle()));
        Key("NeedleValue", Degrees(m_.NeedleValue()));
        Key("NeedleScalar", Double(m_.NeedleScalar()));
        Key("NeedleParameter", Text(m_.NeedleParameter()));
        Key("NeedleWidth", Double(m_.NeedleWidth()));
        Key("NeedleBase", Double(m_.NeedleBase()));
        Key("NeedleNormal", Int(m_.NeedleNormal()));
        Key("NeedleImage", Image(m_.NeedleImage()));
        Key("NeedleStopvalue", Double(m_.NeedleStopValue()));
        // The response curve is kept for every needle, so switching the
        // needle's own curve off in a saved gauge is saved too.
        Key("NeedleHasSens", Bool(m_.NeedleHasSens()));
        Key("NeedleM1", Single(m_.NeedleM1()));
        Key("NeedleX2", Single(m_.NeedleX2()));
        Key("NeedleM2", Single(m_.NeedleM2()));
        Key("NeedleX3", Single(m_.NeedleX3()));
        Key("NeedleM3", Single(m_.NeedleM3()));
        Key("NeedleX4", Single(m_.NeedleX4()));
        Key("NeedleM4", Single(m_.NeedleM4()));
        Key("NeedleSmoothing", Bool(m_.NeedleSmoothing()));
    }
}

void GaugeFileWriter::Outline()
{
    Section(QStringLiteral("Outline"));
    Key("Outline", Text(QStringLiteral("0")));
    Key("OutlineAlign", Text(QStringLiteral("0")));
    Key("OutlineColor", Text(QStringLiteral("0")));
    Key("OutlineTitle", Text(QString()));
    Key("OutlineWidth", Text(QStringLiteral("0")));
}

void GaugeFileWriter::Scales()
{
    const int16_t count = m_.Scales();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Scale%1").arg(i));
        m_.SetScaleID(i);
        Key("ScaleID", Int(i));
        Key("ScaleON", Bool(m_.ScaleON()));
        Key("ScaleDirection", Int(m_.ScaleDirection()));
        Key("ScaleMaxValue", Double(m_.ScaleMaxValue()));
        Key("ScaleMinValue", Double(m_.ScaleMinValue()));
        Key("ScaleOriginX", Single(m_.LaidOriginX()));
        Key("ScaleOriginY", Single(m_.LaidOriginY()));
        Key("ScaleStartAngle", Double(m_.ScaleStartAngle()));
        Key("ScaleStopAngle", Double(m_.ScaleStopAngle()));
        Key("ScaleRelSize", Single(m_.ScaleRelSize()));
        Key("ScaleDrawOrder", Int(m_.ScaleDrawOrder()));
        Key("ScaleClipMin", Single(m_.ScaleClipMinRaw()));
        Key("ScaleClipMax", Single(m_.ScaleClipMax()));
        Key("ScaleClipAnnular", Bool(m_.ScaleClipAnnular()));
        Key("ScaleClipTic", Bool(m_.ScaleClipTic()));
        Key("ScaleClipNeedle", Bool(m_.ScaleClipNeedle()));
    }
}

void GaugeFileWriter::Tics()
{
    const int16_t count = m_.tics();
    for (int16_t i = 0; i < count; ++i) {
        Section(QStringLiteral("Tic%1").arg(i));
        m_.SetTicID(i);
        Key("TicID", Int(i));
        Key("TicON", Bool(m_.TicON()));
        Key("TicOpacity", Int(m_.TicOpacity()));
        Key("TicColor", Long(m_.TicColor()));
        Key("TicDelta", Double(m_.TicDelta()));
        Key("TicFloatOffset", Double(m_.TicFloatOffset()));
        Key("TicFontID", Int(m_.TicFontID()));
        Key("TicInnerRadius", Double(m_.TicInnerRadius()));
        Key("TicLabel", Bool(m_.TicLabel()));
        Key("TicLabelRadius", Double(m_.TicLabelRadius()));
        Key("TicLabelRotated", Bool(m_.TicLabelRotated()));
        Key("TicLabelXtraRotated", Bool(m_.TicLabelXtraRotated()));
        Key("TicOuterRadius", Double(m_.TicOuterRadius()));
        Key("TicScaleID", Int(m_.TicScaleID()));
        Key("TicStartValue", Degrees(m_.TicStartValue()));
        Key("TicStopValue", Degrees(m_.TicStopValue()));
        Key("TicStyle", Int(m_.TicStyle()));
        Key("TicWidth", Double(m_.TicWidth()));
        Key("TicNormal", Int(m_.TicNormal()));
        Key("TicFactor", Single(m_.TicFactor()));
        Key("TicOffset", Single(m_.TicOffset()));
        Key("TicLabelOffset", Single(m_.TicLabelOffset()));
        Key("TicLabelColor", Long(m_.TicLabelColor()));
        Key("TicLabelBackColor", Long(m_.TicLabelBackColor()));
        Key("TicLabelInvert", Bool(m_.TicLabelInvert()));
        Key("TicDecimals", Int(m_.TicDecimals()));
        const int16_t labels = m_.TicLabels();
        Key("TicLabels", Int(labels));
        for (int16_t j = 0; j < labels; ++j) {
            const QByteArray key = "LabelValue" + QByteArray::number(j);
            Key(key.constData(), Text(m_.LabelValue(Variant::FromInteger(j))));
        }
    }
}

void GaugeFileWriter::Private()
{
    Section(QStringLiteral("Private"));
    Key("RmiMode", Bool(m_.AdfInRmiMode()));
}
