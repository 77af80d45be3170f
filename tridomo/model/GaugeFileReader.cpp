#include "tridomo/model/GaugeFileReader.h"

#include <cmath>
#include <type_traits>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modMainHelpers.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/model/GaugeNames.h"
#include "tridomo/model/TextTextureBudget.h"
#include "tridomo/model/TicCounts.h"
#include "tridomo/model/TridomoModel.h"
#include "tridomo/model/modPublic.h"

namespace {

double Number(const QString& text)
{
    double value = 0;
    // Writers never begin a number with "." but a hand-edited file may.
    const bool point = text.startsWith(QLatin1Char('.'));
    if (!clsReadWrite::IsNumber(point ? QLatin1Char('0') + text : text, &value))
        throw RuntimeError(ErrTypeMismatch);
    return value;
}

template <typename T>
T Convert(const QString& text)
{
    if constexpr (std::is_same_v<T, QString>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return Number(text) != 0;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return CInt(Number(text));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return CLng(Number(text));
    } else if constexpr (std::is_same_v<T, float>) {
        return CSng(Number(text));
    } else {
        static_assert(std::is_same_v<T, double>);
        return Number(text);
    }
}

}  // namespace

GaugeFileReader::GaugeFileReader(TridomoModel& model, const QString& fileName, const QString& path)
    : m_(model), fileName_(fileName), path_(path)
{
}

QString GaugeFileReader::Raw(const char* key) const { return ini_.ReadText(section_, QLatin1String(key), path_); }

void GaugeFileReader::Fail(int number, const char* key) const
{
    throw RuntimeError(
        number, QStringLiteral("%1 in [%2] %3").arg(RuntimeErrorDescription(number), section_, QLatin1String(key)));
}

void GaugeFileReader::Fail(int number, const QString& detail) const
{
    throw RuntimeError(number, RuntimeErrorDescription(number) + QStringLiteral(": ") + detail);
}

template <typename F>
void GaugeFileReader::Apply(const char* key, F&& step)
{
    try {
        step();
    } catch (const RuntimeError& e) {
        Fail(e.Number(), key);
    }
}

template <typename T>
void GaugeFileReader::Required(const char* key, void (TridomoModel::*set)(T))
{
    const QString text = Raw(key);
    if (text.isEmpty())
        Fail(ErrTypeMismatch, key);
    Apply(key, [&] { (m_.*set)(Convert<std::decay_t<T>>(text)); });
}

template <typename T>
void GaugeFileReader::IfPresent(const char* key, void (TridomoModel::*set)(T))
{
    const QString text = Raw(key);
    if (text.isEmpty())
        return;
    Apply(key, [&] { (m_.*set)(Convert<std::decay_t<T>>(text)); });
}

void GaugeFileReader::Text(const char* key, void (TridomoModel::*set)(const QString&))
{
    const QString text = Raw(key);
    Apply(key, [&] { (m_.*set)(text); });
}

QString GaugeFileReader::ImagePath(const char* key)
{
    QString name = Raw(key);
    // Image names come from the file: a name that would leave the gauge's
    // image folder is dropped, as if the key were empty.
    if (!name.isEmpty() && !GaugeNames::IsPlainName(name)) {
        m_.readWarnings_ << QStringLiteral("[%1] %2: \"%3\" is not a plain file name; no image used")
                                .arg(section_, QLatin1String(key), name);
        name.clear();
    }
    return m_.BitmapPath() + QLatin1Char('\\') + name;
}

void GaugeFileReader::Image(const char* key, void (TridomoModel::*set)(const QString&))
{
    const QString path = ImagePath(key);
    Apply(key, [&] { (m_.*set)(path); });
}

void GaugeFileReader::ElementImage(const char* key, void (TridomoModel::*set)(const QString&),
                                   void (TridomoModel::*flag)(bool), const QString& (TridomoModel::*get)() const)
{
    const QString path = ImagePath(key);
    Apply(key, [&] {
        (m_.*set)(path);
        (m_.*flag)(GaugeNames::IsImageFile((m_.*get)()));
    });
}

