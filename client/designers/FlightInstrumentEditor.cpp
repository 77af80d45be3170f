#include "client/designers/FlightInstrumentEditor.h"

#include <algorithm>

#include "client/designers/DesignerFields.h"
#include "client/designers/ModelNeedleCurve.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modClientHelpers.h"
#include "common/locale/modLocale.h"
#include "tridomo/model/TridomoModel.h"

namespace {

bool BaroCodeBase(const QString& codeBase)
{
    return codeBase != QLatin1String("Beechcraft") && codeBase != QLatin1String("Cessna");
}

bool IsNumericSource(Src src)
{
    return src == Src::Number || src == Src::Single || src == Src::NegSingle || src == Src::Degrees;
}

IndicationFlag FlagOf(Member m)
{
    return m == Member::TasFlag    ? IndicationFlag::Tas
           : m == Member::MachFlag ? IndicationFlag::Mach
                                   : IndicationFlag::Ttg;
}

}  // namespace

FlightInstrumentEditor::FlightInstrumentEditor(TridomoModel& gauge, IDesignerSession& session)
    : gauge_(gauge), session_(session), instrument_(FlightInstrumentMap::Find(session.GaugeName()))
{
}

std::optional<QString> FlightInstrumentEditor::StockImage(const QString& image, int style, const QString& bitmapPath)
{
    const QString file = modClient::FileNameOfPath(image);
    if (file != QLatin1String("pointer.png") && file != QLatin1String("triangle.png") &&
        file != QLatin1String("arrow.png"))
        return std::nullopt;
    static const char* const stock[] = {"pointer.png", "triangle.png", "arrow.png"};
    if (style >= 0 && style <= 2)
        return bitmapPath + QLatin1Char('\\') + QLatin1String(stock[style]);
    if (style == 3)
        return QString();
    return std::nullopt;
}

int FlightInstrumentEditor::Count(Elem elem) const
{
    switch (elem) {
        case Elem::Tic:
            return gauge_.tics();
        case Elem::Needle:
            return gauge_.Needles();
        case Elem::Caption:
            return gauge_.Captions();
        case Elem::Annular:
            return gauge_.Annulars();
        case Elem::Icon:
            return gauge_.Icons();
        case Elem::Hub:
            return gauge_.Hubs();
        case Elem::Bug:
            return gauge_.Bugs();
        case Elem::Scale:
            return std::min<int>(gauge_.Scales(), static_cast<int>(gauge_.ScaleEntries().size()));
        case Elem::Gauge:
        case Elem::Flag:
            return 1;
    }
    return 0;
}

int FlightInstrumentEditor::BoxNeedle() const
{
    return DesignerFields::BoxNeedle(form_.Text(Txt::NeedleID), gauge_.Needles());
}

bool FlightInstrumentEditor::Resolve(const MapRow& row, int& first, int& last) const
{
    const int count = Count(row.elem);
    first = 0, last = -1;
    if (row.first == kNeedleScale) {
        if (gauge_.Needles() <= 0)
            return false;
        gauge_.SetNeedleID(0);
        first = last = gauge_.NeedleScaleID();
    } else if (row.first == kBoxNeedle) {
        first = last = BoxNeedle();
    } else {
        first = row.first;
        last = row.last == kAllElements ? count - 1 : row.last;
    }
    const bool whole = first >= 0 && last < count;
    if (first < 0)
        first = 0, last = -1;
    last = std::min(last, count - 1);
    return whole;
}

void FlightInstrumentEditor::NoteMissing(const MapRow& row)
{
    int first = 0, last = 0;
    if (Resolve(row, first, last) || row.first == kBoxNeedle)
        return;  // a gauge without needles is the needle box's matter
    QString name;
    if (row.first == kNeedleScale) {
        if (gauge_.Needles() <= 0) {
            name = FlightInstrumentMap::ElementName(Elem::Needle, 0);
        } else {
            gauge_.SetNeedleID(0);
            name = FlightInstrumentMap::ElementName(Elem::Scale, gauge_.NeedleScaleID());
        }
    } else {
        const int from = std::max(row.first, Count(row.elem));
        name = FlightInstrumentMap::ElementName(row.elem, from);
        if (row.last > from)
            name += QStringLiteral(" to %1").arg(row.last);
    }
    if (!missing_.contains(name))
        missing_ << name;
}

