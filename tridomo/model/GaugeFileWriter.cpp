#include "tridomo/model/GaugeFileWriter.h"

#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <utility>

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

using M = TridomoModel;

// A key's value: the getter's value in the key's form (the element's
// selector already set).
template <auto form, auto get>
Variant From(const TridomoModel& m)
{
    return form((m.*get)());
}

bool HasMap(const TridomoModel& m) { return m.HasNavMap(); }

// A text's number of characters.
Variant Length(const QString& text) { return Long(static_cast<int32_t>(text.size())); }

// The bug's getter answers in degrees of its scale; the file keeps the
// element's own angle, as for needles and tic rings.
Variant BugAngle(const TridomoModel& m) { return Degrees(m.BugElements().Get(m.BugID()).BugRadians()); }

Variant Zero(const TridomoModel&) { return Text(QStringLiteral("0")); }
Variant Nothing(const TridomoModel&) { return Text(QString()); }

// A tic ring's labels, after its count.
QList<std::pair<QByteArray, Variant>> TicLabelValues(const TridomoModel& m)
{
    QList<std::pair<QByteArray, Variant>> keys;
    const int16_t labels = m.TicLabels();
    for (int16_t j = 0; j < labels; ++j)
        keys.append({"LabelValue" + QByteArray::number(j), Text(m.LabelValue(Variant::FromInteger(j)))});
    return keys;
}

// Every key in the file's order, by section (the kind's word for element
// sections, which begin with their own index); a key with a condition is
// written only when it answers true.
struct KeyRow {
    const char* section;
    const char* key;
    Variant (*value)(const TridomoModel&);
    bool (*when)(const TridomoModel&) = nullptr;
};