void GaugeFileReader::CheckSectionsExist(const char* kind, int count) const
{
    // Every element section holds required keys, so a count beyond the
    // sections present cannot be read; refusing it here keeps a garbled count
    // from sizing the element arrays first.
    for (int i = 0; i < count; ++i) {
        const QString name = QLatin1String(kind) + QString::number(i);
        if (!ini_.HasSection(name, path_))
            Fail(ErrTypeMismatch, QStringLiteral("section [%1] is missing").arg(name));
    }
}

void GaugeFileReader::Read()
{
    const QString local = ProgramPaths::ToLocalPath(path_);
    if (!modMain::FileExists(local)) {
        // The path as it is found on this machine, with one kind of separator.
        const QString message = QStringLiteral("Gauge File %1 does not exist").arg(local.isEmpty() ? path_ : local);
        MsgBox(message);
        throw RuntimeError(ErrFileNotFound, message);
    }
    if (!ini_.Open(path_, clsReadWrite::BatchStart::ExistingFile))
        throw RuntimeError(ErrPathFileAccess, QStringLiteral("Gauge File %1 cannot be read").arg(path_));

    ReadMeta();
    ReadAnnulars();
    ReadBack();
    // The camera stands back so that the field of view shows what 45 degrees
    // shows at the standard distance.
    const float quarter = static_cast<float>(3.14159265358979 / 4);
    const float view = static_cast<float>(static_cast<double>(m_.GaugeFieldOfView()) * modPublic::kDegreeFactor);
    const double sine = std::sin(static_cast<double>(view));
    Section(QStringLiteral("Meta"));
    if (sine == 0)
        Fail(ErrDivisionByZero, "GaugeFieldOfView");
    Apply("GaugeFieldOfView", [&] { m_.cameraDistanceFactor_ = CSng(std::sin(static_cast<double>(quarter)) / sine); });
    ReadBugs();
    ReadCaptions();
    ReadFonts();
    ReadFrame();
    ReadHubsAndIcons();
    ReadNeedles();
    ReadOutline();
    ReadScales();
    ReadTics();
    Section(QStringLiteral("Private"));
    IfPresent("RmiMode", &TridomoModel::SetAdfInRmiMode);
    CheckTextTextures();

    m_.annularID_ = m_.captionID_ = m_.hubID_ = m_.needleID_ = m_.ticID_ = m_.bugID_ = m_.iconID_ = 0;
    ini_.Close();
}