QVariant FlightInstrumentEditor::Read(Elem elem, int index, Member member)
{
    const auto i = static_cast<int16_t>(index);
    switch (elem) {
        case Elem::Tic:
            gauge_.SetTicID(i);
            break;
        case Elem::Needle:
            gauge_.SetNeedleID(i);
            break;
        case Elem::Caption:
            gauge_.SetCaptionID(i);
            break;
        case Elem::Annular:
            gauge_.SetAnnularID(i);
            break;
        case Elem::Icon:
            gauge_.SetIconID(i);
            break;
        case Elem::Hub:
            gauge_.SetHubID(i);
            break;
        case Elem::Bug:
            gauge_.SetBugID(i);
            break;
        case Elem::Scale:
            gauge_.SetScaleID(i);
            break;
        case Elem::Gauge:
        case Elem::Flag:
            break;
    }
    switch (member) {
        case Member::TicColor:
            return gauge_.TicColor();
        case Member::TicLabelColor:
            return QVariant();  // written only
        case Member::TicStart:
            return gauge_.TicStartValue();
        case Member::TicStop:
            return gauge_.TicStopValue();
        case Member::NeedleColor:
            return gauge_.NeedleColor();
        case Member::NeedleOn:
            return gauge_.NeedleOn();
        case Member::NeedleScalar:
            return gauge_.NeedleScalar();
        case Member::CaptionColor:
            return gauge_.CaptionColor();
        case Member::CaptionText:
            return gauge_.Caption();
        case Member::CaptionOn:
            return gauge_.CaptionOn();
        case Member::AnnularColor:
            return gauge_.AnnularColor();
        case Member::AnnularOn:
            return gauge_.AnnularOn();
        case Member::AnnularStart:
            return gauge_.AnnularStartValue();
        case Member::AnnularStop:
            return gauge_.AnnularStopValue();
        case Member::IconColor:
            return gauge_.IconColor();
        case Member::IconOn:
            return gauge_.IconOn();
        case Member::HubColor:
            return gauge_.HubColor();
        case Member::BugColor:
            return gauge_.BugColor();
        case Member::BugOn:
            return gauge_.BugOn();
        case Member::ScaleMax:
            return gauge_.ScaleMaxValue();
        case Member::ScaleMin:
            return gauge_.ScaleMinValue();
        case Member::ScaleStartAngle:
            return gauge_.ScaleStartAngle();
        case Member::ScaleStopAngle:
            return gauge_.ScaleStopAngle();
        case Member::RmiMode:
            return gauge_.AdfInRmiMode();
        case Member::TasFlag:
        case Member::MachFlag:
        case Member::TtgFlag:
            return static_cast<int>(session_.Indication(FlagOf(member)));
    }
    return QVariant();
}