constexpr KeyRow kKeys[] = {
    {"Meta", "Family", From<Text, &M::Family>},
    {"Meta", "CodeBase", From<Text, &M::CodeBase>},
    {"Meta", "GaugeName", From<Text, &M::GaugeName>},
    {"Meta", "Mode", From<Text, &M::Mode>},
    {"Meta", "DispType", From<Text, &M::DispType>},
    {"Meta", "Annulars", From<Int, &M::Annulars>},
    {"Meta", "Bugs", From<Int, &M::Bugs>},
    {"Meta", "Captions", From<Int, &M::Captions>},
    {"Meta", "Fonts", From<Int, &M::Fonts>},
    {"Meta", "Hubs", From<Int, &M::Hubs>},
    {"Meta", "Icons", From<Int, &M::Icons>},
    {"Meta", "Needles", From<Int, &M::Needles>},
    {"Meta", "Scales", From<Int, &M::Scales>},
    {"Meta", "tics", From<Int, &M::tics>},
    {"Meta", "GaugeFieldOfView", From<Single, &M::GaugeFieldOfView>},
    {"Meta", "InflateLinScale", From<Single, &M::InflateLinScale>},
    {"Meta", "CaptionDrawOrder", From<Int, &M::CaptionDrawOrder>},
    {"Meta", "IconDrawOrder", From<Int, &M::IconDrawOrder>},
    {"Meta", "MaskDrawOrder", From<Int, &M::MaskDrawOrder>},
    {"Meta", "HasMap", From<Bool, &M::HasNavMap>},
    {"Meta", "NavLabelOffsetX", From<Single, &M::NavLabelOffsetX>, HasMap},
    {"Meta", "NavLabelOffsetY", From<Single, &M::NavLabelOffsetY>, HasMap},
    {"Meta", "QuadSize", From<Single, &M::QuadSize>},
    {"Meta", "RelativeResolution", From<Single, &M::RelativeResolution>},
    {"Meta", "CameraPositionX", From<Single, &M::CameraPositionX>},
    {"Meta", "CameraPositionY", From<Single, &M::CameraPositionY>},
    {"Meta", "BlackGaugeEnabled", From<Int, &M::BlackGaugeEnabled>},
    {"Panel", "Top", From<Int, &M::ControlTop>},
    {"Panel", "Left", From<Int, &M::ControlLeft>},
    {"Panel", "Height", From<Int, &M::ControlHeight>},
    {"Panel", "Width", From<Int, &M::ControlWidth>},
    {"Panel", "DirectionX", From<Int, &M::DirectionX>},
    {"Annular", "AnnularOn", From<Bool, &M::AnnularOn>},
    {"Annular", "AnnularColor", From<Long, &M::AnnularColor>},
    {"Annular", "AnnularFloatOffset", From<Double, &M::AnnularFloatOffset>},
    {"Annular", "AnnularInnerRadius", From<Double, &M::AnnularInnerRadius>},
    {"Annular", "AnnularOuterRadius", From<Double, &M::AnnularOuterRadius>},
    {"Annular", "AnnularScaleID", From<Int, &M::AnnularScaleID>},
    {"Annular", "AnnularStartValue", From<Double, &M::AnnularStartValue>},
    {"Annular", "AnnularStopValue", From<Double, &M::AnnularStopValue>},
    {"Annular", "AnnularNormal", From<Int, &M::AnnularNormal>},
    {"Annular", "AnnularOffset", From<Single, &M::AnnularOffset>},
    {"Back", "BackColor", From<Long, &M::BackColor>},
    {"Back", "BackPicture", From<Image, &M::BackPicture>},
    {"Back", "BackPicScale", From<Double, &M::BackPicScale>},
    {"Back", "MaskColor", From<Long, &M::MaskColor>},
    {"Back", "MaskPicture", From<Image, &M::MaskPicture>},
    {"Back", "MaskPicScale", From<Double, &M::MaskPicScale>},
    {"Back", "BorderWidth", From<Double, &M::BorderWidth>},
    {"Back", "BevelInner", From<Double, &M::BevelInner>},
    {"Back", "BevelOuter", From<Double, &M::BevelOuter>},
    {"Back", "BevelWidth", From<Double, &M::BevelWidth>},
    {"Bug", "BugOn", From<Bool, &M::BugOn>},
    {"Bug", "BugColor", From<Long, &M::BugColor>},
    {"Bug", "BugLength", From<Double, &M::BugLength>},
    {"Bug", "BugScaleID", From<Int, &M::BugScaleID>},
    {"Bug", "BugTicID", From<Int, &M::BugTicID>},
    {"Bug", "BugValue", BugAngle},
    {"Bug", "BugWidth", From<Double, &M::BugWidth>},
    {"Bug", "BugBase", From<Double, &M::BugBase>},
    {"Bug", "BugNormal", From<Int, &M::BugNormal>},
    {"Bug", "BugImage", From<Image, &M::BugImage>},
    {"Caption", "CaptionOn", From<Bool, &M::CaptionOn>},
    {"Caption", "CaptionLength", From<Length, &M::Caption>},
    {"Caption", "Caption", From<Text, &M::Caption>},
    {"Caption", "CaptionColor", From<Long, &M::CaptionColor>},
    {"Caption", "CaptionBackColor", From<Long, &M::CaptionBackColor>},
    {"Caption", "CaptionAlign", From<Text, &M::CaptionAlign>},
    {"Caption", "CaptionXRight", From<Text, &M::CaptionXRight>},
    {"Caption", "CaptionFontID", From<Int, &M::CaptionFontID>},
    {"Caption", "CaptionX", From<Double, &M::CaptionX>},
    {"Caption", "CaptionY", From<Double, &M::CaptionY>},
    {"Font", "Font", From<Text, &M::Font>},
    {"Font", "FontBold", From<BoolInt, &M::FontBold>},
    {"Font", "FontItalic", From<BoolInt, &M::FontItalic>},
    {"Font", "Fontname", From<Text, &M::Fontname>},
    {"Font", "FontSize", From<Single, &M::FontSize>},
    {"Font", "FontStrikeOut", From<Bool, &M::FontStrikethru>},
    {"Font", "FontUnderline", From<Bool, &M::FontUnderline>},
    {"Font", "FontResolution", From<Int, &M::FontResolution>},
    {"Frame", "FrameBottom", From<Double, &M::FrameBottom>},
    {"Frame", "FrameColor", From<Long, &M::FrameColor>},
    {"Frame", "FrameLeft", From<Double, &M::FrameLeft>},
    {"Frame", "FramePicture", From<Image, &M::FramePicture>},
    {"Frame", "FramePicScale", From<Double, &M::FramePicScale>},
    {"Frame", "Frameright", From<Double, &M::Frameright>},
    {"Frame", "FrameShape", From<Text, &M::FrameShape>},
    {"Frame", "FrameStyle", From<Int, &M::FrameStyle>},
    {"Frame", "FrameTop", From<Double, &M::FrameTop>},
    {"Hub", "HubOn", From<Bool, &M::HubOn>},
    {"Hub", "HubColor", From<Long, &M::HubColor>},
    {"Hub", "HubRadius", From<Double, &M::HubRadius>},
    {"Hub", "HubScaleID", From<Int, &M::HubScaleID>},
    {"Hub", "HubImage", From<Image, &M::HubImage>},
    {"Icon", "IconOn", From<Bool, &M::IconOn>},
    {"Icon", "IconOpacity", From<Long, &M::IconOpacity>},
    {"Icon", "IconColor", From<Long, &M::IconColor>},
    {"Icon", "IconHeight", From<Double, &M::IconHeight>},
    {"Icon", "IconWidth", From<Double, &M::IconWidth>},
    {"Icon", "IconX", From<Double, &M::IconX>},
    {"Icon", "IconY", From<Double, &M::IconY>},
    {"Icon", "IconImage", From<Image, &M::IconImage>},
    {"Needle", "NeedleOn", From<Bool, &M::NeedleOn>},
    {"Needle", "NeedleColor", From<Long, &M::NeedleColor>},
    {"Needle", "NeedleDigital", From<Bool, &M::NeedleDigital>},
    {"Needle", "NeedleDigitalColor", From<Long, &M::NeedleDigitalColor>},
    {"Needle", "NeedleDigitalBackColor", From<Long, &M::NeedleDigitalBackColor>},
    {"Needle", "NeedleDigitalDecimals", From<Int, &M::NeedleDigitalDecimals>},
    {"Needle", "NeedleDigitalFontID", From<Int, &M::NeedleDigitalFontID>},
    {"Needle", "NeedleDigitalX", From<Double, &M::NeedleDigitalX>},
    {"Needle", "NeedleDigitalY", From<Double, &M::NeedleDigitalY>},
    {"Needle", "NeedleLength", From<Double, &M::NeedleLength>},
    {"Needle", "NeedleScaleID", From<Int, &M::NeedleScaleID>},
    {"Needle", "NeedleShape", From<Text, &M::NeedleShape>},
    {"Needle", "NeedleStyle", From<Int, &M::NeedleStyle>},
    {"Needle", "NeedleValue", From<Degrees, &M::NeedleValue>},
    {"Needle", "NeedleScalar", From<Double, &M::NeedleScalar>},
    {"Needle", "NeedleParameter", From<Text, &M::NeedleParameter>},
    {"Needle", "NeedleWidth", From<Double, &M::NeedleWidth>},
    {"Needle", "NeedleBase", From<Double, &M::NeedleBase>},
    {"Needle", "NeedleNormal", From<Int, &M::NeedleNormal>},
    {"Needle", "NeedleImage", From<Image, &M::NeedleImage>},
    {"Needle", "NeedleStopvalue", From<Double, &M::NeedleStopValue>},
    // The response curve is kept for every needle, so switching the
    // needle's own curve off in a saved gauge is saved too.
    {"Needle", "NeedleHasSens", From<Bool, &M::NeedleHasSens>},
    {"Needle", "NeedleM1", From<Single, &M::NeedleM1>},
    {"Needle", "NeedleX2", From<Single, &M::NeedleX2>},
    {"Needle", "NeedleM2", From<Single, &M::NeedleM2>},
    {"Needle", "NeedleX3", From<Single, &M::NeedleX3>},
    {"Needle", "NeedleM3", From<Single, &M::NeedleM3>},
    {"Needle", "NeedleX4", From<Single, &M::NeedleX4>},
    {"Needle", "NeedleM4", From<Single, &M::NeedleM4>},
    {"Needle", "NeedleSmoothing", From<Bool, &M::NeedleSmoothing>},
    {"Outline", "Outline", Zero},
    {"Outline", "OutlineAlign", Zero},
    {"Outline", "OutlineColor", Zero},
    {"Outline", "OutlineTitle", Nothing},
    {"Outline", "OutlineWidth", Zero},
    {"Scale", "ScaleON", From<Bool, &M::ScaleON>},
    {"Scale", "ScaleDirection", From<Int, &M::ScaleDirection>},
    {"Scale", "ScaleMaxValue", From<Double, &M::ScaleMaxValue>},
    {"Scale", "ScaleMinValue", From<Double, &M::ScaleMinValue>},
    {"Scale", "ScaleOriginX", From<Single, &M::LaidOriginX>},
    {"Scale", "ScaleOriginY", From<Single, &M::LaidOriginY>},
    {"Scale", "ScaleStartAngle", From<Double, &M::ScaleStartAngle>},
    {"Scale", "ScaleStopAngle", From<Double, &M::ScaleStopAngle>},
    {"Scale", "ScaleRelSize", From<Single, &M::ScaleRelSize>},
    {"Scale", "ScaleDrawOrder", From<Int, &M::ScaleDrawOrder>},
    {"Scale", "ScaleClipMin", From<Single, &M::ScaleClipMinRaw>},
    {"Scale", "ScaleClipMax", From<Single, &M::ScaleClipMax>},
    {"Scale", "ScaleClipAnnular", From<Bool, &M::ScaleClipAnnular>},
    {"Scale", "ScaleClipTic", From<Bool, &M::ScaleClipTic>},
    {"Scale", "ScaleClipNeedle", From<Bool, &M::ScaleClipNeedle>},
    {"Tic", "TicON", From<Bool, &M::TicON>},
    {"Tic", "TicOpacity", From<Int, &M::TicOpacity>},
    {"Tic", "TicColor", From<Long, &M::TicColor>},
    {"Tic", "TicDelta", From<Double, &M::TicDelta>},
    {"Tic", "TicFloatOffset", From<Double, &M::TicFloatOffset>},
    {"Tic", "TicFontID", From<Int, &M::TicFontID>},
    {"Tic", "TicInnerRadius", From<Double, &M::TicInnerRadius>},
    {"Tic", "TicLabel", From<Bool, &M::TicLabel>},
    {"Tic", "TicLabelRadius", From<Double, &M::TicLabelRadius>},
    {"Tic", "TicLabelRotated", From<Bool, &M::TicLabelRotated>},
    {"Tic", "TicLabelXtraRotated", From<Bool, &M::TicLabelXtraRotated>},
    {"Tic", "TicOuterRadius", From<Double, &M::TicOuterRadius>},
    {"Tic", "TicScaleID", From<Int, &M::TicScaleID>},
    {"Tic", "TicStartValue", From<Degrees, &M::TicStartValue>},
    {"Tic", "TicStopValue", From<Degrees, &M::TicStopValue>},
    {"Tic", "TicStyle", From<Int, &M::TicStyle>},
    {"Tic", "TicWidth", From<Double, &M::TicWidth>},
    {"Tic", "TicNormal", From<Int, &M::TicNormal>},
    {"Tic", "TicFactor", From<Single, &M::TicFactor>},
    {"Tic", "TicOffset", From<Single, &M::TicOffset>},
    {"Tic", "TicLabelOffset", From<Single, &M::TicLabelOffset>},
    {"Tic", "TicLabelColor", From<Long, &M::TicLabelColor>},
    {"Tic", "TicLabelBackColor", From<Long, &M::TicLabelBackColor>},
    {"Tic", "TicLabelInvert", From<Bool, &M::TicLabelInvert>},
    {"Tic", "TicDecimals", From<Int, &M::TicDecimals>},
    {"Tic", "TicLabels", From<Int, &M::TicLabels>},
    {"Private", "RmiMode", From<Bool, &M::AdfInRmiMode>},
};

}  // namespace