void GaugeFileReader::ReadMeta()
{
    Section(QStringLiteral("Meta"));
    Text("Family", &TridomoModel::SetFamily);
    const QString aircraftType = Raw("AircraftType");
    if (!aircraftType.isEmpty()) {
        // Files of the older layout name the family twice; the code base is
        // the family, and the file is brought to the new layout afterwards.
        migrate_ = true;
        m_.SetCodeBase(m_.Family());
    } else {
        Text("CodeBase", &TridomoModel::SetCodeBase);
    }
    Text("GaugeName", &TridomoModel::SetGaugeName);
    Text("Mode", &TridomoModel::SetMode);
    Text("DispType", &TridomoModel::SetDispType);

    struct CountKey {
        const char* key;
        const char* kind;
    };
    const CountKey counts[] = {{"Annulars", "Annular"}, {"Bugs", "Bug"},     {"Captions", "Caption"},
                               {"Fonts", "Font"},       {"Hubs", "Hub"},     {"Icons", "Icon"},
                               {"Needles", "Needle"},   {"Scales", "Scale"}, {"tics", "Tic"}};
    for (const CountKey& c : counts) {
        const QString text = Raw(c.key);
        if (text.isEmpty())
            Fail(ErrTypeMismatch, c.key);
        int16_t n = 0;
        Apply(c.key, [&] { n = Convert<int16_t>(text); });
        CheckSectionsExist(c.kind, n);
    }
    Required("Annulars", &TridomoModel::SetAnnulars);
    Required("Bugs", &TridomoModel::SetBugs);
    Required("Captions", &TridomoModel::SetCaptions);
    Required("Fonts", &TridomoModel::SetFonts);
    Required("Hubs", &TridomoModel::SetHubs);
    Required("Icons", &TridomoModel::SetIcons);
    Required("Needles", &TridomoModel::SetNeedles);
    Required("Scales", &TridomoModel::SetScales);
    Required("tics", &TridomoModel::Settics);

    Required("GaugeFieldOfView", &TridomoModel::SetGaugeFieldOfView);
    Required("InflateLinScale", &TridomoModel::SetInflateLinScale);
    Required("CaptionDrawOrder", &TridomoModel::SetCaptionDrawOrder);
    Required("IconDrawOrder", &TridomoModel::SetIconDrawOrder);
    IfPresent("MaskDrawOrder", &TridomoModel::SetMaskDrawOrder);
    Required("HasMap", &TridomoModel::SetHasNavMap);
    if (m_.HasNavMap()) {
        Required("NavLabelOffsetX", &TridomoModel::SetNavLabelOffsetX);
        Required("NavLabelOffsetY", &TridomoModel::SetNavLabelOffsetY);
    }
    IfPresent("QuadSize", &TridomoModel::SetQuadSize);
    IfPresent("RelativeResolution", &TridomoModel::SetRelativeResolution);

    // The texture set: the file name without one trailing digit, the mode and
    // the display type ("PFD1" in mode "A" as "LCD" uses "PFD_A_LCD").
    QString textureSet = fileName_;
    if (!textureSet.isEmpty() && textureSet.back().isDigit())
        textureSet.chop(1);
    textureSet += QLatin1Char('_') + m_.Mode() + QLatin1Char('_') + m_.DispType();

    IfPresent("CameraPositionX", &TridomoModel::SetCameraPositionX);
    IfPresent("CameraPositionY", &TridomoModel::SetCameraPositionY);
    IfPresent("BlackGaugeEnabled", &TridomoModel::SetBlackGaugeEnabled);

    // The host places the gauge from [Panel]; the model keeps those values
    // too, so that writing the gauge back keeps its place.
    Section(QStringLiteral("Panel"));
    IfPresent("Top", &TridomoModel::SetControlTop);
    IfPresent("Left", &TridomoModel::SetControlLeft);
    IfPresent("Height", &TridomoModel::SetControlHeight);
    IfPresent("Width", &TridomoModel::SetControlWidth);
    IfPresent("DirectionX", &TridomoModel::SetDirectionX);

    // The family and the texture set name folders below the image roots.
    Section(QStringLiteral("Meta"));
    if (!m_.Family().isEmpty() && !GaugeNames::IsPlainName(m_.Family()))
        Fail(ErrBadFileName, "Family");
    if (!GaugeNames::IsPlainName(textureSet))
        Fail(ErrBadFileName, "Mode");
    m_.CreateShapes(textureSet);
}

void GaugeFileReader::ReadAnnulars()
{
    for (int16_t i = 0; i < m_.Annulars(); ++i) {
        Section(QStringLiteral("Annular%1").arg(i));
        m_.SetAnnularID(i);
        Required("AnnularOn", &TridomoModel::SetAnnularOn);
        Required("AnnularColor", &TridomoModel::SetAnnularColor);
        Required("AnnularFloatOffset", &TridomoModel::SetAnnularFloatOffset);
        Required("AnnularInnerRadius", &TridomoModel::SetAnnularInnerRadius);
        Required("AnnularOuterRadius", &TridomoModel::SetAnnularOuterRadius);
        Required("AnnularScaleID", &TridomoModel::SetAnnularScaleID);
        Required("AnnularStartValue", &TridomoModel::SetAnnularStartValue);
        Required("AnnularStopValue", &TridomoModel::SetAnnularStopValue);
        Required("AnnularNormal", &TridomoModel::SetAnnularNormal);
        Required("AnnularOffset", &TridomoModel::SetAnnularOffset);
    }
}

void GaugeFileReader::ReadBack()
{
    Section(QStringLiteral("Back"));
    Required("BackColor", &TridomoModel::SetBackColor);
    Image("BackPicture", &TridomoModel::SetBackPicture);
    Required("BackPicScale", &TridomoModel::SetBackPicScale);
    if (Raw("MaskColor").isEmpty())
        m_.SetMaskColor(0);
    else
        Required("MaskColor", &TridomoModel::SetMaskColor);
    Image("MaskPicture", &TridomoModel::SetMaskPicture);
    Required("MaskPicScale", &TridomoModel::SetMaskPicScale);
    Required("BorderWidth", &TridomoModel::SetBorderWidth);
    Required("BevelInner", &TridomoModel::SetBevelInner);
    Required("BevelOuter", &TridomoModel::SetBevelOuter);
    Required("BevelWidth", &TridomoModel::SetBevelWidth);
    m_.SetHasBackImage(GaugeNames::IsImageFile(m_.BackPicture()));
    m_.SetHasMaskImage(GaugeNames::IsImageFile(m_.MaskPicture()));
}