void FlightInstrumentEditor::Write(Elem elem, int index, Member member, const QVariant& v)
{
    Read(elem, index, Member::TicLabelColor);  // selects the element, reads nothing
    switch (member) {
        case Member::TicColor:
            gauge_.SetTicColor(v.toInt());
            break;
        case Member::TicLabelColor:
            gauge_.SetTicLabelColor(v.toInt());
            break;
        case Member::TicStart:
            gauge_.SetTicStartValue(v.toDouble());
            break;
        case Member::TicStop:
            gauge_.SetTicStopValue(v.toDouble());
            break;
        case Member::NeedleColor:
            gauge_.SetNeedleColor(v.toInt());
            break;
        case Member::NeedleOn:
            gauge_.SetNeedleOn(v.toBool());
            break;
        case Member::NeedleScalar:
            gauge_.SetNeedleScalar(v.toDouble());
            break;
        case Member::CaptionColor:
            gauge_.SetCaptionColor(v.toInt());
            break;
        case Member::CaptionText:
            gauge_.SetCaption(v.toString());
            break;
        case Member::CaptionOn:
            gauge_.SetCaptionOn(v.toBool());
            break;
        case Member::AnnularColor:
            gauge_.SetAnnularColor(v.toInt());
            break;
        case Member::AnnularOn:
            gauge_.SetAnnularOn(v.toBool());
            break;
        case Member::AnnularStart:
            gauge_.SetAnnularStartValue(v.toDouble());
            break;
        case Member::AnnularStop:
            gauge_.SetAnnularStopValue(v.toDouble());
            break;
        case Member::IconColor:
            gauge_.SetIconColor(v.toInt());
            break;
        case Member::IconOn:
            gauge_.SetIconOn(v.toBool());
            break;
        case Member::HubColor:
            gauge_.SetHubColor(v.toInt());
            break;
        case Member::BugColor:
            gauge_.SetBugColor(v.toInt());
            break;
        case Member::BugOn:
            gauge_.SetBugOn(v.toBool());
            break;
        case Member::ScaleMax:
            gauge_.SetScaleMaxValue(v.toDouble());
            break;
        case Member::ScaleMin:
            gauge_.SetScaleMinValue(v.toDouble());
            break;
        case Member::ScaleStartAngle:
            gauge_.SetScaleStartAngle(v.toDouble());
            break;
        case Member::ScaleStopAngle:
            gauge_.SetScaleStopAngle(v.toDouble());
            break;
        case Member::RmiMode:
            gauge_.SetAdfInRmiMode(v.toBool());
            break;
        case Member::TasFlag:
        case Member::MachFlag:
        case Member::TtgFlag:
            session_.SetIndication(FlagOf(member), static_cast<int16_t>(v.toInt()));
            break;
    }
}

void FlightInstrumentEditor::LoadRow(const MapRow& row, int index)
{
    const QVariant v = Read(row.elem, index, row.member);
    switch (row.src) {
        case Src::Swatch:
            form_.Colours[static_cast<size_t>(row.field)] = v.toInt();
            break;
        case Src::Text:
            form_.Texts[static_cast<size_t>(row.field)] = v.toString();
            break;
        case Src::Number:
            form_.Texts[static_cast<size_t>(row.field)] = DoubleText(v.toDouble());
            break;
        // A single-precision value at the digits it has (0.6, not 0.600000023841858).
        case Src::Single:
            form_.Texts[static_cast<size_t>(row.field)] = SingleText(static_cast<float>(v.toDouble()));
            break;
        case Src::Degrees:
            form_.Texts[static_cast<size_t>(row.field)] = DesignerFields::AngleText(v.toDouble());
            break;
        case Src::Check:
            form_.Checks[static_cast<size_t>(row.field)] = v.toInt() != 0 || v.toBool() ? 1 : 0;
            break;
        case Src::Word:
            form_.Checks[static_cast<size_t>(row.field)] = v.toString() == QLatin1String(row.on) ? 1 : 0;
            break;
        case Src::TextBack:
            form_.TextBacks[row.field] = v.toInt();
            break;
        default:
            break;
    }
}