struct GaugeFileWriter::SectionKeys {
    const char* name;   // the section, or the element kind's word before each index
    const char* group;  // the group that writes it; none: only the whole file
    // Element sections: how many there are and the kind's selector.
    int16_t (TridomoModel::*count)() const = nullptr;
    void (TridomoModel::*select)(int16_t) = nullptr;
    // Keys after the section's rows, named by the element's values.
    QList<std::pair<QByteArray, Variant>> (*more)(const TridomoModel&) = nullptr;
};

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
    return Finish();
}

void GaugeFileWriter::RunWhole()
{
    for (const SectionKeys& keys : Sections())
        Write(keys);
}

bool GaugeFileWriter::WriteGroup(const QString& group)
{
    if (!Run(group, true)) {
        ResetSelectors();
        return true;
    }
    return Finish();
}

bool GaugeFileWriter::Finish()
{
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
    const std::vector<SectionKeys>& sections = Sections();
    const auto inGroup = [&group](const SectionKeys& keys) { return keys.group && group == QLatin1String(keys.group); };
    const auto found = std::find_if(sections.begin(), sections.end(), inGroup);
    if (found == sections.end())
        return false;
    if (open) {
        if (!ini_.Open(path_, clsReadWrite::BatchStart::ExistingFile)) {
            refused_ = true;
            why_ = kUnreadable;
            return true;
        }
        TakeBaseline(found->group);
    }
    for (const SectionKeys& keys : sections)
        if (inGroup(keys))
            Write(keys);
    return true;
}