void GaugeFileReader::ReadBugs()
{
    for (int16_t i = 0; i < m_.Bugs(); ++i) {
        Section(QStringLiteral("Bug%1").arg(i));
        m_.SetBugID(i);
        Required("BugOn", &TridomoModel::SetBugOn);
        Required("BugColor", &TridomoModel::SetBugColor);
        Required("BugLength", &TridomoModel::SetBugLength);
        Required("BugScaleID", &TridomoModel::SetBugScaleID);
        Required("BugTicID", &TridomoModel::SetBugTicID);
        // The scales still map 360 to 360: the file's number becomes the
        // bug's angle in degrees.
        Required("BugValue", &TridomoModel::SetBugValue);
        Required("BugWidth", &TridomoModel::SetBugWidth);
        Required("BugBase", &TridomoModel::SetBugBase);
        Required("BugNormal", &TridomoModel::SetBugNormal);
        ElementImage("BugImage", &TridomoModel::SetBugImage, &TridomoModel::SetHasBugImage, &TridomoModel::BugImage);
    }
}

void GaugeFileReader::ReadCaptions()
{
    for (int16_t i = 0; i < m_.Captions(); ++i) {
        Section(QStringLiteral("Caption%1").arg(i));
        m_.SetCaptionID(i);
        Required("CaptionOn", &TridomoModel::SetCaptionOn);
        const QString caption = Raw("Caption");
        Apply("Caption", [&] { m_.SetCaption(caption.isEmpty() ? QStringLiteral(" ") : caption); });
        Required("CaptionColor", &TridomoModel::SetCaptionColor);
        Required("CaptionBackColor", &TridomoModel::SetCaptionBackColor);
        bool center = false;
        const QString centerText = Raw("CaptionCenter");
        if (!centerText.isEmpty())
            Apply("CaptionCenter", [&] { center = Convert<bool>(centerText); });
        const QString align = Raw("CaptionAlign");
        m_.SetCaptionAlign(!align.isEmpty() ? align : center ? QStringLiteral("C") : QStringLiteral("L"));
        Text("CaptionXRight", &TridomoModel::SetCaptionXRight);
        Required("CaptionFontID", &TridomoModel::SetCaptionFontID);
        Required("CaptionX", &TridomoModel::SetCaptionX);
        Required("CaptionY", &TridomoModel::SetCaptionY);
    }
}

void GaugeFileReader::ReadFonts()
{
    for (int16_t i = 0; i < m_.Fonts(); ++i) {
        Section(QStringLiteral("Font%1").arg(i));
        m_.SetFontID(i);
        Text("Font", &TridomoModel::SetFont);
        Required("FontBold", &TridomoModel::SetFontBold);
        Required("FontItalic", &TridomoModel::SetFontItalic);
        Text("Fontname", &TridomoModel::SetFontname);
        Required("FontSize", &TridomoModel::SetFontSize);
        // Written with every font; read back so a saved gauge keeps them.
        IfPresent("FontStrikeOut", &TridomoModel::SetFontStrikethru);
        IfPresent("FontUnderline", &TridomoModel::SetFontUnderline);
        Required("FontResolution", &TridomoModel::SetFontResolution);
        if (m_.FontResolution() > TextTextureBudget::kMaxResolution)
            Fail(ErrInvalidPropertyValue, "FontResolution");
    }
}