QVariant FlightInstrumentEditor::OkValue(const MapRow& row, int index)
{
    const QString& text = form_.Texts[static_cast<size_t>(std::min(row.field, static_cast<int>(Txt::Count) - 1))];
    const int check = form_.Checks[static_cast<size_t>(std::min(row.field, static_cast<int>(Chk::Count) - 1))];
    switch (row.src) {
        case Src::Swatch:
            return form_.Colours[static_cast<size_t>(row.field)];
        case Src::Text:
            return text;
        case Src::Number:
            return CDbl(text);
        case Src::Single:
            return static_cast<double>(CSng(text));
        case Src::NegSingle:
            return -static_cast<double>(CSng(text));
        case Src::Degrees:
            return CDbl(text) * FlightInstrumentMap::kToRadians;
        case Src::Check:
            return check != 0;
        case Src::NotCheck:
            return check == 0;
        case Src::Const:
            if (row.member == Member::CaptionOn || row.member == Member::NeedleOn)
                return row.constant != 0;
            return static_cast<int>(row.constant);
        case Src::Word:
            return QString::fromLatin1(check != 0 ? row.on : row.off);
        case Src::BlueStop:
            gauge_.SetAnnularID(static_cast<int16_t>(index));
            return gauge_.AnnularStartValue() + 1.0;
        case Src::TtgWord:
            return session_.Indication(IndicationFlag::Ttg) == 1 ? QStringLiteral("TTG") : QStringLiteral("TAS");
        case Src::TextBack:
            break;
    }
    return QVariant();
}

void FlightInstrumentEditor::ApplyState(const std::vector<StateRow>& rows)
{
    for (const StateRow& r : rows)
        for (const QString& c : r.controls) {
            switch (r.action) {
                case StateAction::Enable:
                    form_.Enabled[c] = true;
                    break;
                case StateAction::Disable:
                    form_.Enabled[c] = false;
                    break;
                case StateAction::Show:
                    form_.Shown[c] = true;
                    break;
                case StateAction::Hide:
                    form_.Shown[c] = false;
                    break;
            }
        }
}

void FlightInstrumentEditor::SelectDataItem(const QString& parameter)
{
    // A needle bound to no data item shows none, rather than the last
    // item of the sorted list as if it were bound to it.
    form_.DataItem = parameter.trimmed().isEmpty() ? -1 : DesignerFields::DataItem(items_, parameter);
}

void FlightInstrumentEditor::Load()
{
    form_ = FlightForm();
    missing_.clear();
    // The list is a sorted one: the entries by their text.
    items_ = session_.DataItems(false);
    std::stable_sort(items_.begin(), items_.end(), [](const DesignerDataItem& a, const DesignerDataItem& b) {
        return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
    });
    form_.Text(Txt::NeedleID) = QStringLiteral("0");
    if (gauge_.Needles() > 0) {
        gauge_.SetNeedleID(0);
        NeedleNumber(QStringLiteral("0"));
    } else {
        SelectDataItem(QString());
    }
    ApplyState(FlightInstrumentMap::CommonState());
    if (gauge_.Needles() > 0) {
        gauge_.SetNeedleID(0);
        form_.Text(Txt::Scalar) = DoubleText(gauge_.NeedleScalar());
    }
    for (Txt t : {Txt::Min, Txt::Vfe, Txt::Vs, Txt::Vno, Txt::Vne, Txt::Stop, Txt::Max, Txt::ScStart, Txt::ScStop})
        form_.Text(t) = QStringLiteral("0");

    if (instrument_) {
        ApplyState(instrument_->offered);
        if (instrument_->maxValueCaption)
            form_.MaxCaption = QStringLiteral("Max value");
        if (instrument_->baroBox)
            form_.Enabled[FlightForm::Name(Chk::Baro)] = BaroCodeBase(gauge_.CodeBase());
        for (const MapRow& row : instrument_->rows) {
            NoteMissing(row);
            if (row.dir == Dir::Ok)
                continue;
            if (row.cond == Cond::BaroCodeBase && !BaroCodeBase(gauge_.CodeBase()))
                continue;
            int first = 0, last = 0;
            Resolve(row, first, last);
            for (int k = first; k <= last; ++k)
                LoadRow(row, k);
        }
        // A swatch that OK does not write would promise a change it never makes.
        for (int c = 0; c < static_cast<int>(Clr::Count); ++c) {
            if (static_cast<Clr>(c) == Clr::Needle)
                continue;  // writes at once
            bool written = false;
            for (const MapRow& row : instrument_->rows)
                written |= row.dir != Dir::Load && row.src == Src::Swatch && row.field == c;
            if (!written)
                form_.Enabled[FlightForm::Name(static_cast<Clr>(c))] = false;
        }
    } else {
        form_.Enabled[FlightForm::Name(Clr::Tics)] = false;
        form_.Enabled[FlightForm::Name(Clr::Name)] = false;
    }
    gauge_.SetAnnularID(0);
    loaded_ = form_;
}