void GaugeFileWriter::Write(const SectionKeys& keys)
{
    const auto writeRows = [&] {
        for (const KeyRow& row : kKeys)
            if (qstrcmp(row.section, keys.name) == 0 && (!row.when || row.when(m_)))
                Key(row.key, row.value(m_));
        if (keys.more)
            for (const auto& [key, value] : keys.more(m_))
                Key(key.constData(), value);
    };
    if (!keys.count) {
        Section(QLatin1String(keys.name));
        writeRows();
        return;
    }
    // An element section begins with its own index.
    const QByteArray indexKey = QByteArray(keys.name) + "ID";
    const int16_t count = (m_.*keys.count)();
    for (int16_t i = 0; i < count; ++i) {
        Section(QLatin1String(keys.name) + QString::number(i));
        (m_.*keys.select)(i);
        Key(indexKey.constData(), Int(i));
        writeRows();
    }
}

const std::vector<GaugeFileWriter::SectionKeys>& GaugeFileWriter::Sections()
{
    static const std::vector<SectionKeys> sections = {
        {"Meta", "Meta"},
        {"Panel", "Panel"},
        {"Annular", "Annulars", &M::Annulars, &M::SetAnnularID},
        {"Back", "Back"},
        {"Bug", "Bugs", &M::Bugs, &M::SetBugID},
        {"Caption", "Captions", &M::Captions, &M::SetCaptionID},
        {"Font", "Fonts", &M::Fonts, &M::SetFontID},
        {"Frame", "Frame"},
        {"Hub", "Hubs", &M::Hubs, &M::SetHubID},
        {"Icon", "Icons", &M::Icons, &M::SetIconID},
        {"Needle", "Needles", &M::Needles, &M::SetNeedleID},
        // The outline belongs to the needles' group.
        {"Outline", "Needles"},
        {"Scale", "Scales", &M::Scales, &M::SetScaleID},
        {"Tic", "Tics", &M::tics, &M::SetTicID, TicLabelValues},
        {"Private", nullptr},
    };
    return sections;
}