void GaugeFileReader::ReadFrame()
{
    Section(QStringLiteral("Frame"));
    Required("FrameBottom", &TridomoModel::SetFrameBottom);
    Required("FrameColor", &TridomoModel::SetFrameColor);
    Required("FrameLeft", &TridomoModel::SetFrameLeft);
    Image("FramePicture", &TridomoModel::SetFramePicture);
    Required("FramePicScale", &TridomoModel::SetFramePicScale);
    Required("Frameright", &TridomoModel::SetFrameright);
    Text("FrameShape", &TridomoModel::SetFrameShape);
    Required("FrameStyle", &TridomoModel::SetFrameStyle);
    Required("FrameTop", &TridomoModel::SetFrameTop);
    m_.SetHasFrameImage(GaugeNames::IsImageFile(m_.FramePicture()));
}

void GaugeFileReader::ReadHubsAndIcons()
{
    for (int16_t i = 0; i < m_.Hubs(); ++i) {
        Section(QStringLiteral("Hub%1").arg(i));
        m_.SetHubID(i);
        Required("HubOn", &TridomoModel::SetHubOn);
        Required("HubColor", &TridomoModel::SetHubColor);
        Required("HubRadius", &TridomoModel::SetHubRadius);
        Required("HubScaleID", &TridomoModel::SetHubScaleID);
        ElementImage("HubImage", &TridomoModel::SetHubImage, &TridomoModel::SetHasHubImage, &TridomoModel::HubImage);
    }
    for (int16_t i = 0; i < m_.Icons(); ++i) {
        Section(QStringLiteral("Icon%1").arg(i));
        m_.SetIconID(i);
        Required("IconOn", &TridomoModel::SetIconOn);
        Required("IconOpacity", &TridomoModel::SetIconOpacity);
        Required("IconColor", &TridomoModel::SetIconColor);
        Required("IconHeight", &TridomoModel::SetIconHeight);
        Required("IconWidth", &TridomoModel::SetIconWidth);
        Required("IconX", &TridomoModel::SetIconX);
        Required("IconY", &TridomoModel::SetIconY);
        ElementImage("IconImage", &TridomoModel::SetIconImage, &TridomoModel::SetHasIconImage,
                     &TridomoModel::IconImage);
    }
}

void GaugeFileReader::ReadNeedles()
{
    for (int16_t i = 0; i < m_.Needles(); ++i) {
        const QString section = QStringLiteral("Needle%1").arg(i);
        Section(section);
        m_.SetNeedleID(i);
        Required("NeedleOn", &TridomoModel::SetNeedleOn);
        Required("NeedleColor", &TridomoModel::SetNeedleColor);
        Required("NeedleDigital", &TridomoModel::SetNeedleDigital);
        Required("NeedleDigitalColor", &TridomoModel::SetNeedleDigitalColor);
        Required("NeedleDigitalBackColor", &TridomoModel::SetNeedleDigitalBackColor);
        Required("NeedleDigitalDecimals", &TridomoModel::SetNeedleDigitalDecimals);
        Required("NeedleDigitalFontID", &TridomoModel::SetNeedleDigitalFontID);
        Required("NeedleDigitalX", &TridomoModel::SetNeedleDigitalX);
        Required("NeedleDigitalY", &TridomoModel::SetNeedleDigitalY);
        Required("NeedleLength", &TridomoModel::SetNeedleLength);
        Required("NeedleScaleID", &TridomoModel::SetNeedleScaleID);
        Text("NeedleShape", &TridomoModel::SetNeedleShape);
        Required("NeedleStyle", &TridomoModel::SetNeedleStyle);
        // Through the value setter, with the stop still 0 and no smoothing:
        // the scales map 360 to 360, so the file's number is the angle.
        Required("NeedleValue", &TridomoModel::SetNeedleValue);
        if (Raw("NeedleScalar").isEmpty())
            m_.SetNeedleScalar(1.0);
        else
            Required("NeedleScalar", &TridomoModel::SetNeedleScalar);
        const QString parameter = Raw("NeedleParameter");
        m_.SetNeedleParameter(parameter.isEmpty() ? QStringLiteral("0") : parameter);
        IfPresent("NeedleStopvalue", &TridomoModel::SetNeedleStopValue);
        IfPresent("NeedleSmoothing", &TridomoModel::SetNeedleSmoothing);
        Required("NeedleWidth", &TridomoModel::SetNeedleWidth);
        Required("NeedleBase", &TridomoModel::SetNeedleBase);
        Required("NeedleNormal", &TridomoModel::SetNeedleNormal);
        ElementImage("NeedleImage", &TridomoModel::SetNeedleImage, &TridomoModel::SetHasNeedleImage,
                     &TridomoModel::NeedleImage);
        IfPresent("NeedleHasSens", &TridomoModel::SetNeedleHasSens);
        if (m_.NeedleHasSens()) {
            Required("NeedleM1", &TridomoModel::SetNeedleM1);
            Required("NeedleX2", &TridomoModel::SetNeedleX2);
            Required("NeedleM2", &TridomoModel::SetNeedleM2);
            Required("NeedleX3", &TridomoModel::SetNeedleX3);
            Required("NeedleM3", &TridomoModel::SetNeedleM3);
            Required("NeedleX4", &TridomoModel::SetNeedleX4);
            Required("NeedleM4", &TridomoModel::SetNeedleM4);
            continue;
        }
        // Without a curve of its own the needle gets the straight one, with
        // break points at a third, a half and three quarters of its scale.
        Section(QStringLiteral("Scale%1").arg(m_.NeedleScaleID()));
        Required("ScaleMaxValue", &TridomoModel::SetScaleMaxValue);
        Section(section);
        Apply("NeedleScaleID", [&] {
            const double max = m_.ScaleMaxValue();
            m_.SetNeedleM1(1.0f);
            m_.SetNeedleX2(CSng(max / 3));
            m_.SetNeedleM2(1.0f);
            m_.SetNeedleX3(CSng(max * 0.5));
            m_.SetNeedleM3(1.0f);
            m_.SetNeedleX4(CSng(max * 0.75));
            m_.SetNeedleM4(1.0f);
        });
    }
}