void FlightInstrumentEditor::KeepNeedleFields()
{
    for (Txt t : {Txt::NeedleID, Txt::Scalar, Txt::NeedleStop})
        loaded_.Text(t) = form_.Text(t);
    loaded_.Check(Chk::Stop) = form_.Check(Chk::Stop);
    loaded_.Colour(Clr::Needle) = form_.Colour(Clr::Needle);
    loaded_.NeedleType = form_.NeedleType;
    loaded_.DataItem = form_.DataItem;
}

bool FlightInstrumentEditor::Changed(const MapRow& row) const
{
    const auto f = static_cast<size_t>(row.field);
    switch (row.src) {
        case Src::Swatch:
            return form_.Colours[f] != loaded_.Colours[f];
        case Src::Text:
        case Src::Number:
        case Src::Single:
        case Src::NegSingle:
        case Src::Degrees:
            return form_.Texts[f] != loaded_.Texts[f];
        case Src::Check:
        case Src::NotCheck:
        case Src::Word:
            return form_.Checks[f] != loaded_.Checks[f];
        case Src::BlueStop:
            return form_.Text(Txt::BlueLine) != loaded_.Text(Txt::BlueLine);
        case Src::TtgWord:
            return form_.Check(Chk::Ttg) != loaded_.Check(Chk::Ttg);
        case Src::Const:
            // A fixed value goes with the needle colour it stands beside.
            return form_.Colour(Clr::Needle) != loaded_.Colour(Clr::Needle);
        case Src::TextBack:
            break;
    }
    return false;
}

void FlightInstrumentEditor::NeedleNumber(const QString& typed)
{
    const int needles = gauge_.Needles();
    if (needles <= 0) {
        form_.Text(Txt::NeedleID) = QStringLiteral("0");
        return;
    }
    QString text;
    const int needle = DesignerFields::TypedNeedle(typed, needles, text);
    form_.Text(Txt::NeedleID) = text;

    gauge_.SetNeedleID(static_cast<int16_t>(needle));
    const int style = gauge_.NeedleStyle();
    // A needle of a style without an option shows none, so OK leaves its
    // style alone rather than giving it the previous needle's.
    form_.NeedleType = style >= 0 && style <= 2 ? style : -1;
    form_.Colour(Clr::Needle) = gauge_.NeedleColor();
    // A stock image that already shows the needle's style stays as its file
    // names it; only one of another style is swapped for the style's own.
    const QString current = gauge_.NeedleImage();
    if (const auto image = StockImage(current, style, gauge_.BitmapPath());
        image && modClient::FileNameOfPath(*image) != modClient::FileNameOfPath(current))
        gauge_.SetNeedleImage(*image);
    if (style == 3 && gauge_.HasNeedleImage())
        gauge_.SetHasNeedleImage(false);
    form_.Text(Txt::Scalar) = DoubleText(gauge_.NeedleScalar());
    const double stop = gauge_.NeedleStopValue();
    form_.Check(Chk::Stop) = stop != 0 ? 1 : 0;
    form_.Text(Txt::NeedleStop) = stop != 0 ? DoubleText(stop) : QStringLiteral("0");
    SelectDataItem(gauge_.NeedleParameter());
    KeepNeedleFields();
}

