#include "common/classic/Variant.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/Regional.h"

Variant Variant::FromBool(bool v)
{
    Variant r;
    r.kind_ = Kind::Boolean;
    r.number_ = v ? -1 : 0;
    return r;
}

Variant Variant::FromInteger(int16_t v)
{
    Variant r;
    r.kind_ = Kind::Integer;
    r.number_ = v;
    return r;
}

Variant Variant::FromLong(int32_t v)
{
    Variant r;
    r.kind_ = Kind::Long;
    r.number_ = v;
    return r;
}

Variant Variant::FromSingle(float v)
{
    Variant r;
    r.kind_ = Kind::Single;
    r.number_ = static_cast<double>(v);
    return r;
}

Variant Variant::FromDouble(double v)
{
    Variant r;
    r.kind_ = Kind::Double;
    r.number_ = v;
    return r;
}

Variant Variant::FromText(const QString& v)
{
    Variant r;
    r.kind_ = Kind::Text;
    r.text_ = v;
    return r;
}

bool Variant::IsNumber() const
{
    return kind_ == Kind::Integer || kind_ == Kind::Long || kind_ == Kind::Single || kind_ == Kind::Double;
}

double Variant::ToDouble() const
{
    if (kind_ == Kind::Text)
        return CDbl(text_);
    return number_;
}

namespace {

QString NumberText(Variant::Kind kind, double number, QChar separator)
{
    switch (kind) {
        case Variant::Kind::Integer:
        case Variant::Kind::Long:
            return QString::number(static_cast<qint64>(number));
        case Variant::Kind::Single:
            return SingleText(static_cast<float>(number), separator);
        default:
            return DoubleText(number, separator);
    }
}

}  // namespace

QString Variant::ToText() const
{
    switch (kind_) {
        case Kind::Empty:
            return QString();
        case Kind::Boolean:
            return number_ != 0 ? QStringLiteral("True") : QStringLiteral("False");
        case Kind::Text:
            return text_;
        default:
            return NumberText(kind_, number_, Regional::Current().Decimal);
    }
}

QString Variant::ToDotText() const
{
    if (IsNumber())
        return NumberText(kind_, number_, QLatin1Char('.'));
    return ToText();
}

bool Variant::operator==(const Variant& other) const
{
    if (kind_ != other.kind_)
        return false;
    return kind_ == Kind::Text ? text_ == other.text_ : number_ == other.number_;
}