void GaugeFileReader::ReadOutline()
{
    Section(QStringLiteral("Outline"));
    const QString outline = Raw("Outline");
    if (outline.isEmpty())
        Fail(ErrTypeMismatch, "Outline");
    Apply("Outline", [&] { Convert<bool>(outline); });
}

void GaugeFileReader::ReadScales()
{
    for (int16_t i = 0; i < m_.Scales(); ++i) {
        Section(QStringLiteral("Scale%1").arg(i));
        m_.SetScaleID(i);
        Required("ScaleON", &TridomoModel::SetScaleON);
        Required("ScaleDirection", &TridomoModel::SetScaleDirection);
        Required("ScaleMaxValue", &TridomoModel::SetScaleMaxValue);
        Required("ScaleMinValue", &TridomoModel::SetScaleMinValue);
        Required("ScaleOriginX", &TridomoModel::SetScaleOriginX);
        Required("ScaleOriginY", &TridomoModel::SetScaleOriginY);
        Required("ScaleStartAngle", &TridomoModel::SetScaleStartAngle);
        Required("ScaleStopAngle", &TridomoModel::SetScaleStopAngle);
        Required("ScaleRelSize", &TridomoModel::SetScaleRelSize);
        Required("ScaleDrawOrder", &TridomoModel::SetScaleDrawOrder);
        Required("ScaleClipMin", &TridomoModel::SetScaleClipMin);
        Required("ScaleClipMax", &TridomoModel::SetScaleClipMax);
        Required("ScaleClipAnnular", &TridomoModel::SetScaleClipAnnular);
        Required("ScaleClipTic", &TridomoModel::SetScaleClipTic);
        Required("ScaleClipNeedle", &TridomoModel::SetScaleClipNeedle);
    }
}