void FlightInstrumentEditor::SetNeedleType(int style)
{
    form_.NeedleType = style;
    DesignerFields::SetNeedleStyle(gauge_, BoxNeedle(), style);
}

void FlightInstrumentEditor::SetNeedleColour(int32_t colour)
{
    form_.Colour(Clr::Needle) = colour;
    DesignerFields::SetNeedleColour(gauge_, BoxNeedle(), colour);
}

std::unique_ptr<INeedleCurve> FlightInstrumentEditor::NeedleCurve()
{
    const int needle = BoxNeedle();
    if (needle < 0)
        return nullptr;
    return std::make_unique<ModelNeedleCurve>(gauge_, needle);
}

QString FlightInstrumentEditor::Check() const
{
    if (!instrument_)
        return QString();
    auto message = [&](Txt t) {
        return QStringLiteral("\"%1\" holds \"%2\", which is not a number: nothing was changed.")
            .arg(form_.Caption(t), form_.Text(t));
    };
    auto converts = [&](Txt t, bool single) {
        try {
            if (single)
                (void)CSng(form_.Text(t));
            else
                (void)CDbl(form_.Text(t));
            return true;
        } catch (const RuntimeError&) {
            return false;
        }
    };
    if (instrument_->needleSettings && BoxNeedle() >= 0 && form_.NeedleType >= 0 && form_.Check(Chk::Stop) &&
        !converts(Txt::NeedleStop, false))
        return message(Txt::NeedleStop);
    for (const MapRow& row : instrument_->rows) {
        int first = 0, last = 0;
        Resolve(row, first, last);
        if (row.dir == Dir::Load || !IsNumericSource(row.src) || first > last)
            continue;
        const Txt t = static_cast<Txt>(row.field);
        if (!converts(t, row.src == Src::Single || row.src == Src::NegSingle))
            return message(t);
    }
    return QString();
}

QString FlightInstrumentEditor::Apply()
{
    const QString refusal = Check();
    if (!refusal.isEmpty())
        return refusal;
    if (!instrument_)
        return QString();

    const int needle = BoxNeedle();
    if (instrument_->needleSettings && needle >= 0) {
        gauge_.SetNeedleID(static_cast<int16_t>(needle));
        const int k = form_.NeedleType;
        if (k >= 0 && k <= 2) {
            if (k != loaded_.NeedleType) {
                gauge_.SetNeedleStyle(static_cast<int16_t>(k));
                if (const auto image = StockImage(gauge_.NeedleImage(), k, gauge_.BitmapPath()))
                    gauge_.SetNeedleImage(*image);
            }
            if (form_.Check(Chk::Stop) != loaded_.Check(Chk::Stop) ||
                form_.Text(Txt::NeedleStop) != loaded_.Text(Txt::NeedleStop))
                gauge_.SetNeedleStopValue(form_.Check(Chk::Stop) ? CDbl(form_.Text(Txt::NeedleStop)) : 0.0);
        }
        if (instrument_->dataItem && form_.DataItem != loaded_.DataItem && form_.DataItem >= 0 &&
            form_.DataItem < static_cast<int>(items_.size()))
            gauge_.SetNeedleParameter(QString::number(items_[static_cast<size_t>(form_.DataItem)].Slot));
    }
    for (const MapRow& row : instrument_->rows) {
        if (row.dir == Dir::Load)
            continue;
        if (row.cond == Cond::BaroCodeBase && !BaroCodeBase(gauge_.CodeBase()))
            continue;
        if (row.cond == Cond::Checked && !form_.Checks[static_cast<size_t>(row.condField)])
            continue;
        if (row.cond == Cond::Unchecked && form_.Checks[static_cast<size_t>(row.condField)])
            continue;
        if (!Changed(row))
            continue;
        int first = 0, last = 0;
        Resolve(row, first, last);
        for (int k = first; k <= last; ++k)
            Write(row.elem, k, row.member, OkValue(row, k));
    }
    return QString();
}