void GaugeFileReader::ReadTics()
{
    for (int16_t i = 0; i < m_.tics(); ++i) {
        Section(QStringLiteral("Tic%1").arg(i));
        m_.SetTicID(i);
        Required("TicON", &TridomoModel::SetTicON);
        Required("TicOpacity", &TridomoModel::SetTicOpacity);
        Required("TicColor", &TridomoModel::SetTicColor);
        Required("TicDelta", &TridomoModel::SetTicDelta);
        Required("TicFloatOffset", &TridomoModel::SetTicFloatOffset);
        Required("TicFontID", &TridomoModel::SetTicFontID);
        Required("TicInnerRadius", &TridomoModel::SetTicInnerRadius);
        Required("TicLabel", &TridomoModel::SetTicLabel);
        Required("TicLabelRadius", &TridomoModel::SetTicLabelRadius);
        Required("TicLabelRotated", &TridomoModel::SetTicLabelRotated);
        IfPresent("TicLabelXtraRotated", &TridomoModel::SetTicLabelXtraRotated);
        Required("TicOuterRadius", &TridomoModel::SetTicOuterRadius);
        Required("TicScaleID", &TridomoModel::SetTicScaleID);
        Required("TicStartValue", &TridomoModel::SetTicStartValue);
        Required("TicStopValue", &TridomoModel::SetTicStopValue);
        Required("TicStyle", &TridomoModel::SetTicStyle);
        Required("TicWidth", &TridomoModel::SetTicWidth);
        Required("TicNormal", &TridomoModel::SetTicNormal);
        Required("TicFactor", &TridomoModel::SetTicFactor);
        Required("TicOffset", &TridomoModel::SetTicOffset);
        Required("TicLabelOffset", &TridomoModel::SetTicLabelOffset);
        Required("TicLabelColor", &TridomoModel::SetTicLabelColor);
        Required("TicLabelBackColor", &TridomoModel::SetTicLabelBackColor);
        m_.SetTicLabelRepeat(1);
        Required("TicLabelInvert", &TridomoModel::SetTicLabelInvert);
        IfPresent("TicDecimals", &TridomoModel::SetTicDecimals);
        Required("TicLabels", &TridomoModel::SetTicLabels);
        for (int16_t j = 0; j < m_.TicLabels(); ++j) {
            const QByteArray key = "LabelValue" + QByteArray::number(j);
            const QString text = Raw(key.constData());
            Apply(key.constData(), [&] { m_.SetLabelValue(Variant::FromInteger(j), text); });
        }
    }
}

void GaugeFileReader::CheckTextTextures()
{
    // The texts the renderer will draw at InitScale, in its order; map
    // labels come later from the host, not from the file.
    TextTextureBudget budget;
    const std::vector<FontEntry>& fonts = m_.FontTable();
    auto resolution = [&](int16_t font) {
        // A font outside the table fails when drawn; it takes nothing here.
        return font >= 0 && font < m_.Fonts() && static_cast<size_t>(font) < fonts.size()
                   ? fonts[static_cast<size_t>(font)].FontResolution
                   : 0;
    };
    auto count = [&](const QString& section, const char* key, int16_t font, int64_t characters) {
        if (resolution(font) > 0 && !budget.Add(resolution(font), characters)) {
            Section(section);
            Fail(ErrOutOfMemory, key);
        }
    };
    for (int16_t i = 0; i < m_.Captions(); ++i) {
        const clsShapes3D& c = m_.CaptionElements().Get(i);
        count(QStringLiteral("Caption%1").arg(i), "Caption", c.CaptionFontID, c.Caption().size());
    }
    for (int16_t i = 0; i < m_.Needles(); ++i) {
        const clsShapes3D& n = m_.NeedleElements().Get(i);
        if (n.NeedleDigital)
            count(QStringLiteral("Needle%1").arg(i), "NeedleDigital", n.NeedleDigitalFontID,
                  TextTextureBudget::kNumberCharacters);
    }
    for (int16_t i = 0; i < m_.tics(); ++i) {
        const clsShapes3D& ring = m_.TicElements().Get(i);
        if (!ring.TicLabel)
            continue;
        int labels = ring.TicLabels();
        if (labels == 0) {
            // A ring that cannot be counted fails when it is built.
            try {
                labels = CountTics(ring.TicStartValue(), ring.TicStopValue(), ring.TicDelta, 0).labels;
            } catch (const RuntimeError&) {
                labels = 1;
            }
        }
        const QString section = QStringLiteral("Tic%1").arg(i);
        for (int k = 0; k < labels; ++k) {
            const int64_t characters = ring.TicLabels() != 0
                                           ? ring.LabelValue(Variant::FromInteger(static_cast<int16_t>(k))).size()
                                           : TextTextureBudget::kNumberCharacters;
            count(section, ring.TicLabels() != 0 ? "TicLabels" : "TicDelta", ring.TicFontID, characters);
        }
    }
}
